#pragma once

#include "common/ediv.h"
#include "common/numbers/currency.h"
#include "common/numbers/currency_db.h"
#include "platform/db/dialect.h"
#include "platform/db/recordset.h"

#include <QHash>
#include <QString>
#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

// The codes of a ";"-separated list, trimmed, blanks left out.
inline QStringList codigosDaLista(const QString& lista)
{
    QStringList out;
    for (const QString& p : lista.split(QLatin1Char(';'))) {
        const QString t = p.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

// Whether a list holds a code, compared as the queries compare codes: a
// listed code is whole ("1" is not in "11;").
inline bool contemCodigo(const QStringList& codigos, const QString& codigo)
{
    for (const QString& c : codigos)
        if (db::Dialect::sameText(c, codigo))
            return true;
    return false;
}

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
    // Every line asks for the same few names of the same long lists: each
    // name is looked up in its list once.
    struct NomesDaLista {
        QString lista;
        QHash<QString, QString> nomes;
    };
    thread_local std::vector<NomesDaLista> lidas;
    auto it = std::find_if(lidas.begin(), lidas.end(), [&](const NomesDaLista& n) { return n.lista == lista; });
    if (it == lidas.end()) {
        if (lidas.size() >= 8)
            lidas.clear();
        lidas.push_back({lista, {}});
        it = lidas.end() - 1;
    }
    const auto lido = it->nomes.constFind(codigo);
    if (lido != it->nomes.constEnd())
        return lido.value();
    bool ok = false;
    const QString nome = gEDiv().eselChave(gEDiv().Zerar(codigo.trimmed(), qint16(2), QStringLiteral("0")), lista, &ok);
    return it->nomes.insert(codigo, ok ? nome : QString()).value();
}

// A date column as text "yyyy-mm-dd"; Null or unreadable gives "".
inline QString textoData(const db::Field& f)
{
    // Dates stored as text are already "yyyy-mm-dd": such a text is its own
    // answer once it names a real day.
    if (f.value().metaType().id() == QMetaType::QString) {
        const QString t = f.value().toString();
        const auto digito = [&](qsizetype i) { return t[i] >= u'0' && t[i] <= u'9'; };
        if (t.size() == 10 && t[4] == u'-' && t[7] == u'-' && digito(0) && digito(1) && digito(2) && digito(3)
            && digito(5) && digito(6) && digito(8) && digito(9)
            && QDate(QStringView(t).left(4).toInt(), QStringView(t).mid(5, 2).toInt(), QStringView(t).mid(8, 2).toInt())
                   .isValid())
            return t;
    }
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

// A column name written in the code, as text that never moves: the
// recordset then remembers where it found it instead of searching its
// columns on every read. The names are few; each is kept for the thread's life.
inline const QString& nomeColuna(const char* name)
{
    thread_local QHash<const char*, QString> nomes;
    auto it = nomes.constFind(name);
    if (it == nomes.constEnd()) {
        const QString lido = QString::fromLatin1(name);
        QChar* guardado = new QChar[std::max<qsizetype>(lido.size(), 1)];
        std::copy(lido.constBegin(), lido.constEnd(), guardado);
        it = nomes.insert(name, QString::fromRawData(guardado, lido.size()));
    }
    return it.value();
}

inline Currency valor(const db::Recordset& rs, const char* name) { return currencyOrZero(rs.field(nomeColuna(name))); }
inline QString texto(const db::Recordset& rs, const char* name) { return rs.field(nomeColuna(name)).toString(); }
inline qint32 inteiro(const db::Recordset& rs, const char* name)
{
    return inteiroPar(currencyOrZero(rs.field(nomeColuna(name))));
}

// The columns of a recordset read row after row by names written in the
// code: a loop reads them in the same order on every row, so each name is
// looked up on the first row only and then taken by position. A read out of
// that order is looked up again.
class ColunasLidas {
public:
    explicit ColunasLidas(const db::Recordset& rs) : m_rs(rs) {}
    // Called before the first read of each row.
    void linha() { m_proxima = 0; }
    db::Field operator()(const char* name)
    {
        const int i = indice(name);
        return i < 0 ? m_rs.field(nomeColuna(name)) : m_rs.field(i);
    }
    QString texto(const char* name)
    {
        const int i = indice(name);
        return i < 0 ? m_rs.field(nomeColuna(name)).toString() : m_rs.fieldText(i);
    }

private:
    int indice(const char* name)
    {
        if (m_proxima < m_lidas.size() && m_lidas[m_proxima].first == name)
            return m_lidas[m_proxima++].second;
        const int i = m_rs.indexOf(nomeColuna(name));
        if (m_proxima == m_lidas.size()) {
            m_lidas.emplace_back(name, i);
            ++m_proxima;
        }
        return i;
    }

    const db::Recordset& m_rs;
    std::vector<std::pair<const char*, int>> m_lidas;
    std::size_t m_proxima = 0;
};

inline Currency valor(ColunasLidas& col, const char* name) { return currencyOrZero(col(name)); }
inline QString texto(ColunasLidas& col, const char* name) { return col.texto(name); }
inline qint32 inteiro(ColunasLidas& col, const char* name) { return inteiroPar(currencyOrZero(col(name))); }

}  // namespace engine
