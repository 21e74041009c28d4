#include "common/numbers/currency.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <type_traits>
#include <unordered_set>
#include <vector>

// Lets GoogleTest print amounts in failure messages.
static void PrintTo(Currency value, std::ostream *os)
{
    *os << value.toString().toStdString() << " (raw " << value.raw() << ')';
}

static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

constexpr qint64 kMaxRaw = std::numeric_limits<qint64>::max();
constexpr qint64 kMinRaw = std::numeric_limits<qint64>::min();

Currency raw(qint64 tenThousandths)
{
    return Currency::fromRaw(tenThousandths);
}

// ---------------------------------------------------------------------------
// Type properties: checked at compile time, so a regression fails the build.

static_assert(std::is_trivially_copyable_v<Currency>);
static_assert(sizeof(Currency) == sizeof(qint64));
static_assert(Currency().raw() == 0);
static_assert(Currency(3).raw() == 30000);
static_assert((Currency(1) + Currency::fromRaw(5)).raw() == 10005);
static_assert((Currency(10) / 3).raw() == 33333);
static_assert((Currency::fromRaw(3) * Currency::fromRaw(5000)).raw() == 2);
static_assert(Currency::fromRaw(26750).roundedTo(2).raw() == 26800);
static_assert(Currency::max().raw() == kMaxRaw && Currency::min().raw() == kMinRaw);
static_assert(!Currency::checkedAdd(Currency::max(), Currency::fromRaw(1)).has_value());

// Money must never be created from, or scaled by, a double or a bool by accident.
static_assert(!std::is_convertible_v<double, Currency>);
static_assert(!std::is_convertible_v<int, Currency>);
static_assert(!std::is_constructible_v<Currency, bool>);
template <typename T>
concept MultipliableBy = requires(Currency c, T t) { c * t; };
template <typename T>
concept DivisibleBy = requires(Currency c, T t) { c / t; };
static_assert(MultipliableBy<int> && MultipliableBy<quint64> && MultipliableBy<Currency>);
static_assert(!MultipliableBy<double> && !MultipliableBy<float> && !MultipliableBy<bool>);
static_assert(DivisibleBy<int> && DivisibleBy<Currency> && !DivisibleBy<double>);

// ---------------------------------------------------------------------------
// Construction from integers

TEST(CurrencyFromInteger, IsExactAcrossIntegerTypes)
{
    EXPECT_EQ(Currency(5).raw(), 50000);
    EXPECT_EQ(Currency(-5).raw(), -50000);
    EXPECT_EQ(Currency(std::int8_t{-128}).raw(), -1280000);
    EXPECT_EQ(Currency(std::uint16_t{65535}).raw(), 655350000);
    EXPECT_EQ(Currency(qint64{922337203685477}).raw(), 9223372036854770000);
    EXPECT_EQ(Currency(qint64{-922337203685477}).raw(), -9223372036854770000);
}

TEST(CurrencyFromInteger, OutOfRangeIsReportedNotWrapped)
{
    EXPECT_FALSE(Currency::fromInteger(qint64{922337203685478}).has_value());
    EXPECT_FALSE(Currency::fromInteger(qint64{-922337203685478}).has_value());
    EXPECT_FALSE(Currency::fromInteger(std::numeric_limits<quint64>::max()).has_value());
    EXPECT_FALSE(Currency::fromInteger(std::numeric_limits<qint64>::min()).has_value());
    EXPECT_THROW((void)Currency(qint64{922337203685478}), CurrencyOverflow);
    EXPECT_THROW((void)Currency(std::numeric_limits<quint64>::max()), CurrencyOverflow);
}

// ---------------------------------------------------------------------------
// Construction from double

struct DoubleCase
{
    double value;
    std::optional<qint64> raw;
};

void PrintTo(const DoubleCase &c, std::ostream *os)
{
    *os << std::hexfloat << c.value << std::defaultfloat << " (" << c.value << ')';
}

class CurrencyFromDouble : public testing::TestWithParam<DoubleCase>
{
};

