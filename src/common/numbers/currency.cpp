#include "common/numbers/currency.h"

#include <QDebug>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {

enum class ParseStatus { Ok, Invalid, Overflow };

__extension__ typedef unsigned __int128 Magnitude;
__extension__ typedef __int128 SignedWide;

constexpr Magnitude kMinMagnitude = Magnitude(1) << 63; // |Currency::min().raw()|

// Rounds the decimal number digitAt(0..count-1) * 10^exp10 half to even at the
// fourth place, working on the digits themselves so no binary rounding intrudes.
template <typename DigitAt>
ParseStatus fromDecimalDigits(bool negative, qint64 count, DigitAt digitAt, qint64 exp10, qint64 &raw)
{
    // Saturating just above |min| keeps the accumulator small for any length.
    constexpr Magnitude cap = kMinMagnitude + 1;
    Magnitude mag = 0;
    const auto push = [&](int digit) {
        mag = mag * 10 + Magnitude(digit);
        if (mag > cap)
            mag = cap;
    };

    const qint64 shift = exp10 + Currency::Decimals; // > 0: append zeros; < 0: drop digits
    const qint64 kept = shift >= 0 ? count : std::max<qint64>(0, count + shift);
    for (qint64 i = 0; i < kept; ++i)
        push(digitAt(i));
    for (qint64 i = 0; i < shift && mag != 0 && mag != cap; ++i)
        push(0);

    if (shift < 0 && count + shift >= 0) {
        const qint64 first = count + shift; // the first dropped digit
        const int dropped = digitAt(first);
        bool sticky = false;
        for (qint64 i = first + 1; i < count && !sticky; ++i)
            sticky = digitAt(i) != 0;
        if (dropped > 5 || (dropped == 5 && (sticky || (mag & 1) != 0)))
            mag = std::min(mag + 1, cap);
    }

    const Magnitude limit = negative ? kMinMagnitude : kMinMagnitude - 1;
    if (mag > limit)
        return ParseStatus::Overflow;
    const SignedWide signedValue = negative ? -static_cast<SignedWide>(mag) : static_cast<SignedWide>(mag);
    raw = static_cast<qint64>(signedValue);
    return ParseStatus::Ok;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

ParseStatus parseText(QStringView text, QChar decimalPoint, qint64 &raw)
{
    text = text.trimmed();
    qsizetype pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
        negative = text[pos] == u'-';
        ++pos;
    }

    const qsizetype intStart = pos;
    while (pos < text.size() && isAsciiDigit(text[pos]))
        ++pos;
    const QStringView integerDigits = text.sliced(intStart, pos - intStart);

    QStringView fractionDigits;
    if (pos < text.size() && text[pos] == decimalPoint) {
        const qsizetype fracStart = ++pos;
        while (pos < text.size() && isAsciiDigit(text[pos]))
            ++pos;
        fractionDigits = text.sliced(fracStart, pos - fracStart);
    }

    if (pos != text.size() || (integerDigits.isEmpty() && fractionDigits.isEmpty()))
        return ParseStatus::Invalid;

    const auto digitAt = [&](qint64 i) {
        const QChar c = i < integerDigits.size() ? integerDigits[i] : fractionDigits[i - integerDigits.size()];
        return c.unicode() - u'0';
    };
    return fromDecimalDigits(negative, integerDigits.size() + fractionDigits.size(), digitAt, -fractionDigits.size(), raw);
}

} // namespace

std::optional<Currency> Currency::fromDouble(double value) noexcept
{
    if (!std::isfinite(value))
        return std::nullopt;

    // Rounds the shortest decimal that reads back as `value` (2.675, 0.00005),
    // not its binary expansion (2.67499999..., 0.0000500000000000000024), so a
    // number written as a half is rounded as one.
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    if (ec != std::errc())
        return std::nullopt;

    // Shape: [-]d[.ddd]e(+|-)dd[d]
    const char *p = buf;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    char digits[32];
    qint64 count = 0;
    qint64 fracCount = 0;
    bool inFraction = false;
    for (; p != end && *p != 'e'; ++p) {
        if (*p == '.') {
            inFraction = true;
            continue;
        }
        digits[count++] = *p;
        if (inFraction)
            ++fracCount;
    }
    if (p == end)
        return std::nullopt;
    ++p; // 'e'
    if (p != end && *p == '+')
        ++p;
    int exponent = 0;
    if (std::from_chars(p, end, exponent).ec != std::errc())
        return std::nullopt;

    qint64 raw = 0;
    const auto digitAt = [&](qint64 i) { return digits[i] - '0'; };
    if (fromDecimalDigits(negative, count, digitAt, exponent - fracCount, raw) != ParseStatus::Ok)
        return std::nullopt;
    return fromRaw(raw);
}

Currency::Currency(double value) : m_raw(orThrow(fromDouble(value)).m_raw) {}

std::optional<Currency> Currency::fromString(QStringView text, QChar decimalPoint) noexcept
{
    qint64 raw = 0;
    if (parseText(text, decimalPoint, raw) != ParseStatus::Ok)
        return std::nullopt;
    return fromRaw(raw);
}

Currency Currency::parse(QStringView text, QChar decimalPoint)
{
    qint64 raw = 0;
    switch (parseText(text, decimalPoint, raw)) {
    case ParseStatus::Ok:
        return fromRaw(raw);
    case ParseStatus::Overflow:
        throw CurrencyOverflow("Currency: amount out of range: " + text.toString().toStdString());
    case ParseStatus::Invalid:
        break;
    }
    throw std::invalid_argument("Currency: not an amount: " + text.toString().toStdString());
}

QString Currency::toString(int places, QChar decimalPoint) const
{
    const qint64 unit = unitOfPlaces(places);
    const Wide scaled = divideRounded(m_raw, unit, Rounding::HalfEven);
    // Rounding min() up by one unit may leave qint64, never quint64.
    const quint64 magnitude = static_cast<quint64>(scaled < 0 ? -scaled : scaled);
    const quint64 divisor = static_cast<quint64>(Scale / unit);

    QString text;
    if (scaled < 0)
        text += u'-';
    text += QString::number(magnitude / divisor);
    if (places > 0) {
        text += decimalPoint;
        text += QString::number(magnitude % divisor).rightJustified(places, u'0');
    }
    return text;
}

QString Currency::toMinimalString(QChar decimalPoint) const
{
    int places = Decimals;
    qint64 unit = 10;
    while (places > 0 && m_raw % unit == 0) {
        --places;
        unit *= 10;
    }
    return toString(places, decimalPoint);
}

QDebug operator<<(QDebug debug, Currency value)
{
    const QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "Currency(" << value.toMinimalString() << ')';
    return debug;
}

namespace {

// Lets the database layer, which sits below this type, bind an amount held
// in a QVariant: exact decimal text for NUMERIC columns, a double for REAL.
const bool g_conversionsRegistered = [] {
    QMetaType::registerConverter<Currency, QString>([](const Currency& c) { return c.toString(); });
    QMetaType::registerConverter<Currency, double>([](const Currency& c) { return c.toDouble(); });
    return true;
}();

}  // namespace

void Currency::ensureVariantConversions()
{
    (void)g_conversionsRegistered;
}
