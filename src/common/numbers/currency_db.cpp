#include "common/numbers/currency_db.h"

std::optional<Currency> currencyFromDb(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return Currency::fromInteger(value.toLongLong());
    case QMetaType::ULongLong:
        return Currency::fromInteger(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return Currency::fromDouble(value.toDouble());
    default:
        break;
    }
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>();
    return Currency::fromString(value.toString());
}

Currency currencyOrZero(const QVariant& value, bool* ok)
{
    if (!value.isValid() || value.isNull()) {
        if (ok)
            *ok = true;
        return Currency();
    }
    const std::optional<Currency> c = currencyFromDb(value);
    if (ok)
        *ok = c.has_value();
    return c.value_or(Currency());
}