TEST_P(CurrencyFromDouble, RoundsTheWrittenDecimalHalfToEven)
{
    const DoubleCase &c = GetParam();
    const std::optional<Currency> result = Currency::fromDouble(c.value);
    ASSERT_EQ(result.has_value(), c.raw.has_value());
    if (c.raw) {
        EXPECT_EQ(result->raw(), *c.raw);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, CurrencyFromDouble,
    testing::Values(
        // Halves at the fifth place: each double lies on the "wrong" side of the
        // half in binary, so rounding the binary expansion would fail every one.
        DoubleCase{0.00005, 0}, DoubleCase{0.00015, 2}, DoubleCase{0.00025, 2}, DoubleCase{0.00035, 4},
        DoubleCase{-0.00005, 0}, DoubleCase{-0.00015, -2}, DoubleCase{-0.00025, -2},
        DoubleCase{1.00005, 10000}, DoubleCase{1.00015, 10002},
        DoubleCase{2.675, 26750}, DoubleCase{0.1, 1000}, DoubleCase{0.1 + 0.2, 3000},
        DoubleCase{1234.5678, 12345678}, DoubleCase{-1234.5678, -12345678},
        DoubleCase{0.000049999, 0}, DoubleCase{0.000050001, 1},
        DoubleCase{0.0, 0}, DoubleCase{-0.0, 0}, DoubleCase{1e-300, 0}, DoubleCase{5e-324, 0},
        DoubleCase{123456789012.3456, 1234567890123456},
        // Near the limits: doubles here are 0.125 apart.
        DoubleCase{922337203685477.5, 9223372036854775000}, DoubleCase{-922337203685477.5, -9223372036854775000},
        DoubleCase{922337203685477.625, std::nullopt}, DoubleCase{-922337203685477.625, std::nullopt},
        DoubleCase{1e15, std::nullopt}, DoubleCase{-1e300, std::nullopt},
        DoubleCase{std::numeric_limits<double>::max(), std::nullopt},
        DoubleCase{std::numeric_limits<double>::infinity(), std::nullopt},
        DoubleCase{-std::numeric_limits<double>::infinity(), std::nullopt},
        DoubleCase{std::numeric_limits<double>::quiet_NaN(), std::nullopt}));

TEST(CurrencyFromDoubleThrowing, ThrowsWhereTheOptionalFormIsEmpty)
{
    EXPECT_EQ(Currency(2.675).raw(), 26750);
    EXPECT_THROW((void)Currency(std::nan("")), CurrencyOverflow);
    EXPECT_THROW((void)Currency(1e16), CurrencyOverflow);
}

// ---------------------------------------------------------------------------
// Construction from text

struct TextCase
{
    const char16_t *text;
    std::optional<qint64> raw;
    char16_t decimalPoint = u'.';
};

void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << '"' << QString::fromUtf16(c.text).toStdString() << "\" with '"
        << QString(QChar(c.decimalPoint)).toStdString() << '\'';
}

class CurrencyFromString : public testing::TestWithParam<TextCase>
{
};

TEST_P(CurrencyFromString, ParsesExactlyOrReportsFailure)
{
    const TextCase &c = GetParam();
    const std::optional<Currency> result = Currency::fromString(c.text, c.decimalPoint);
    ASSERT_EQ(result.has_value(), c.raw.has_value());
    if (c.raw) {
        EXPECT_EQ(result->raw(), *c.raw);
    }
}

INSTANTIATE_TEST_SUITE_P(
    WellFormed, CurrencyFromString,
    testing::Values(
        TextCase{u"1234.5678", 12345678}, TextCase{u"-0.5", -5000}, TextCase{u"+3", 30000},
        TextCase{u" 12.3 ", 123000}, TextCase{u"\t7\n", 70000}, TextCase{u"0", 0}, TextCase{u"-0", 0},
        TextCase{u".5", 5000}, TextCase{u"5.", 50000}, TextCase{u"-.0001", -1},
        TextCase{u"000000000000000000000000012.5", 125000},
        TextCase{u"12.50000000000000000000000000", 125000}));

