#pragma once

#include "common/ediv.h"
#include "common/numbers/currency.h"
#include "common/numbers/currency_db.h"
#include "platform/db/recordset.h"

#include <QString>
#include <cmath>

namespace engine {

// The number a code written as text starts with ("05" is 5, "" is 0), as
// the treatment codes of the movement tables are read.
inline qint32 valorNumerico(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
        ++end;
    while (end < t.size() && t[end].isDigit())
        ++end;
    bool ok = false;
    const qint32 n = t.left(end).toInt(&ok);
    return ok ? n : 0;
}

// The name a coded list ("00:IRS;...") gives a treatment code, padded to two
// digits; empty when the list has none.
inline QString nomeTratamento(const QString& codigo, const QString& lista)
{
    bool ok = false;
    const QString nome = gEDiv().eselChave(gEDiv().Zerar(codigo.trimmed(), qint16(2), QStringLiteral("0")), lista, &ok);
    return ok ? nome : QString();
}

// A date column as text "yyyy-mm-dd"; Null or unreadable gives "".
inline QString textoData(const db::Field& f)
{
    const QDate d = f.toDate();
    return d.isValid() ? d.toString(Qt::ISODate) : f.toString();
}

// A whole number from an amount, halves to the even neighbour.
inline qint32 inteiroPar(Currency c) { return qint32(c.roundedTo(0).raw() / Currency::Scale); }

// a × b / divisor: the product in Currency, the quotient in floating point,
// stored back to four decimals with halves to the even neighbour. An
// overflow or a zero divisor gives 0.
inline Currency produtoDividido(Currency a, Currency b, double divisor)
{
    const std::optional<Currency> produto = Currency::checkedMul(a, b);
    if (!produto || divisor == 0)
        return Currency();
    return Currency::fromDouble(produto->toDouble() / divisor).value_or(Currency());
}

inline Currency valor(const db::Recordset& rs, const char* name) { return currencyOrZero(rs.field(QLatin1String(name))); }
inline QString texto(const db::Recordset& rs, const char* name) { return rs.field(QLatin1String(name)).toString(); }
inline qint32 inteiro(const db::Recordset& rs, const char* name)
{
    return inteiroPar(currencyOrZero(rs.field(QLatin1String(name))));
}

}  // namespace engine
