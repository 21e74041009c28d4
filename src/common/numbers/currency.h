#pragma once

#include <QtGlobal>
#include <QChar>
#include <QHashFunctions>
#include <QMetaType>
#include <QString>
#include <QStringView>

#include <compare>
#include <concepts>
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <type_traits>

class QDebug;

// Thrown by the operators, the throwing constructors and the rounding helpers
// when a result does not fit in the representable range. Arithmetic never wraps.
class CurrencyOverflow : public std::overflow_error
{
public:
    using std::overflow_error::overflow_error;
};

// Derives from CurrencyOverflow so that one catch handles every failed operation.
class CurrencyDivideByZero : public CurrencyOverflow
{
public:
    using CurrencyOverflow::CurrencyOverflow;
};

// Integer operands for exact construction and for Currency * n, Currency / n.
// bool is excluded so that a flag can never be mistaken for an amount.
template <typename T>
concept CurrencyInteger = std::integral<T> && !std::same_as<std::remove_cv_t<T>, bool>;

// Money: a signed 64-bit count of ten-thousandths, like the COM/Visual Basic
// Currency type. All arithmetic is exact integer arithmetic; every result that
// needs rounding is rounded half to even at the fourth decimal place.
//
// Error reporting:
//  - the checked* functions, fromInteger, fromDouble and fromString return
//    std::nullopt on overflow, division by zero, NaN/infinity or bad text;
//  - the operators, the constructors and the rounding helpers throw
//    CurrencyOverflow (CurrencyDivideByZero for a zero divisor);
//  - parse() throws std::invalid_argument for text that is not a number;
//  - a `places` argument outside 0..4 throws std::out_of_range.
class Currency
{
public:
    static constexpr int Decimals = 4;
    static constexpr qint64 Scale = 10000;

    constexpr Currency() noexcept = default;

    // Whole currency units.
    template <CurrencyInteger T>
    constexpr explicit Currency(T units) : m_raw(unitsOrThrow(units)) {}

    // Same rounding and range as fromDouble(); throws CurrencyOverflow when
    // fromDouble() would return nullopt.
    explicit Currency(double value);
    // Would otherwise convert through double.
    Currency(bool) = delete;

    [[nodiscard]] static constexpr Currency fromRaw(qint64 tenThousandths) noexcept
    {
        Currency c;
        c.m_raw = tenThousandths;
        return c;
    }
    [[nodiscard]] constexpr qint64 raw() const noexcept { return m_raw; }

    [[nodiscard]] static constexpr Currency min() noexcept { return fromRaw(std::numeric_limits<qint64>::min()); }
    [[nodiscard]] static constexpr Currency max() noexcept { return fromRaw(std::numeric_limits<qint64>::max()); }

    template <CurrencyInteger T>
    [[nodiscard]] static constexpr std::optional<Currency> fromInteger(T units) noexcept
    {
        return fromWide(static_cast<Wide>(units) * Scale);
    }

    // nullopt for NaN, infinity and values outside [min(), max()].
    [[nodiscard]] static std::optional<Currency> fromDouble(double value) noexcept;

    // Accepts optional surrounding white space, an optional sign, ASCII digits and
    // at most one decimalPoint ("12.", ".5" allowed); no grouping, no exponent.
    // Extra decimals are rounded half to even on the exact digits.
    [[nodiscard]] static std::optional<Currency> fromString(QStringView text, QChar decimalPoint = u'.') noexcept;
    // Throwing form of fromString() for text known to be sound.
    [[nodiscard]] static Currency parse(QStringView text, QChar decimalPoint = u'.');

    // Checked arithmetic: nullopt instead of overflow or division by zero.
    [[nodiscard]] static constexpr std::optional<Currency> checkedAdd(Currency a, Currency b) noexcept
    {
        return fromWide(Wide(a.m_raw) + b.m_raw);
    }
    [[nodiscard]] static constexpr std::optional<Currency> checkedSub(Currency a, Currency b) noexcept
    {
        return fromWide(Wide(a.m_raw) - b.m_raw);
    }
    [[nodiscard]] static constexpr std::optional<Currency> checkedNeg(Currency a) noexcept
    {
        return fromWide(-Wide(a.m_raw));
    }
    [[nodiscard]] static constexpr std::optional<Currency> checkedMul(Currency a, Currency b) noexcept
    {
        // |raw * raw| <= 2^126 always fits in 128 bits.
        return fromWide(divideRounded(Wide(a.m_raw) * b.m_raw, Scale, Rounding::HalfEven));
    }
    template <CurrencyInteger T>
    [[nodiscard]] static constexpr std::optional<Currency> checkedMul(Currency a, T n) noexcept
    {
        return fromWide(Wide(a.m_raw) * static_cast<Wide>(n));
    }
    [[nodiscard]] static constexpr std::optional<Currency> checkedDiv(Currency a, Currency b) noexcept
    {
        if (b.m_raw == 0)
            return std::nullopt;
        return fromWide(divideRounded(Wide(a.m_raw) * Scale, b.m_raw, Rounding::HalfEven));
    }
    template <CurrencyInteger T>
    [[nodiscard]] static constexpr std::optional<Currency> checkedDiv(Currency a, T n) noexcept
    {
        if (n == 0)
            return std::nullopt;
        return fromWide(divideRounded(a.m_raw, static_cast<Wide>(n), Rounding::HalfEven));
    }

    // Rounding to 0..4 decimal places; the result keeps four decimals.
    [[nodiscard]] constexpr Currency roundedTo(int places) const { return rounded(places, Rounding::HalfEven); }
    [[nodiscard]] constexpr Currency roundedHalfAwayFromZero(int places) const
    {
        return rounded(places, Rounding::HalfAwayFromZero);
    }
    [[nodiscard]] constexpr Currency truncatedTo(int places) const { return rounded(places, Rounding::TowardZero); }

