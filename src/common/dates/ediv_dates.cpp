#include "common/ediv.h"

#include "common/dates/typed_date.h"

#include "common/session/session_values.h"
#include "common/text/text_pieces.h"
#include "common/userprompt.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTime>

using textpieces::fastStripString;
using textpieces::leadingNumber;
using textpieces::stripString;
using textpieces::zerar;

namespace {

using textpieces::qtFormat;
using textpieces::readDateTime;
using textpieces::regionalFormat;
using textpieces::regionalSeparator;
using textpieces::strictIsoDate;

QDate readDate(const QString& text) { return readDateTime(text).date(); }

// Position (1-based, 0 when absent) and count of a letter in a format,
// without regard to case.
void letterPlace(const QString& format, QChar letter, int& position, int& count)
{
    position = 0;
    count = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format.at(i).toLower() == letter) {
            if (!position)
                position = int(i) + 1;
            ++count;
        }
    }
}

// VB's Mid: characters from a 1-based start; nothing before the text.
QString mid(const QString& text, int start, int count)
{
    if (start < 1 || count <= 0)
        return {};
    return text.mid(start - 1, count);
}

// VB's Mid statement: overwrites from a 1-based start, no more characters
// than count and than the value has.
void overwrite(QString& text, int start, int count, const QString& value)
{
    if (start < 1 || start > text.size())
        return;
    const int n = int(qMin<qsizetype>(qMin<qsizetype>(count, value.size()), text.size() - start + 1));
    text.replace(start - 1, n, value.left(n));
}

}  // namespace

QDate EDiv::Hoje() const
{
    return m_hoje.isValid() ? m_hoje : QDate::currentDate();
}

void EDiv::SetHoje(const QDate& day)
{
    m_hoje = day;
}

QString EDiv::CreateStrPos()
{
    const QString joined = stripString(regionalFormat(), regionalSeparator()).join(QString());
    QString code;
    for (QChar c : joined)
        if (code.isEmpty() || code.back() != c)
            code.append(c);
    return code.toUpper();
}

QString EDiv::pData(const QString& strData)
{
    if (strData.trimmed().isEmpty())
        return QString();
    const QString separator = regionalSeparator();
    if (strData.contains(separator)) {
        const QStringList pieces = fastStripString(strData, separator);
        if (pieces.size() <= 1 && (pieces.isEmpty() || pieces.first().trimmed().isEmpty()))
            return QString();
    }
    const TypedDate typed = TypedDate::read(strData);
    if (typed.fault == TypedDate::Fault::OutOfRange) {
        UserPrompt::current().message(TypedDate::orderMessage(), QString(), UserPrompt::Icon::Critical);
        return QString();
    }
    const QString joined = typed.iso();
    if (typed.fault == TypedDate::Fault::NoSuchDay || !strictIsoDate(joined).isValid()) {
        UserPrompt::current().message(QStringLiteral("Data Invalida\n-"), QString(), UserPrompt::Icon::Critical);
        return QString();
    }
    return joined;
}

QString EDiv::GData(const QString& strData)
{
    const QDate d = readDate(strData);
    if (!d.isValid())
        return QString();
    return d.toString(qtFormat(regionalFormat()));
}

bool EDiv::FormataData(const QString& strData, QString& strFormatoO, QString& strDataTrocada,
                       QString& strDataCerta)
{
    if (strData.trimmed().isEmpty()) {
        strDataTrocada.clear();
        strDataCerta.clear();
        return true;
    }
    if (strFormatoO.isEmpty()) {
        strFormatoO = gSession().FormatoData;
        if (strFormatoO.isEmpty())
            strFormatoO = QStringLiteral("yyyy-mm-dd");
    }
    int posY, posM, posD, countY, countM, countD;
    letterPlace(strFormatoO, u'y', posY, countY);
    if (!posY)  // a format that writes the year with "a"
        letterPlace(strFormatoO, u'a', posY, countY);
    letterPlace(strFormatoO, u'm', posM, countM);
    letterPlace(strFormatoO, u'd', posD, countD);

    const QDate today = Hoje();
    const QString thisMonth = QString::number(today.month());
    const QString thisYear = QString::number(today.year());
    QString day, month, year;
    switch (strData.size()) {
    case 10:
        day = mid(strData, posD, countD);
        month = mid(strData, posM, countM);
        year = mid(strData, posY, countY);
        break;
    case 8:
        day = mid(strData, posD, countD);
        month = mid(strData, posM - 1, countM);
        year = mid(strData, posY - 2, countY);
        break;
    case 1:
        day = strData;
        month = thisMonth;
        year = thisYear;
        break;
    case 2:
        if (leadingNumber(strData) <= 31) {
            day = strData;
            month = thisMonth;
        } else {
            day = strData.left(1);
            month = strData.mid(1, 1);
        }
        year = thisYear;
        break;
    case 3:
        if (leadingNumber(strData.left(2)) > 31) {
            day = strData.left(1);
            month = strData.mid(1, 2);
        } else {
            day = strData.left(2);
            month = strData.mid(2, 1);
        }
        year = thisYear;
        break;
    case 4:
        day = strData.left(2);
        month = strData.mid(2, 2);
        year = thisYear;
        break;
    default:
        return false;
    }
    const double m = leadingNumber(month);
    const double d = leadingNumber(day);
    if (m < 1 || m > 12 || d < 1 || d > 31 || leadingNumber(year) < 1900)
        return false;
    day = zerar(day, 2);
    month = zerar(month, 2);
    const QString certa = year + u'-' + month + u'-' + day;
    if (!strictIsoDate(certa).isValid())
        return false;

    strDataCerta = certa;
    QString trocada = strFormatoO;
    overwrite(trocada, posD, countD, day);
    overwrite(trocada, posM, countM, month);
    overwrite(trocada, posY, countY, year);
    strDataTrocada = trocada;
    return true;
}

