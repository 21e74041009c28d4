#pragma once

#include <QDate>
#include <QString>

// Dates as the passes write them, "yyyy-MM-dd". Qt's format parser and
// writer cost much more than reading and writing the digits here, which
// gives the same text for every date of a four-digit year; other dates go
// through the format.
inline QString textoIso(const QDate& d)
{
    if (!d.isValid())
        return QString();
    int ano = 0;
    int mes = 0;
    int dia = 0;
    d.getDate(&ano, &mes, &dia);
    if (ano < 1 || ano > 9999)
        return d.toString(QStringLiteral("yyyy-MM-dd"));
    const char texto[10] = {char('0' + ano / 1000),     char('0' + ano / 100 % 10), char('0' + ano / 10 % 10),
                            char('0' + ano % 10),       '-',                        char('0' + mes / 10),
                            char('0' + mes % 10),       '-',                        char('0' + dia / 10),
                            char('0' + dia % 10)};
    return QString::fromLatin1(texto, 10);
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
