#include "common/ediv.h"

#include "common/text/decimal_text.h"
#include "common/session/session_values.h"

#include <cmath>
#include <limits>

namespace {

// The first character of the regional digit grouping; 0 means no groups.
int groupingSize()
{
    const QString g = gSession().GrupoDigitos;
    if (g.isEmpty() || !g.at(0).isDigit() || g.at(0).unicode() > 127)
        return 0;
    return g.at(0).unicode() - '0';
}

QString grouped(const QString& digits, int size, const QString& separator)
{
    if (size <= 0 || separator.isEmpty() || digits.size() <= size)
        return digits;
    QString out;
    const qsizetype first = digits.size() % size == 0 ? size : digits.size() % size;
    out += digits.left(first);
    for (qsizetype i = first; i < digits.size(); i += size)
        out += separator + digits.mid(i, size);
    return out;
}

QString composed(const DecimalText& t, bool negative, int places, const QString& sMil, const QString& sDec,
                 int groupSize)
{
    QString text = grouped(t.integer, groupSize, sMil);
    if (places > 0)
        text += sDec + t.fraction.leftJustified(places, QLatin1Char('0'), true);
    return negative ? QLatin1Char('-') + text : text;
}

// The text the readers see: separators resolved, blanks dropped, then read
// as far as a sign, digits, a "." and digits go.
QString readableNumber(const QString& value, QString& milSep, QString& decSep)
{
    if (milSep.isEmpty())
        milSep = gSession().SepMilhares;
    if (decSep.isEmpty())
        decSep = gSession().SepDecimal;
    QString plain;
    plain.reserve(value.size());
    for (const QChar c : value) {
        if (milSep.size() == 1 && c == milSep.at(0))
            continue;
        if (decSep.size() == 1 && c == decSep.at(0))
            plain += QLatin1Char('.');
        else if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            plain += c;
    }
    QString out;
    qsizetype i = 0;
    if (i < plain.size() && (plain.at(i) == QLatin1Char('-') || plain.at(i) == QLatin1Char('+')))
        out += plain.at(i++);
    bool point = false;
    bool digit = false;
    for (; i < plain.size(); ++i) {
        const QChar c = plain.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            out += c;
            digit = true;
        } else if (c == QLatin1Char('.') && !point) {
            out += c;
            point = true;
        } else {
            break;
        }
    }
    return digit ? out : QString();
}

}  // namespace

QString EDiv::FDNum(Currency Numero, qint16 NumDec, qint16 Align, qint16 MCompRet, const QString& SMil,
                    const QString& SDec)
{
    QString mil = SMil;
    QString dec = SDec;
    return FDNum(Numero, NumDec, Align, MCompRet, mil, dec);
}

QString EDiv::FDNum(Currency Numero, qint16 NumDec, qint16, qint16, QString& SMil, QString& SDec)
{
    const int places = qBound<int>(0, NumDec, 4);
    if (SDec.isEmpty())
        SDec = gSession().SepDecimal;
    if (SMil.isEmpty())
        SMil = gSession().SepMilhares;
    if (SDec.isEmpty())
        SDec = QStringLiteral(".");
    if (SMil.isEmpty())
        SMil = QStringLiteral(",");
    if (SMil == QLatin1String("SSM"))
        SMil.clear();
    // The magnitude rounds half up, so a negative half shows away from zero.
    DecimalText t = DecimalText::fromCurrency(Numero);
    const bool negative = t.negative;
    t.negative = false;
    t = t.roundedHalfAwayFromZero(places);
    return composed(t, negative, places, SMil, SDec, groupingSize());
}

QString EDiv::OldFDNum(const QVariant& Numero, qint16 NumDec, qint16 Align, qint16 MCompRet, const QString& SMil,
                       const QString& SDec)
{
    QString mil = SMil;
    QString dec = SDec;
    return OldFDNum(Numero, NumDec, Align, MCompRet, mil, dec);
}

QString EDiv::OldFDNum(const QVariant& Numero, qint16 NumDec, qint16 Align, qint16, QString& SMil, QString& SDec)
{
    const int places = qMax<int>(0, NumDec);
    SMil = gSession().SepMilhares;
    SDec = gSession().SepDecimal;
    if (SDec.isEmpty())
        SDec = QStringLiteral(".");
    const std::optional<DecimalText> value = DecimalText::fromVariant(Numero);
    if (!value)
        return QString();
    DecimalText t = value->roundedHalfAwayFromZero(places);
    QString text = composed(t, t.negative, places, SMil, SDec, groupingSize());
    if (Align == 1 || Align == 2)
        text = text.left(18).trimmed();
    return text;
}

