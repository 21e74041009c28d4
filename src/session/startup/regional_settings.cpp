#include "session/startup/regional_settings.h"

#include "common/session/session_values.h"

namespace {

const QString kDefaultDateFormat = QStringLiteral("dd-MM-yyyy");

// The first character of a format that is not a letter or a quote: the
// separator the format uses.
QString separatorOf(const QString& format)
{
    for (const QChar c : format)
        if (!c.isLetter() && c != QLatin1Char('\''))
            return QString(c);
    return QString();
}

// The size of the group next to the decimal point, as the locale writes a
// large number; "0" when it does not group.
QString groupingOf(const QLocale& locale)
{
    const QString group = locale.groupSeparator();
    if (group.isEmpty())
        return QStringLiteral("0");
    const QString text = locale.toString(qlonglong(1234567890));
    const qsizetype last = text.lastIndexOf(group);
    if (last < 0)
        return QStringLiteral("0");
    const qsizetype digits = text.size() - last - group.size();
    return QString::number(digits).left(1);
}

bool isNumber(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

bool acceptedDateFormat(const QString& format, const QString& sep)
{
    const QString upper = format.toUpper();
    const QString d = QStringLiteral("DD"), m = QStringLiteral("MM"), y = QStringLiteral("YYYY");
    const QStringList orders = {d + sep + m + sep + y, m + sep + d + sep + y, m + sep + y + sep + d,
                                y + sep + m + sep + d, y + sep + d + sep + m, d + sep + y + sep + m};
    return orders.contains(upper);
}

}  // namespace

LocaleInfo LocaleInfo::fromLocale(const QLocale& locale)
{
    LocaleInfo i;
    i.decimal = locale.decimalPoint();
    i.thousand = locale.groupSeparator();
    i.grouping = groupingOf(locale);
    i.shortDate = locale.dateFormat(QLocale::ShortFormat);
    i.timeSep = separatorOf(locale.timeFormat(QLocale::ShortFormat));
    i.dateSep = separatorOf(i.shortDate);
    return i;
}

void CheckRegionalSettings(const LocaleInfo& info)
{
    SessionValues& s = gSession();
    s.SepDecimal = info.decimal;
    s.SepMilhares = info.thousand;
    s.GrupoDigitos = info.grouping.left(1);
    s.FormatoData = info.shortDate;
    s.SepHora = info.timeSep;
    s.SepData = info.dateSep;

    // A format without a year cannot show one; it is replaced like any
    // other format the program cannot read.
    if (!acceptedDateFormat(s.FormatoData, s.SepData))
        s.FormatoData = kDefaultDateFormat;

    if (s.SepDecimal == QLatin1String("-"))
        s.SepDecimal = QStringLiteral(".");
    if (s.SepMilhares == QLatin1String("-"))
        s.SepMilhares = QStringLiteral(",");
    if (s.SepDecimal == s.SepMilhares) {
        s.SepMilhares = QStringLiteral(",");
        s.SepDecimal = QStringLiteral(".");
    }
    if (isNumber(s.SepData))
        s.SepData = QStringLiteral("-");
    s.SepDataLocal = s.SepData;
    if (s.SepData.trimmed().isEmpty())
        s.SepData = QStringLiteral("-");
}

void CheckRegionalSettings() { CheckRegionalSettings(LocaleInfo::fromLocale(QLocale::system())); }