INSTANTIATE_TEST_SUITE_P(
    HalvesAtTheFifthPlace, CurrencyFromString,
    testing::Values(
        TextCase{u"0.00005", 0}, TextCase{u"0.00015", 2}, TextCase{u"0.00025", 2}, TextCase{u"0.00035", 4},
        TextCase{u"-0.00005", 0}, TextCase{u"-0.00015", -2}, TextCase{u"-0.00025", -2},
        TextCase{u"1.99995", 20000}, TextCase{u"0.000050", 0},
        // A digit far beyond the half decides: no trip through double may lose it.
        TextCase{u"0.0000500000000000000000001", 1}, TextCase{u"0.0000499999999999999999999", 0},
        TextCase{u"-0.0000500000000000000000001", -1}, TextCase{u"0.000001", 0}));

INSTANTIATE_TEST_SUITE_P(
    Limits, CurrencyFromString,
    testing::Values(
        TextCase{u"922337203685477.5807", kMaxRaw}, TextCase{u"-922337203685477.5808", kMinRaw},
        TextCase{u"922337203685477.58074999", kMaxRaw},
        // .58085 is a half whose even neighbour is .5808, so it stays in range.
        TextCase{u"-922337203685477.58085", kMinRaw},
        TextCase{u"922337203685477.5808", std::nullopt}, TextCase{u"-922337203685477.5809", std::nullopt},
        TextCase{u"922337203685477.58075", std::nullopt}, TextCase{u"922337203685478", std::nullopt},
        TextCase{u"99999999999999999999999999999999", std::nullopt},
        TextCase{u"-99999999999999999999999999999999.5", std::nullopt}));

INSTANTIATE_TEST_SUITE_P(
    Malformed, CurrencyFromString,
    testing::Values(
        TextCase{u"", std::nullopt}, TextCase{u"   ", std::nullopt}, TextCase{u"-", std::nullopt},
        TextCase{u"+", std::nullopt}, TextCase{u".", std::nullopt}, TextCase{u"-.", std::nullopt},
        TextCase{u"1.2.3", std::nullopt}, TextCase{u"1e5", std::nullopt}, TextCase{u"12a", std::nullopt},
        TextCase{u"a12", std::nullopt}, TextCase{u"--1", std::nullopt}, TextCase{u"+-1", std::nullopt},
        TextCase{u"- 1", std::nullopt}, TextCase{u"1 000", std::nullopt}, TextCase{u"1,000.00", std::nullopt},
        TextCase{u"0x10", std::nullopt}, TextCase{u"nan", std::nullopt}, TextCase{u"inf", std::nullopt},
        TextCase{u"\u0661\u0662", std::nullopt}, // Arabic-Indic digits are not accepted
        TextCase{u"\uff11", std::nullopt}));      // nor are full-width ones

INSTANTIATE_TEST_SUITE_P(
    CommaDecimalPoint, CurrencyFromString,
    testing::Values(
        TextCase{u"1234,5678", 12345678, u','}, TextCase{u"-0,5", -5000, u','}, TextCase{u" 12,3 ", 123000, u','},
        TextCase{u"0,00015", 2, u','}, TextCase{u"0,00025", 2, u','}, TextCase{u"-922337203685477,5808", kMinRaw, u','},
        TextCase{u"7", 70000, u','}, TextCase{u"1.5", std::nullopt, u','}, TextCase{u"1,2,3", std::nullopt, u','},
        TextCase{u"1.000,50", std::nullopt, u','}));

TEST(CurrencyParse, ThrowsDistinctErrorsForBadTextAndOverflow)
{
    EXPECT_EQ(Currency::parse(u"12,5", u','), Currency(12) + raw(5000));
    EXPECT_THROW((void)Currency::parse(u"12x"), std::invalid_argument);
    EXPECT_THROW((void)Currency::parse(u""), std::invalid_argument);
    EXPECT_THROW((void)Currency::parse(u"922337203685477.5808"), CurrencyOverflow);
}

// ---------------------------------------------------------------------------
// Arithmetic at the limits

class CurrencyLimits : public testing::Test
{
protected:
    const Currency max = Currency::max();
    const Currency min = Currency::min();
    const Currency tick = raw(1);
};

TEST_F(CurrencyLimits, AddAndSubtractReachTheLimitsWithoutOverflow)
{
    EXPECT_EQ(max + min, raw(-1));
    EXPECT_EQ((max - tick) + tick, max);
    EXPECT_EQ((min + tick) - tick, min);
    EXPECT_EQ(-max, min + tick);
    EXPECT_EQ(max - max, Currency());
    EXPECT_EQ(min - min, Currency());
}

