#pragma once

#include "common/numbers/currency.h"
#include "platform/db/recordset.h"

#include <QVariant>
#include <optional>

// Any column value as an amount, exactly: PostgreSQL hands NUMERIC over as
// text ("3.0000"), SQLite keeps REAL, and integers come as they are.
// Null or unreadable gives nullopt.
std::optional<Currency> currencyFromDb(const QVariant& value);

// The same, with Null read as 0 (the IsNull(column, 0) of the statements).
// ok, when given, is false only for a value that is not a number.
Currency currencyOrZero(const QVariant& value, bool* ok = nullptr);
inline Currency currencyOrZero(const db::Field& field, bool* ok = nullptr) { return currencyOrZero(field.value(), ok); }

// For binding an amount as a statement parameter.
inline QVariant toVariant(Currency c)
{
    Currency::ensureVariantConversions();
    return QVariant::fromValue(c);
}
