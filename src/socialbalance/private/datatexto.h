#pragma once

#include <QDate>
#include <QString>

// Dates as the passes write them, "yyyy-MM-dd". Qt's format parser and
// writer cost much more than the ISO form, which gives the same text for
// every date of four-digit years; other dates keep the format's own form.
inline QString textoIso(const QDate& d)
{
    if (!d.isValid())
        return QString();
    if (d.year() >= 1 && d.year() <= 9999)
        return d.toString(Qt::ISODate);
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// A "yyyy-MM-dd" text as a date; invalid when it is none.
inline QDate dataIso(const QString& texto)
{
    const auto digito = [&](qsizetype i) { return texto.at(i) >= QLatin1Char('0') && texto.at(i) <= QLatin1Char('9'); };
    if (texto.size() == 10 && texto.at(4) == QLatin1Char('-') && texto.at(7) == QLatin1Char('-') && digito(0) && digito(1)
        && digito(2) && digito(3) && digito(5) && digito(6) && digito(8) && digito(9)) {
        const auto numero = [&](qsizetype de, qsizetype n) {
            int v = 0;
            for (qsizetype i = de; i < de + n; ++i)
                v = v * 10 + (texto.at(i).unicode() - '0');
            return v;
        };
        const int ano = numero(0, 4);
        if (ano >= 1)
            return QDate(ano, numero(5, 2), numero(8, 2));
    }
    return QDate::fromString(texto, QStringLiteral("yyyy-MM-dd"));
}