    // Whole units, half to even like VB's CLng. Always fits in qint64.
    [[nodiscard]] constexpr qint64 toInteger() const noexcept
    {
        return static_cast<qint64>(divideRounded(m_raw, Scale, Rounding::HalfEven));
    }
    // Approximate; for display such as charts, never for further calculation.
    // Makes sure QVariant can turn an amount into text or a double (the
    // database layer binds amounts that way). Runs once by itself at start-up.
    static void ensureVariantConversions();

    [[nodiscard]] double toDouble() const noexcept { return static_cast<double>(m_raw) / Scale; }

    // Exactly `places` decimals, rounded half to even; never overflows. A value
    // that rounds to zero prints without a minus sign.
    [[nodiscard]] QString toString(int places = Decimals, QChar decimalPoint = u'.') const;
    // All significant decimals, trailing zeros removed: "12.5", "3", "-0.0001".
    [[nodiscard]] QString toMinimalString(QChar decimalPoint = u'.') const;

    friend constexpr bool operator==(Currency, Currency) noexcept = default;
    friend constexpr std::strong_ordering operator<=>(Currency, Currency) noexcept = default;

    constexpr Currency operator+() const noexcept { return *this; }
    constexpr Currency operator-() const { return orThrow(checkedNeg(*this)); }

    friend constexpr Currency operator+(Currency a, Currency b) { return orThrow(checkedAdd(a, b)); }
    friend constexpr Currency operator-(Currency a, Currency b) { return orThrow(checkedSub(a, b)); }
    friend constexpr Currency operator*(Currency a, Currency b) { return orThrow(checkedMul(a, b)); }
    template <CurrencyInteger T>
    friend constexpr Currency operator*(Currency a, T n) { return orThrow(checkedMul(a, n)); }
    template <CurrencyInteger T>
    friend constexpr Currency operator*(T n, Currency a) { return orThrow(checkedMul(a, n)); }
    friend constexpr Currency operator/(Currency a, Currency b)
    {
        throwIfZero(b.m_raw);
        return orThrow(checkedDiv(a, b));
    }
    template <CurrencyInteger T>
    friend constexpr Currency operator/(Currency a, T n)
    {
        throwIfZero(n);
        return orThrow(checkedDiv(a, n));
    }

    // On a throw the left operand is left unchanged.
    constexpr Currency &operator+=(Currency b) { return *this = *this + b; }
    constexpr Currency &operator-=(Currency b) { return *this = *this - b; }
    constexpr Currency &operator*=(Currency b) { return *this = *this * b; }
    template <CurrencyInteger T>
    constexpr Currency &operator*=(T n) { return *this = *this * n; }
    constexpr Currency &operator/=(Currency b) { return *this = *this / b; }
    template <CurrencyInteger T>
    constexpr Currency &operator/=(T n) { return *this = *this / n; }

private:
    __extension__ typedef __int128 Wide; // __extension__: accepted under -Wpedantic
    enum class Rounding { HalfEven, HalfAwayFromZero, TowardZero };

    static constexpr std::optional<Currency> fromWide(Wide v) noexcept
    {
        if (v < std::numeric_limits<qint64>::min() || v > std::numeric_limits<qint64>::max())
            return std::nullopt;
        return fromRaw(static_cast<qint64>(v));
    }

    static constexpr Currency orThrow(std::optional<Currency> c)
    {
        if (!c)
            throw CurrencyOverflow("Currency: result out of range");
        return *c;
    }

    template <typename T>
    static constexpr void throwIfZero(T divisor)
    {
        if (divisor == 0)
            throw CurrencyDivideByZero("Currency: division by zero");
    }

    template <CurrencyInteger T>
    static constexpr qint64 unitsOrThrow(T units)
    {
        return orThrow(fromInteger(units)).m_raw;
    }

    // d != 0; operands small enough that 2 * |n % d| cannot overflow, which
    // holds for every caller (|d| <= 2^64, |n| <= 2^126).
    static constexpr Wide divideRounded(Wide n, Wide d, Rounding mode) noexcept
    {
        Wide q = n / d;
        const Wide r = n % d;
        if (r == 0 || mode == Rounding::TowardZero)
            return q;
        const Wide twiceRem = r < 0 ? -2 * r : 2 * r;
        const Wide absD = d < 0 ? -d : d;
        const bool up = twiceRem > absD
            || (twiceRem == absD && (mode == Rounding::HalfAwayFromZero || (q & 1) != 0));
        if (up)
            q += ((n < 0) != (d < 0)) ? -1 : 1;
        return q;
    }

    static constexpr qint64 unitOfPlaces(int places)
    {
        if (places < 0 || places > Decimals)
            throw std::out_of_range("Currency: places must be 0..4");
        qint64 unit = 1;
        for (int i = places; i < Decimals; ++i)
            unit *= 10;
        return unit;
    }

    constexpr Currency rounded(int places, Rounding mode) const
    {
        const qint64 unit = unitOfPlaces(places);
        return orThrow(fromWide(divideRounded(m_raw, unit, mode) * unit));
    }

    qint64 m_raw = 0;
};

QDebug operator<<(QDebug debug, Currency value);

inline size_t qHash(Currency value, size_t seed = 0) noexcept
{
    return qHash(value.raw(), seed);
}

template <>
struct std::hash<Currency>
{
    size_t operator()(Currency value) const noexcept { return std::hash<qint64>{}(value.raw()); }
};

Q_DECLARE_METATYPE(Currency)
