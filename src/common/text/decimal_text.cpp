#include "common/text/decimal_text.h"

#include <cmath>

namespace {

void normalise(DecimalText& t)
{
    while (t.fraction.endsWith(QLatin1Char('0')))
        t.fraction.chop(1);
    while (t.integer.size() > 1 && t.integer.startsWith(QLatin1Char('0')))
        t.integer.remove(0, 1);
    if (t.integer.isEmpty())
        t.integer = QStringLiteral("0");
}

}  // namespace

DecimalText DecimalText::fromCurrency(Currency c)
{
    DecimalText t;
    const qint64 raw = c.raw();
    t.negative = raw < 0;
    // The magnitude of the lowest amount does not fit qint64.
    const quint64 magnitude = t.negative ? quint64(0) - quint64(raw) : quint64(raw);
    t.integer = QString::number(magnitude / quint64(Currency::Scale));
    t.fraction = QStringLiteral("%1").arg(magnitude % quint64(Currency::Scale), Currency::Decimals, 10, QLatin1Char('0'));
    normalise(t);
    return t;
}

DecimalText DecimalText::fromDouble(double v)
{
    DecimalText t;
    if (v == 0 || !std::isfinite(v))
        return t;
    t.negative = v < 0;
    const QString e = QString::number(std::fabs(v), 'e', 14);  // d.dddddddddddddde+XX
    const qsizetype ePos = e.indexOf(QLatin1Char('e'));
    QString digits = e.left(ePos);
    digits.remove(QLatin1Char('.'));
    const int pointAt = e.mid(ePos + 1).toInt() + 1;  // the point follows this many digits
    if (pointAt <= 0) {
        t.integer = QStringLiteral("0");
        t.fraction = QString(-pointAt, QLatin1Char('0')) + digits;
    } else if (pointAt >= digits.size()) {
        t.integer = digits + QString(pointAt - digits.size(), QLatin1Char('0'));
    } else {
        t.integer = digits.left(pointAt);
        t.fraction = digits.mid(pointAt);
    }
    normalise(t);
    return t;
}

std::optional<DecimalText> DecimalText::fromVariant(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (v.metaType() == QMetaType::fromType<Currency>())
        return fromCurrency(v.value<Currency>());
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return fromCurrency(Currency(v.toBool() ? -1 : 0));
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULongLong:
    case QMetaType::ULong: {
        DecimalText t;
        const QString s = v.toString();
        t.negative = s.startsWith(QLatin1Char('-'));
        t.integer = t.negative ? s.mid(1) : s;
        normalise(t);
        return t;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(v.toDouble());
    case QMetaType::QString: {
        QString s = v.toString().trimmed();
        DecimalText t;
        if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
            t.negative = s.startsWith(QLatin1Char('-'));
            s.remove(0, 1);
        }
        const qsizetype point = s.indexOf(QLatin1Char('.'));
        t.integer = point < 0 ? s : s.left(point);
        t.fraction = point < 0 ? QString() : s.mid(point + 1);
        if (t.integer.isEmpty() && t.fraction.isEmpty())
            return std::nullopt;
        for (const QString* part : {&t.integer, &t.fraction})
            for (const QChar c : *part)
                if (!c.isDigit() || c.unicode() > 127)
                    return std::nullopt;
        normalise(t);
        return t;
    }
    default:
        return std::nullopt;
    }
}

DecimalText DecimalText::roundedHalfAwayFromZero(int places) const
{
    DecimalText t = *this;
    places = qMax(0, places);
    QString frac = fraction.left(places);
    frac += QString(places - frac.size(), QLatin1Char('0'));
    QString digits = integer + frac;
    if (fraction.size() > places && fraction.at(places) >= QLatin1Char('5'))
        digits = incrementedDigits(digits);
    t.integer = digits.left(digits.size() - places);
    t.fraction = digits.right(places);
    while (t.integer.size() > 1 && t.integer.startsWith(QLatin1Char('0')))
        t.integer.remove(0, 1);
    return t;
}

bool DecimalText::isZero() const { return !anyNonZeroDigit(integer) && !anyNonZeroDigit(fraction); }

QString incrementedDigits(const QString& digits)
{
    QString out = digits;
    for (qsizetype i = out.size() - 1; i >= 0; --i) {
        if (out.at(i) == QLatin1Char('9')) {
            out[i] = QLatin1Char('0');
        } else {
            out[i] = QChar(out.at(i).unicode() + 1);
            return out;
        }
    }
    return QLatin1Char('1') + out;
}

bool anyNonZeroDigit(QStringView digits)
{
    for (const QChar c : digits)
        if (c != QLatin1Char('0'))
            return true;
    return false;
}