QString EDiv::NumToVBNum(const QString& strText, qint16 NumCasasDec)
{
    const QString dec = gSession().SepDecimal;
    const QString mil = gSession().SepMilhares;
    const qsizetype at = dec.isEmpty() ? -1 : strText.indexOf(dec);
    QString integer = at < 0 ? strText : strText.left(at);
    if (!mil.isEmpty())
        integer.remove(mil);
    if (at < 0)
        return integer + QLatin1Char('.') + QString(qMax<int>(0, NumCasasDec), QLatin1Char('0'));
    return integer + QLatin1Char('.') + strText.mid(at + dec.size());
}

Currency EDiv::StrToCurr(const QString& strValue, const QString& MilSep, const QString& DecSep, bool* ok)
{
    QString mil = MilSep;
    QString dec = DecSep;
    return StrToCurr(strValue, mil, dec, ok);
}

Currency EDiv::StrToCurr(const QString& strValue, QString& MilSep, QString& DecSep, bool* ok)
{
    const QString text = readableNumber(strValue, MilSep, DecSep);
    if (ok)
        *ok = true;
    if (text.isEmpty())
        return Currency();
    const std::optional<Currency> c = Currency::fromString(text);
    if (!c) {
        if (ok)
            *ok = false;
        return Currency();
    }
    return *c;
}

float EDiv::StrToSng(const QString& strValue, const QString& MilSep, const QString& DecSep, bool* ok)
{
    QString mil = MilSep;
    QString dec = DecSep;
    return StrToSng(strValue, mil, dec, ok);
}

float EDiv::StrToSng(const QString& strValue, QString& MilSep, QString& DecSep, bool* ok)
{
    bool good = false;
    const double d = StrToDbl(strValue, MilSep, DecSep, &good);
    if (good && std::fabs(d) > double(std::numeric_limits<float>::max()))
        good = false;
    if (ok)
        *ok = good;
    return good ? float(d) : 0.0f;
}

double EDiv::StrToDbl(const QString& strValue, const QString& MilSep, const QString& DecSep, bool* ok)
{
    QString mil = MilSep;
    QString dec = DecSep;
    return StrToDbl(strValue, mil, dec, ok);
}

double EDiv::StrToDbl(const QString& strValue, QString& MilSep, QString& DecSep, bool* ok)
{
    QString text = readableNumber(strValue, MilSep, DecSep);
    if (ok)
        *ok = true;
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (text.isEmpty() || text == QLatin1String("-") || text == QLatin1String("+"))
        return 0.0;
    bool good = false;
    const double d = text.toDouble(&good);
    if (!good || !std::isfinite(d)) {
        if (ok)
            *ok = false;
        return 0.0;
    }
    return d;
}

qint16 EDiv::BinToDec(const QString& Binario, bool* ok)
{
    qint64 sum = 0;
    qint64 weight = 1;
    bool good = true;
    for (qsizetype i = Binario.size() - 1; i >= 0; --i) {
        if (Binario.at(i) == QLatin1Char('1')) {
            if (weight > 32767) {
                good = false;
                break;
            }
            sum += weight;
            if (sum > 32767) {
                good = false;
                break;
            }
        }
        if (weight <= 32767)
            weight *= 2;
    }
    if (ok)
        *ok = good;
    return good ? qint16(sum) : 0;
}

QString EDiv::DecToBin(qint16& Num)
{
    QString bits;
    while (Num >= 1) {
        bits.prepend(Num % 2 ? QLatin1Char('1') : QLatin1Char('0'));
        Num = qint16(Num / 2);
    }
    return Zerar(bits, qint16(8));
}

QString EDiv::DecToBin(const qint16& Num)
{
    qint16 n = Num;
    return DecToBin(n);
}

QString EDiv::InverteBin(const QString& Bin)
{
    QString inverted = Bin;
    for (QChar& c : inverted) {
        if (c == QLatin1Char('1'))
            c = QLatin1Char('0');
        else if (c == QLatin1Char('0'))
            c = QLatin1Char('1');
    }
    return inverted.mid(4, 4) + inverted.left(4);
}