TEST_F(CurrencyLimits, AdditionAndSubtractionOverflowIsReported)
{
    EXPECT_THROW(max + tick, CurrencyOverflow);
    EXPECT_THROW(min - tick, CurrencyOverflow);
    EXPECT_THROW(min + (-tick), CurrencyOverflow);
    EXPECT_THROW(max - min, CurrencyOverflow);
    EXPECT_THROW(-min, CurrencyOverflow);
    EXPECT_FALSE(Currency::checkedAdd(max, tick));
    EXPECT_FALSE(Currency::checkedSub(min, tick));
    EXPECT_FALSE(Currency::checkedNeg(min));
    EXPECT_EQ(Currency::checkedNeg(max), min + tick);
}

TEST_F(CurrencyLimits, MultiplicationOverflowIsReported)
{
    EXPECT_THROW(max * 2, CurrencyOverflow);
    EXPECT_THROW(2 * min, CurrencyOverflow);
    EXPECT_THROW(min * -1, CurrencyOverflow);
    EXPECT_THROW(max * Currency(2), CurrencyOverflow);
    EXPECT_THROW(Currency(1000000000) * Currency(1000000), CurrencyOverflow);
    EXPECT_THROW(tick * std::numeric_limits<quint64>::max(), CurrencyOverflow);
    EXPECT_FALSE(Currency::checkedMul(max, Currency(2)));
    EXPECT_FALSE(Currency::checkedMul(min, -1));
    // The intermediate product exceeds 64 bits but the result does not.
    EXPECT_EQ(max * Currency(1), max);
    EXPECT_EQ(min * Currency(1), min);
    EXPECT_EQ(max * Currency(-1), min + tick);
    EXPECT_EQ(Currency(-1) * max, -max);
}

TEST_F(CurrencyLimits, DivisionOverflowIsReported)
{
    EXPECT_THROW(min / -1, CurrencyOverflow);
    EXPECT_THROW(min / Currency(-1), CurrencyOverflow);
    EXPECT_THROW(max / raw(5000), CurrencyOverflow);
    EXPECT_FALSE(Currency::checkedDiv(min, -1));
    EXPECT_EQ(max / max, Currency(1));
    EXPECT_EQ(min / max, Currency(-1));
    EXPECT_EQ(max / -1, min + tick);
}

TEST_F(CurrencyLimits, CompoundAssignmentLeavesTheValueUnchangedOnOverflow)
{
    Currency c = max;
    EXPECT_THROW(c += tick, CurrencyOverflow);
    EXPECT_EQ(c, max);
    EXPECT_THROW(c *= 2, CurrencyOverflow);
    EXPECT_EQ(c, max);
    EXPECT_THROW(c /= 0, CurrencyDivideByZero);
    EXPECT_EQ(c, max);
    c = min;
    EXPECT_THROW(c -= tick, CurrencyOverflow);
    EXPECT_THROW(c /= Currency(-1), CurrencyOverflow);
    EXPECT_EQ(c, min);
}

// ---------------------------------------------------------------------------
// Products and quotients that round

struct BinaryCase
{
    qint64 a;
    qint64 b;
    qint64 expected;
};

void PrintTo(const BinaryCase &c, std::ostream *os)
{
    *os << raw(c.a).toString().toStdString() << " and " << raw(c.b).toString().toStdString();
}

class CurrencyMultiply : public testing::TestWithParam<BinaryCase>
{
};

