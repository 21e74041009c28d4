#include "common/numbers/amount_text.h"

#include "common/session/session_values.h"

#include <stdexcept>

QString LeadingNumberText(const QString& text)
{
    QString sign;
    QString whole;
    QString fraction;
    bool point = false;
    bool started = false;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            continue;
        if (!started && sign.isEmpty() && (c == QLatin1Char('-') || c == QLatin1Char('+'))) {
            sign = c;
            continue;
        }
        if (c.isDigit() && c.unicode() < 128) {
            (point ? fraction : whole) += c;
            started = true;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            started = true;
        } else {
            break;
        }
    }
    if (whole.isEmpty() && fraction.isEmpty())
        return QStringLiteral("0");
    return (sign == QLatin1String("-") ? sign : QString()) + (whole.isEmpty() ? QStringLiteral("0") : whole)
           + (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction);
}

Currency ParseValor(const QString& text)
{
    const QString milhares = gSession().SepMilhares.trimmed();
    const QString decimal = gSession().SepDecimal.trimmed();
    QString plain;
    for (const QChar c : text.trimmed()) {
        const QString one = QString(c).trimmed();
        if (!milhares.isEmpty() && one == milhares)
            continue;
        if (!decimal.isEmpty() && one == decimal)
            plain += QLatin1Char('.');
        else
            plain += c;
    }
    const std::optional<Currency> v = Currency::fromString(LeadingNumberText(plain));
    if (!v)
        throw CurrencyOverflow("ParseValor: valor fora dos limites");
    return *v;
}

Currency ParseValorSQL(const QString& text)
{
    QString decimal = gSession().SepDecimal;
    if (decimal.isEmpty())
        decimal = QStringLiteral(".");
    const QString milhares = gSession().SepMilhares;
    QString local;
    for (const QChar c : text)
        local += c == QLatin1Char('.') ? decimal : QString(c);
    // The workstation's conversion: its grouping mark is passed over, its
    // decimal mark read as the point.
    QString plain;
    for (const QChar c : local) {
        if (!milhares.isEmpty() && milhares != decimal && QString(c) == milhares)
            continue;
        plain += QString(c) == decimal ? QStringLiteral(".") : QString(c);
    }
    const std::optional<Currency> v = Currency::fromString(plain.trimmed());
    if (!v)
        throw std::invalid_argument("ParseValorSQL: o texto não é um número");
    return *v;
}

QString FormatValorSQL(Currency valor)
{
    QString text = valor.toString(Currency::Decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}