QString EDiv::DataAdd(const QString& Interval, const QVariant& nDias, const QString& strData, bool* ok)
{
    if (ok)
        *ok = false;
    const QDate start = readDate(strData);
    // An empty count is 0; Null and anything that is no number are refused.
    qint64 n = 0;
    if (nDias.isValid()) {
        const auto count = textpieces::amountFromVariant(nDias);
        if (!count)
            return strData;
        n = count->toInteger();
    }
    // Beyond any calendar: refused rather than wrapped round into a date.
    constexpr qint64 kLargestStep = 10'000'000;
    if (!start.isValid() || n > kLargestStep || n < -kLargestStep)
        return strData;
    const QString unit = Interval.trimmed().toLower();
    QDate moved;
    if (unit == u"yyyy")
        moved = start.addYears(int(n));
    else if (unit == u"q")
        moved = start.addMonths(int(n * 3));
    else if (unit == u"m")
        moved = start.addMonths(int(n));
    else if (unit == u"d" || unit == u"y" || unit == u"w")
        moved = start.addDays(n);
    else if (unit == u"ww")
        moved = start.addDays(n * 7);
    if (!moved.isValid())
        return strData;
    if (ok)
        *ok = true;

    QString format = regionalFormat();
    QString trocada, certa;
    if (FormataData(moved.toString(qtFormat(format)), format, trocada, certa))
        return certa;
    UserPrompt::current().message(QStringLiteral("Erro Interno ( DataAdd )"), QString(), UserPrompt::Icon::None);
    return strData;
}

QString EDiv::GetDate()
{
    QString format = regionalFormat();
    QString trocada, certa;
    if (FormataData(Hoje().toString(qtFormat(format)), format, trocada, certa))
        return certa;
    UserPrompt::current().message(QStringLiteral("Erro Interno ( GetDate )"), QString(), UserPrompt::Icon::None);
    return QString();
}

qint32 EDiv::DataToMinutes(const QVariant& mdata, bool* ok)
{
    if (ok)
        *ok = true;
    if (!mdata.isValid())
        return 0;
    QTime t;
    switch (mdata.metaType().id()) {
    case QMetaType::QDateTime: t = mdata.toDateTime().time(); break;
    case QMetaType::QTime: t = mdata.toTime(); break;
    case QMetaType::QDate: t = QTime(0, 0); break;
    default: {
        const QString text = mdata.toString().trimmed();
        for (const auto& f : {QStringLiteral("H:mm"), QStringLiteral("H:mm:ss"), QStringLiteral("HH:mm"),
                              QStringLiteral("HH:mm:ss")}) {
            t = QTime::fromString(text, f);
            if (t.isValid())
                break;
        }
        if (!t.isValid()) {
            const QDateTime dt = readDateTime(text);
            if (dt.isValid())
                t = dt.time();
        }
    }
    }
    if (mdata.isNull() || !t.isValid()) {
        if (ok)
            *ok = false;
        return 0;
    }
    return t.hour() * 60 + t.minute();
}

