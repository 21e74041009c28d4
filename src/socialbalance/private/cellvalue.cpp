#include "socialbalance/private/cellvalue.h"

#include "common/numbers/currency_db.h"
#include "socialbalance/private/cbs_error.h"

#include <limits>

double CellValue::toDouble() const
{
    switch (kind()) {
    case Kind::Int: return std::get<qint32>(m_v);
    case Kind::Double: return std::get<double>(m_v);
    case Kind::Amount: return std::get<Currency>(m_v).toDouble();
    default: return 0;
    }
}

QString CellValue::toString() const
{
    switch (kind()) {
    case Kind::Int: return QString::number(std::get<qint32>(m_v));
    case Kind::Double: return QString::number(std::get<double>(m_v), 'g', 15);
    case Kind::Amount: return std::get<Currency>(m_v).toString();
    case Kind::Text: return std::get<QString>(m_v);
    default: return QString();
    }
}

QVariant CellValue::toVariant() const
{
    switch (kind()) {
    case Kind::Int: return std::get<qint32>(m_v);
    case Kind::Double: return std::get<double>(m_v);
    case Kind::Amount: return ::toVariant(std::get<Currency>(m_v));
    case Kind::Text: return std::get<QString>(m_v);
    default: return QVariant();
    }
}

CellValue CellValue::plus(const CellValue& other) const
{
    if (isText() || other.isText())
        throw CBSError(QStringLiteral("Tipo incompatível: um texto não se soma"));
    if (isEmpty())
        return other;
    if (other.isEmpty())
        return *this;
    const Kind a = kind();
    const Kind b = other.kind();
    if (a == Kind::Double || b == Kind::Double)
        return CellValue(toDouble() + other.toDouble());
    if (a == Kind::Int && b == Kind::Int) {
        const qint64 sum = qint64(std::get<qint32>(m_v)) + std::get<qint32>(other.m_v);
        if (sum < std::numeric_limits<qint32>::min() || sum > std::numeric_limits<qint32>::max())
            return CellValue(double(sum));
        return CellValue(qint32(sum));
    }
    // An amount on at least one side, the other an amount or a whole number.
    const auto amount = [](const CellValue& v) {
        return v.kind() == Kind::Amount ? std::get<Currency>(v.m_v) : Currency(std::get<qint32>(v.m_v));
    };
    const std::optional<Currency> sum = Currency::checkedAdd(amount(*this), amount(other));
    if (!sum)
        throw CBSError(QStringLiteral("Soma fora dos limites do tipo monetário"));
    return CellValue(*sum);
}
