#include "common/ediv.h"
#include "support/prompt_recorder.h"

#include <gtest/gtest.h>

namespace {

Currency c(const char* text) { return Currency::parse(QString::fromLatin1(text)); }

struct RoundCase {
    const char* amount;
    int places;
    int type;
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const RoundCase& rc)
{
    return os << rc.amount << " places " << rc.places << " type " << rc.type;
}

TEST(ArredondaVal, RoundsByTypeExactly)
{
    const RoundCase cases[] = {
        // normal: an exact half toward plus infinity
        {"2.345", 2, 1, "2.35"},
        {"2.3449", 2, 1, "2.34"},
        {"-2.345", 2, 1, "-2.34"},
        {"-2.3451", 2, 1, "-2.35"},
        {"0.005", 2, 1, "0.01"},
        {"9.995", 2, 1, "10.00"},
        {"2.5", 0, 1, "3"},
        {"3.5", 0, 1, "4"},
        {"-2.5", 0, 1, "-2"},
        {"-3.5", 0, 1, "-3"},
        {"2.5", 2, 1, "2.5"},
        {"2.3456", 2, 0, "2.3456"},
        {"2.3456", 2, -3, "2.35"},
        // steps
        {"14.49", 2, 2, "10"},
        {"15", 2, 2, "20"},
        {"14.995", 2, 2, "20"},
        {"4", 2, 2, "0"},
        {"250", 0, 3, "300"},
        {"600", 2, 4, "1000"},
        {"500", 2, 4, "1000"},
        {"499.99", 2, 4, "0"},
        // down
        {"2.349", 2, 5, "2.34"},
        {"2.99", 2, 14, "2"},
        {"1234.56", 2, 6, "1230"},
        {"1234", 2, 6, "1230"},
        {"45", 2, 8, "0"},
        {"2.349", 2, 16, "2.34"},
        // up
        {"2.341", 2, 9, "2.35"},
        {"2.391", 2, 9, "2.40"},
        {"9.991", 2, 9, "10.00"},
        {"2.34", 2, 9, "2.34"},
        {"2.5", 0, 9, "3"},
        {"120", 2, 10, "120"},
        {"120.01", 2, 10, "130"},
        {"119.99", 2, 10, "120"},
        {"0", 2, 10, "0"},
        // to the unit, whatever the places asked
        {"7.5", 0, 13, "8"}, {"7.5", 2, 14, "7"}, {"7.5", 4, 15, "8"},
        {"7.49", 2, 13, "7"}, {"7.49", 2, 14, "7"}, {"7.49", 2, 15, "8"},
        {"7", 4, 13, "7"}, {"7", 4, 14, "7"}, {"7", 4, 15, "7"},
    };
    for (const RoundCase& rc : cases)
        EXPECT_EQ(gEDiv().ArredondaVal(c(rc.amount), rc.places, rc.type), c(rc.expected)) << rc;
    for (int type = 0; type <= 16; ++type)
        EXPECT_EQ(gEDiv().ArredondaVal(Currency(), 2, type), Currency()) << type;
}

TEST(ArredondaVal, SurvivesTheEndsOfTheRange)
{
    // A result outside the range leaves the amount as it was.
    EXPECT_EQ(gEDiv().ArredondaVal(Currency::max(), 3, 1), Currency::max());
    EXPECT_EQ(gEDiv().ArredondaVal(Currency::max(), 2, 1), Currency::fromRaw(Currency::max().raw() - 7));
    EXPECT_EQ(gEDiv().ArredondaVal(Currency::min(), 2, 12), Currency::min());
}

TEST(ArredondaValDecimal, RoundsFloatingValuesOnTheirDecimalDigits)
{
    struct Case {
        double value;
        int places;
        int type;
        double expected;
    };
    const Case cases[] = {
        {0.125, 2, 1, 0.12},  {0.375, 2, 1, 0.38}, {2.5, 0, 1, 3},       {3.5, 0, 1, 4},
        {2.996, 2, 3, 3.00},  {2.991, 2, 2, 2.99}, {2.3456, 2, 4, 2.3456}, {1.5, 2, 1, 1.5},
        {2.1000001, 2, 3, 2.1}, {2.10001, 2, 3, 2.11}, {2.4, 0, 3, 3},     {2.9, 0, 2, 2},
        {2.999, 1, 7, 2.9},   {0.1 + 0.2, 2, 1, 0.3},
    };
    for (const Case& k : cases)
        EXPECT_DOUBLE_EQ(gEDiv().ArredondaValDecimal(k.value, k.places, k.type).toDouble(), k.expected)
            << k.value << " " << k.places << " " << k.type;
    EXPECT_TRUE(isEmptyValue(gEDiv().ArredondaValDecimal(emptyValue(), 2)));
    EXPECT_TRUE(isNullValue(gEDiv().ArredondaValDecimal(nullValue(), 2)));
}

TEST(OldArredondaVal, KeepsItsOwnNumbering)
{
    const RoundCase cases[] = {
        {"2.345", 2, 1, "2.34"}, {"2.355", 2, 1, "2.36"}, {"14.996", 2, 2, "20"}, {"149.996", 2, 3, "200"},
        {"2.349", 2, 5, "2.34"}, {"2.341", 2, 9, "2.35"}, {"2.349", 2, 13, "2.34"}, {"2.5", 0, 1, "3"},
        {"2.5", 0, 2, "2"},      {"2.1", 0, 3, "3"},      {"2.9", 0, 7, "2"},      {"2.5", 2, 9, "2.5"},
        {"2.345", 2, 0, "2.345"},
    };
    for (const RoundCase& rc : cases)
        EXPECT_EQ(gEDiv().OldArredondaVal(c(rc.amount), rc.places, rc.type), c(rc.expected)) << rc;
}

TEST(Arredonda, RoundsHalfAwayFromZeroAndRefusesBadPlaces)
{
    testsupport::PromptRecorder prompts;
    EDiv& e = gEDiv();
    EXPECT_EQ(e.Arredonda(c("2.345"), 2), c("2.35"));
    EXPECT_EQ(e.Arredonda(c("-2.345"), 2), c("-2.35"));
    qint16 comp = 0;
    EXPECT_EQ(e.Arredonda(c("1234567.5"), 0, comp), c("1234568"));
    EXPECT_EQ(comp, 12);
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(e.Arredonda(c("2.345"), 5), Currency());
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("O Número de casas Decimais tem que ser  entre (0 e 4)")});
}

TEST(ArredondaDez, MovesToTens)
{
    struct Case {
        const char* amount;
        int upDown;
        const char* expected;
    };
    const Case cases[] = {
        {"1237", 0, "1230"}, {"-1237", 0, "-1230"}, {"1234", 1, "1240"}, {"1230", 1, "1240"},
        {"1294", 1, "1300"}, {"-1234", 1, "-1240"}, {"1234.5", 0, "1230"}, {"1239.5", 0, "1240"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(gEDiv().ArredondaDez(c(k.amount), k.upDown), c(k.expected)) << k.amount;
}

}  // namespace