TEST_P(CurrencyMultiply, RoundsHalfToEvenExactly)
{
    const BinaryCase &c = GetParam();
    EXPECT_EQ((raw(c.a) * raw(c.b)).raw(), c.expected);
    EXPECT_EQ((raw(c.b) * raw(c.a)).raw(), c.expected);
    Currency compound = raw(c.a);
    compound *= raw(c.b);
    EXPECT_EQ(compound.raw(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Products, CurrencyMultiply,
    testing::Values(
        BinaryCase{1, 5000, 0},   // 0.0001 * 0.5 = 0.00005
        BinaryCase{3, 5000, 2},   // 0.00015
        BinaryCase{5, 5000, 2},   // 0.00025
        BinaryCase{7, 5000, 4},   // 0.00035
        BinaryCase{-1, 5000, 0}, BinaryCase{-3, 5000, -2}, BinaryCase{-3, -5000, 2},
        BinaryCase{3, 5001, 2},   // just over the half
        BinaryCase{12345678, 1, 1235},                    // 1234.5678 * 0.0001
        BinaryCase{12345678, 10000, 12345678},
        BinaryCase{25000000, 2, 5000},                    // 2500 * 0.0002
        BinaryCase{15000000000000, 15000000, 22500000000000000}, // 1.5e9 * 1500
        BinaryCase{11111111111, 99999999, 111111109998889})); // 1111111.1111 * 9999.9999 = 11111110999.88888889

class CurrencyDivide : public testing::TestWithParam<BinaryCase>
{
};

TEST_P(CurrencyDivide, RoundsHalfToEvenExactly)
{
    const BinaryCase &c = GetParam();
    EXPECT_EQ((raw(c.a) / raw(c.b)).raw(), c.expected);
    Currency compound = raw(c.a);
    compound /= raw(c.b);
    EXPECT_EQ(compound.raw(), c.expected);
    EXPECT_EQ(Currency::checkedDiv(raw(c.a), raw(c.b)), raw(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Quotients, CurrencyDivide,
    testing::Values(
        BinaryCase{100000, 30000, 33333},   // 10 / 3
        BinaryCase{20000, 30000, 6667},     // 2 / 3
        BinaryCase{-20000, 30000, -6667}, BinaryCase{20000, -30000, -6667}, BinaryCase{-20000, -30000, 6667},
        BinaryCase{10000, 80000, 1250},     // 1 / 8, exact
        BinaryCase{1, 20000, 0},            // 0.0001 / 2 = 0.00005
        BinaryCase{3, 20000, 2},            // 0.00015
        BinaryCase{5, 20000, 2},            // 0.00025
        BinaryCase{-3, 20000, -2},
        BinaryCase{10000, 1, 100000000},    // 1 / 0.0001
        BinaryCase{kMaxRaw, 30000, 3074457345618258602},
        BinaryCase{kMinRaw, kMaxRaw, -10000}));

struct IntegerCase
{
    qint64 a;
    int n;
    qint64 expected;
};

void PrintTo(const IntegerCase &c, std::ostream *os)
{
    *os << raw(c.a).toString().toStdString() << " and " << c.n;
}

class CurrencyDivideByInteger : public testing::TestWithParam<IntegerCase>
{
};

TEST_P(CurrencyDivideByInteger, RoundsHalfToEvenExactly)
{
    const IntegerCase &c = GetParam();
    EXPECT_EQ((raw(c.a) / c.n).raw(), c.expected);
    Currency compound = raw(c.a);
    compound /= c.n;
    EXPECT_EQ(compound.raw(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Quotients, CurrencyDivideByInteger,
    testing::Values(
        IntegerCase{100000, 3, 33333}, IntegerCase{20000, 3, 6667}, IntegerCase{-20000, 3, -6667},
        IntegerCase{20000, -3, -6667}, IntegerCase{1, 2, 0}, IntegerCase{3, 2, 2}, IntegerCase{5, 2, 2},
        IntegerCase{7, 2, 4}, IntegerCase{-5, 2, -2}, IntegerCase{12345678, 14, 881834},
        IntegerCase{kMinRaw, 2, kMinRaw / 2}, IntegerCase{kMaxRaw, 2, kMaxRaw / 2 + 1}));

TEST(CurrencyMultiplyByInteger, IsExactAndCommutative)
{
    EXPECT_EQ(raw(1) * 3, raw(3));
    EXPECT_EQ(3 * raw(1), raw(3));
    EXPECT_EQ(raw(12345678) * -14, raw(-172839492));
    EXPECT_EQ(Currency(1) * 922337203685477LL, Currency(922337203685477LL));
    Currency c = raw(-25);
    c *= std::uint8_t{4};
    EXPECT_EQ(c, raw(-100));
}

TEST(CurrencyDivideByZero, IsReportedByEveryDivision)
{
    EXPECT_THROW(Currency(1) / Currency(), CurrencyDivideByZero);
    EXPECT_THROW(Currency(1) / 0, CurrencyDivideByZero);
    EXPECT_THROW(Currency() / Currency(), CurrencyDivideByZero);
    EXPECT_THROW(Currency() / 0u, CurrencyDivideByZero);
    // One catch clause covers every failed operation.
    EXPECT_THROW(Currency(1) / Currency(), CurrencyOverflow);
    EXPECT_THROW(Currency(1) / 0, std::overflow_error);
    EXPECT_FALSE(Currency::checkedDiv(Currency(1), Currency()));
    EXPECT_FALSE(Currency::checkedDiv(Currency(1), 0));
}

// ---------------------------------------------------------------------------
// Comparison

TEST(CurrencyCompare, OrdersBySignedValue)
{
    std::vector<Currency> values{Currency::max(), raw(1), Currency(), raw(-1), Currency::min(), Currency(-1), Currency(1)};
    std::sort(values.begin(), values.end());
    const std::vector<Currency> expected{Currency::min(), Currency(-1), raw(-1), Currency(), raw(1), Currency(1), Currency::max()};
    EXPECT_EQ(values, expected);

    EXPECT_TRUE(Currency::min() < Currency::max());
    EXPECT_TRUE(raw(-1) <= Currency());
    EXPECT_TRUE(Currency(1) != raw(1));
    EXPECT_EQ(Currency(2) <=> raw(20000), std::strong_ordering::equal);
    EXPECT_EQ(raw(-2) <=> raw(-1), std::strong_ordering::less);
}

// ---------------------------------------------------------------------------
// Rounding helpers

struct RoundingCase
{
    qint64 value;
    int places;
    qint64 halfEven;
    qint64 halfAway;
    qint64 truncated;
};

void PrintTo(const RoundingCase &c, std::ostream *os)
{
    *os << raw(c.value).toString().toStdString() << " to " << c.places << " places";
}

class CurrencyRounding : public testing::TestWithParam<RoundingCase>
{
};

TEST_P(CurrencyRounding, EachModeRoundsToThePlaces)
{
    const RoundingCase &c = GetParam();
    EXPECT_EQ(raw(c.value).roundedTo(c.places).raw(), c.halfEven);
    EXPECT_EQ(raw(c.value).roundedHalfAwayFromZero(c.places).raw(), c.halfAway);
    EXPECT_EQ(raw(c.value).truncatedTo(c.places).raw(), c.truncated);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CurrencyRounding,
    testing::Values(
        RoundingCase{25000, 0, 20000, 30000, 20000}, RoundingCase{35000, 0, 40000, 40000, 30000},
        RoundingCase{-25000, 0, -20000, -30000, -20000}, RoundingCase{-35000, 0, -40000, -40000, -30000},
        RoundingCase{24999, 0, 20000, 20000, 20000}, RoundingCase{25001, 0, 30000, 30000, 20000},
        RoundingCase{-25001, 0, -30000, -30000, -20000},
        RoundingCase{26750, 2, 26800, 26800, 26700}, RoundingCase{26650, 2, 26600, 26700, 26600},
        RoundingCase{-26650, 2, -26600, -26700, -26600}, RoundingCase{26749, 2, 26700, 26700, 26700},
        RoundingCase{12345, 3, 12340, 12350, 12340}, RoundingCase{12355, 3, 12360, 12360, 12350},
        RoundingCase{12345, 1, 12000, 12000, 12000}, RoundingCase{15000, 1, 15000, 15000, 15000},
        RoundingCase{-50, 2, 0, -100, 0}, RoundingCase{-1, 0, 0, 0, 0},
        RoundingCase{12345, 4, 12345, 12345, 12345}, RoundingCase{kMaxRaw, 4, kMaxRaw, kMaxRaw, kMaxRaw}));

TEST_F(CurrencyLimits, RoundingThatLeavesTheRangeIsReported)
{
    EXPECT_THROW((void)max.roundedTo(0), CurrencyOverflow);
    EXPECT_THROW((void)max.roundedHalfAwayFromZero(3), CurrencyOverflow);
    EXPECT_THROW((void)min.roundedTo(3), CurrencyOverflow);
    EXPECT_THROW((void)min.roundedTo(0), CurrencyOverflow);
    EXPECT_EQ(max.truncatedTo(0).raw(), 9223372036854770000);
    EXPECT_EQ(min.truncatedTo(2).raw(), -9223372036854775800);
    EXPECT_EQ(max.roundedTo(2).raw(), 9223372036854775800);
}

TEST(CurrencyRoundingPlaces, OutsideZeroToFourIsRejected)
{
    EXPECT_THROW((void)Currency(1).roundedTo(-1), std::out_of_range);
    EXPECT_THROW((void)Currency(1).roundedHalfAwayFromZero(5), std::out_of_range);
    EXPECT_THROW((void)Currency(1).truncatedTo(5), std::out_of_range);
    EXPECT_THROW((void)Currency(1).toString(5), std::out_of_range);
}

// ---------------------------------------------------------------------------
// Conversions out

TEST(CurrencyToInteger, RoundsHalfToEvenLikeCLng)
{
    const struct
    {
        qint64 value;
        qint64 expected;
    } cases[] = {
        {25000, 2}, {35000, 4}, {-25000, -2}, {-35000, -4}, {25001, 3}, {24999, 2}, {5000, 0}, {-5000, 0},
        {kMaxRaw, 922337203685478}, {kMinRaw, -922337203685478},
    };
    for (const auto &c : cases)
        EXPECT_EQ(raw(c.value).toInteger(), c.expected) << "raw " << c.value;
}

TEST(CurrencyToDouble, GivesTheNearestDoubleForOrdinaryAmounts)
{
    EXPECT_EQ(raw(12345678).toDouble(), 1234.5678);
    EXPECT_EQ(raw(-1).toDouble(), -0.0001);
    EXPECT_EQ(raw(26750).toDouble(), 2.675);
    EXPECT_EQ(Currency().toDouble(), 0.0);
}

// ---------------------------------------------------------------------------
// Text out

struct FormatCase
{
    qint64 value;
    int places;
    const char16_t *expected;
    char16_t decimalPoint = u'.';
};

void PrintTo(const FormatCase &c, std::ostream *os)
{
    *os << "raw " << c.value << " at " << c.places << " places";
}

class CurrencyToString : public testing::TestWithParam<FormatCase>
{
};

TEST_P(CurrencyToString, PrintsExactlyThePlacesRoundedHalfToEven)
{
    const FormatCase &c = GetParam();
    EXPECT_EQ(raw(c.value).toString(c.places, c.decimalPoint), QString::fromUtf16(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Positive, CurrencyToString,
    testing::Values(
        FormatCase{12345678, 0, u"1235"}, FormatCase{12345678, 1, u"1234.6"}, FormatCase{12345678, 2, u"1234.57"},
        FormatCase{12345678, 3, u"1234.568"}, FormatCase{12345678, 4, u"1234.5678"},
        FormatCase{50, 2, u"0.00"}, FormatCase{150, 2, u"0.02"}, FormatCase{250, 2, u"0.02"},
        FormatCase{26750, 2, u"2.68"}, FormatCase{25000, 0, u"2"}, FormatCase{35000, 0, u"4"},
        FormatCase{1, 4, u"0.0001"}, FormatCase{1000000, 2, u"100.00"}, FormatCase{99995, 3, u"10.000"}));

INSTANTIATE_TEST_SUITE_P(
    Negative, CurrencyToString,
    testing::Values(
        FormatCase{-12345678, 0, u"-1235"}, FormatCase{-12345678, 1, u"-1234.6"},
        FormatCase{-12345678, 2, u"-1234.57"}, FormatCase{-12345678, 3, u"-1234.568"},
        FormatCase{-12345678, 4, u"-1234.5678"}, FormatCase{-5000, 0, u"0"}, FormatCase{-5001, 0, u"-1"},
        FormatCase{-1, 4, u"-0.0001"}, FormatCase{-10, 3, u"-0.001"},
        FormatCase{-150, 2, u"-0.02"}, FormatCase{-5100, 0, u"-1"}));

INSTANTIATE_TEST_SUITE_P(
    ZeroHasNoSign, CurrencyToString,
    testing::Values(
        FormatCase{0, 0, u"0"}, FormatCase{0, 1, u"0.0"}, FormatCase{0, 2, u"0.00"}, FormatCase{0, 3, u"0.000"},
        FormatCase{0, 4, u"0.0000"}, FormatCase{-1, 0, u"0"}, FormatCase{-1, 1, u"0.0"}, FormatCase{-1, 2, u"0.00"},
        FormatCase{-1, 3, u"0.000"}, FormatCase{-50, 2, u"0.00"}, FormatCase{-4999, 0, u"0"}));

INSTANTIATE_TEST_SUITE_P(
    Limits, CurrencyToString,
    testing::Values(
        FormatCase{kMaxRaw, 4, u"922337203685477.5807"}, FormatCase{kMinRaw, 4, u"-922337203685477.5808"},
        // Rounding at the limits goes one unit past the range yet must still print.
        FormatCase{kMaxRaw, 0, u"922337203685478"}, FormatCase{kMinRaw, 0, u"-922337203685478"},
        FormatCase{kMinRaw, 3, u"-922337203685477.581"}, FormatCase{kMaxRaw, 2, u"922337203685477.58"}));

INSTANTIATE_TEST_SUITE_P(
    CommaDecimalPoint, CurrencyToString,
    testing::Values(
        FormatCase{125000, 2, u"12,50", u','}, FormatCase{-12345678, 4, u"-1234,5678", u','},
        FormatCase{125000, 0, u"12", u','},
        FormatCase{0, 2, u"0,00", u','}));

TEST(CurrencyToString, DefaultsToFourPlacesAndAPoint)
{
    EXPECT_EQ(raw(125000).toString(), u"12.5000");
    EXPECT_EQ(Currency().toString(), u"0.0000");
}

TEST(CurrencyToMinimalString, DropsOnlyTrailingFractionZeros)
{
    const struct
    {
        qint64 value;
        const char16_t *expected;
        char16_t decimalPoint;
    } cases[] = {
        {125000, u"12.5", u'.'}, {30000, u"3", u'.'}, {-1, u"-0.0001", u'.'}, {0, u"0", u'.'},
        {1000000, u"100", u'.'}, {100100, u"10.01", u'.'}, {-125000, u"-12,5", u','}, {12345678, u"1234.5678", u'.'},
        {kMinRaw, u"-922337203685477.5808", u'.'}, {-9223372036854770000, u"-922337203685477", u'.'},
    };
    for (const auto &c : cases)
        EXPECT_EQ(raw(c.value).toMinimalString(QChar(c.decimalPoint)), QString::fromUtf16(c.expected)) << "raw " << c.value;
}

TEST(CurrencyTextRoundTrip, ParsingWhatWasPrintedGivesTheSameValue)
{
    const qint64 values[] = {0, 1, -1, 9999, -10000, 12345678, -987654321, 10000000000, kMaxRaw, kMinRaw, kMinRaw + 1};
    for (qint64 v : values) {
        const Currency c = raw(v);
        EXPECT_EQ(Currency::fromString(c.toString()), c) << v;
        EXPECT_EQ(Currency::fromString(c.toMinimalString()), c) << v;
        EXPECT_EQ(Currency::fromString(c.toString(4, u','), u','), c) << v;
    }
}

// ---------------------------------------------------------------------------
// Use in Qt and standard containers

TEST(CurrencyInterop, TravelsInQVariant)
{
    const Currency amount = raw(-12345678);
    const QVariant v = QVariant::fromValue(amount);
    EXPECT_EQ(v.metaType(), QMetaType::fromType<Currency>());
    ASSERT_TRUE(v.canConvert<Currency>());
    EXPECT_EQ(v.value<Currency>(), amount);
    EXPECT_EQ(v, QVariant::fromValue(raw(-12345678)));
    EXPECT_NE(v, QVariant::fromValue(raw(12345678)));
}

TEST(CurrencyInterop, HashesByValue)
{
    EXPECT_EQ(std::hash<Currency>{}(Currency(5)), std::hash<Currency>{}(raw(50000)));
    std::unordered_set<Currency> set{Currency(1), raw(10000), raw(1), Currency::min()};
    EXPECT_EQ(set.size(), 3u);
    QSet<Currency> qset{Currency(1), raw(10000), raw(-1)};
    EXPECT_EQ(qset.size(), 2);
    EXPECT_TRUE(qset.contains(raw(-1)));
}

} // namespace
