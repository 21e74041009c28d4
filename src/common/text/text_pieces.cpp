#include "common/text/text_pieces.h"

#include "common/session/session_values.h"

#include <QRegularExpression>

namespace textpieces {

QString trimSpaces(const QString& text)
{
    qsizetype a = 0;
    qsizetype b = text.size();
    while (a < b && text.at(a) == u' ')
        ++a;
    while (b > a && text.at(b - 1) == u' ')
        --b;
    return text.mid(a, b - a);
}

namespace {

std::optional<Currency> parseNumberText(const QString& raw)
{
    const QString text = raw.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QString mark = gSession().SepDecimal;
    if (mark.size() == 1 && mark != QStringLiteral(".")) {
        QString plain = text;
        const QString thousands = gSession().SepMilhares;
        if (thousands.size() == 1 && thousands != mark)
            plain.remove(thousands.at(0));
        if (auto c = Currency::fromString(plain, mark.at(0)))
            return c;
    }
    return Currency::fromString(text, u'.');
}

}  // namespace

QString zerar(const QString& text, int length, QChar fill)
{
    const QString t = trimSpaces(text);
    if (length <= t.size())
        return t;
    return QString(length - t.size(), fill) + t;
}

QStringList stripString(const QString& text, const QString& separator)
{
    if (separator.isEmpty() || !text.contains(separator))
        return {trimSpaces(text)};
    QStringList parts;
    qsizetype start = 0;
    for (;;) {
        const qsizetype at = text.indexOf(separator, start);
        if (at < 0)
            break;
        parts << trimSpaces(text.mid(start, at - start));
        start = at + separator.size();
    }
    parts << trimSpaces(text.mid(start));
    return parts;
}

QStringList fastStripString(const QString& text, const QString& separator)
{
    QStringList out{QString()};
    if (trimSpaces(text).isEmpty())
        return {};
    auto append = [&out](const QString& piece) {
        if (!out.last().isEmpty())
            out << piece;
        else
            out.last() = piece;
    };
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype at = separator.isEmpty() ? -1 : text.indexOf(separator, pos);
        if (at < 0) {
            append(text.mid(pos));
            break;
        }
        append(text.mid(pos, at - pos));
        pos = at + separator.size();
    }
    return out;
}

double leadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == u' ' || text.at(i) == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    double value = 0;
    bool fraction = false;
    double scale = 1;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            if (fraction) {
                scale /= 10;
                value += (c.unicode() - '0') * scale;
            } else {
                value = value * 10 + (c.unicode() - '0');
            }
        } else if (c == u'.' && !fraction) {
            fraction = true;
        } else {
            break;
        }
    }
    return negative ? -value : value;
}

bool isNumericText(const QString& text)
{
    return parseNumberText(text).has_value();
}

std::optional<Currency> amountFromVariant(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>();
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
        return Currency::fromInteger(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar: {
        const qulonglong u = value.toULongLong();
        if (u > qulonglong(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return Currency::fromInteger(qint64(u));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return Currency::fromDouble(value.toDouble());
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return parseNumberText(value.toString());
    default:
        return std::nullopt;
    }
}

QString formatAmount(Currency amount, int places, const QString& thousands, const QString& decimalMark)
{
    places = qBound(0, places, 4);
    const bool negative = amount.raw() < 0;
    // The magnitude of Currency::min() does not fit; its last digit does not
    // survive rounding to four places anyway.
    const Currency magnitude = negative ? Currency::fromRaw(amount.raw() == std::numeric_limits<qint64>::min()
                                                                ? std::numeric_limits<qint64>::max()
                                                                : -amount.raw())
                                        : amount;
    const auto rounded = [&]() -> Currency {
        try {
            return magnitude.roundedHalfAwayFromZero(places);
        } catch (const CurrencyOverflow&) {
            return magnitude.truncatedTo(places);
        }
    }();
    const QString digits = rounded.toString(places, u'.');
    const qsizetype point = digits.indexOf(u'.');
    QString integer = point < 0 ? digits : digits.left(point);
    const QString decimals = point < 0 ? QString() : digits.mid(point + 1);

    const QString grouping = gSession().GrupoDigitos;
    const int group = (!grouping.isEmpty() && grouping.at(0).isDigit()) ? grouping.at(0).digitValue() : 0;
    if (group > 0 && !thousands.isEmpty()) {
        QString grouped;
        qsizetype count = 0;
        for (qsizetype i = integer.size() - 1; i >= 0; --i) {
            grouped.prepend(integer.at(i));
            if (++count % group == 0 && i > 0)
                grouped.prepend(thousands);
        }
        integer = grouped;
    }
    QString out = integer;
    if (places > 0)
        out += decimalMark + decimals;
    return negative ? QStringLiteral("-") + out : out;
}

QString plainTwoDecimals(Currency amount)
{
    return formatAmount(amount, 2, QString(), QStringLiteral("."));
}

QString regionalFormat()
{
    const QString f = gSession().FormatoData;
    return f.isEmpty() ? QStringLiteral("dd-MM-yyyy") : f;
}

QString regionalSeparator()
{
    const QString s = gSession().SepData;
    return s.isEmpty() ? QStringLiteral("-") : s;
}

QString qtFormat(const QString& format)
{
    QString f = format;
    f.replace(u'a', u'y').replace(u'A', u'y');
    return f;
}

QDate strictIsoDate(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return {};
    const int y = m.captured(1).toInt();
    if (y < 100)
        return {};
    return QDate(y, m.captured(2).toInt(), m.captured(3).toInt());
}

QDateTime readDateTime(const QString& raw)
{
    const QString text = raw.trimmed();
    if (text.isEmpty())
        return {};
    for (const auto& f : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy-MM-dd HH:mm:ss"),
                          QStringLiteral("yyyy-MM-dd HH:mm"), QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
                          QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")}) {
        const QDateTime dt = QDateTime::fromString(text, f);
        if (dt.isValid())
            return dt;
    }
    const QString regional = qtFormat(regionalFormat());
    QDate d = QDate::fromString(text, regional);
    if (!d.isValid()) {
        // Days and months typed without their leading zero.
        QString loose = regional;
        loose.replace(QStringLiteral("dd"), QStringLiteral("d")).replace(QStringLiteral("MM"), QStringLiteral("M"));
        d = QDate::fromString(text, loose);
    }
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

}  // namespace textpieces