bool EDiv::DivideDiasMesesAnos(const QString& strDataAMD1, const QVariant& strDataAMD2, Currency& Anos,
                               Currency& Meses, Currency& Dias)
{
    const QString endText = strDataAMD2.isNull() ? QString() : strDataAMD2.toString();
    if (strDataAMD1.isEmpty() || endText.isEmpty())
        return false;
    // Both dates are read the same way and compared as dates: text that is
    // no date would otherwise sort above every date and never end the count.
    QDate d = readDate(strDataAMD1);
    const QDate end = readDate(endText);
    if (!d.isValid() || !end.isValid())
        return false;
    qint64 years = 0, months = 0, days = 0;
    for (QDate n = d.addYears(1); n.isValid() && n <= end; n = d.addYears(1)) {
        ++years;
        d = n;
    }
    for (QDate n = d.addMonths(1); n.isValid() && n <= end; n = d.addMonths(1)) {
        ++months;
        d = n;
    }
    for (QDate n = d.addDays(1); n.isValid() && n <= end; n = d.addDays(1)) {
        ++days;
        d = n;
    }
    Anos = Currency(years);
    Meses = Currency(months);
    Dias = Currency(days);
    return true;
}

Currency EDiv::DateDiffAnos(const QString& NaoInteressa, const QString& DataIni, const QString& DataFim, bool* ok)
{
    Q_UNUSED(NaoInteressa);
    if (ok)
        *ok = true;
    if (DataIni.isEmpty() || DataFim.isEmpty())
        return Currency();
    Currency years, months, days;
    if (!DivideDiasMesesAnos(DataIni, DataFim, years, months, days) && ok)
        *ok = false;
    return years;
}

namespace {

void periodBounds(QString& ini, QString& fim, const QString& ano, int index, const char* const (*table)[2], int rows)
{
    const QString year = ano.isEmpty() ? gSession().AnoTrabalho : ano;
    if (index < 1 || index > rows) {
        ini.clear();
        fim.clear();
        return;
    }
    ini = year + QLatin1String(table[index - 1][0]);
    fim = year + QLatin1String(table[index - 1][1]);
}

}  // namespace

void EDiv::GetDataIniFimParaMovsTrimestre(QString& ByRefDataIni, QString& ByRefDataFim, const QString& Ano,
                                          qint16 Trimestre)
{
    static const char* const quarters[4][2] = {
        {"-01-01", "-03-31"}, {"-04-01", "-06-30"}, {"-07-01", "-09-30"}, {"-10-01", "-12-31"}};
    periodBounds(ByRefDataIni, ByRefDataFim, Ano, Trimestre, quarters, 4);
}

void EDiv::GetDataIniFimParaMovsSemestre(QString& ByRefDataIni, QString& ByRefDataFim, const QString& Ano,
                                         qint16 Semestre)
{
    static const char* const halves[2][2] = {{"-01-01", "-06-30"}, {"-07-01", "-12-31"}};
    periodBounds(ByRefDataIni, ByRefDataFim, Ano, Semestre, halves, 2);
}

namespace {

// Windows' form of the digit grouping: "3;0" for groups of three.
QString groupingOf(const QLocale& locale)
{
    const QString sep = locale.groupSeparator();
    const QString text = locale.toString(qlonglong(1234567890));
    if (sep.isEmpty() || !text.contains(sep))
        return QStringLiteral("0");
    const QStringList groups = text.split(sep);
    const qsizetype last = groups.last().size();
    const qsizetype before = groups.size() > 2 ? groups.at(groups.size() - 2).size() : last;
    if (before == last)
        return QStringLiteral("%1;0").arg(last);
    return QStringLiteral("%1;%2;0").arg(last).arg(before);
}

// The character that follows the first run of a letter in a format.
QString separatorAfter(const QString& format, const QString& letters)
{
    qsizetype i = 0;
    while (i < format.size() && !letters.contains(format.at(i)))
        ++i;
    while (i < format.size() && letters.contains(format.at(i)))
        ++i;
    while (i < format.size() && format.at(i) == u'\'')
        ++i;
    return i < format.size() ? QString(format.at(i)) : QString();
}

}  // namespace

QString EDiv::Get_locale(qint32 LocalSetting)
{
    const qsizetype at = m_localeKeys.indexOf(LocalSetting);
    if (at >= 0)
        return m_localeValues.at(at);
    const QLocale locale;
    switch (LocalSetting) {
    case 14: return locale.decimalPoint();
    case 15: return locale.groupSeparator();
    case 16: return groupingOf(locale);
    case 29: return separatorAfter(locale.dateFormat(QLocale::ShortFormat), QStringLiteral("dMy"));
    case 30: return separatorAfter(locale.timeFormat(QLocale::ShortFormat), QStringLiteral("hH"));
    case 31: return locale.dateFormat(QLocale::ShortFormat);
    default: return QString();
    }
}

void EDiv::Set_locale(qint32 Setting, const QString& Symbol)
{
    const qsizetype at = m_localeKeys.indexOf(Setting);
    if (at >= 0) {
        m_localeValues[at] = Symbol;
    } else {
        m_localeKeys << Setting;
        m_localeValues << Symbol;
    }
}
