#pragma once

#include "common/numbers/currency.h"
#include "platform/db/dialect.h"
#include "platform/db/recordset.h"

#include <QString>

#include <algorithm>
#include <cmath>

// Number conversions the employee record's files share.
namespace cempregado {

// A quotient back to four decimals, half to even; 0 when it does not fit.
inline Currency toCurrency(double v) { return Currency::fromDouble(v).value_or(Currency()); }

// A whole number stored as text or number, halves to even; what is no
// number reads 0.
inline qint32 wholeNumber(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? qint32(std::nearbyint(v)) : 0;
}
inline qint32 wholeNumber(const db::Field& f) { return wholeNumber(f.toString()); }

// A × B / 100 in the record's arithmetic.
inline Currency percentOf(Currency a, Currency b) { return toCurrency((a * b).toDouble() / 100.0); }

// A treatment or code as its configuration tables write it: trimmed, at
// least two digits.
inline QString dois(const QString& codigo) { return codigo.trimmed().rightJustified(2, u'0'); }
inline QString dois(qint32 codigo) { return QString::number(codigo).rightJustified(2, u'0'); }

// Codes compare in memory as the queries compare them.
inline bool mesmoCodigo(const QString& a, const QString& b) { return db::Dialect::sameText(a, b); }

struct Lado {
    Currency N;  // incidence
    Currency X;  // value
};

// Incidence and value of one side of a deduction under its condition, on a
// line value I with limit L, fixed value V and rate P; k "V" takes the fixed
// value, else the rate.
inline Lado condicao(const QString& cond, const QString& k, Currency I, Currency L, Currency V, Currency P)
{
    Lado r;
    const auto valor = [&](Currency vKind) { return k == QLatin1String("V") ? vKind : percentOf(r.N, P); };
    if (cond == QLatin1String("SL")) {
        r.N = I;
        r.X = valor(V);
    } else if (cond == QLatin1String("EL")) {
        if (I > L) {
            r.N = I;
            r.X = valor(V);
        }
    } else if (cond == QLatin1String("AL")) {
        r.N = std::min(I, L);
        r.X = valor(std::min(V, L));
    } else if (cond == QLatin1String("XL")) {
        if (I > L) {
            r.N = I - L;
            r.X = valor(std::min(V, r.N));
        }
    }
    return r;
}

}  // namespace cempregado
