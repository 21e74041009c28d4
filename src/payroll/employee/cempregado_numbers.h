#pragma once

#include "common/numbers/currency.h"
#include "platform/db/recordset.h"

#include <cmath>

// Number conversions the employee record's files share.
namespace cempregado {

// A quotient back to four decimals, half to even; 0 when it does not fit.
inline Currency toCurrency(double v) { return Currency::fromDouble(v).value_or(Currency()); }

// A whole number stored as text or number, halves to even; what is no
// number reads 0.
inline qint32 wholeNumber(const db::Field& f)
{
    bool ok = false;
    const double v = f.toString().trimmed().toDouble(&ok);
    return ok ? qint32(std::nearbyint(v)) : 0;
}

}  // namespace cempregado
