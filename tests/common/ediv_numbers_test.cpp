#include "common/ediv.h"
#include "common/session/session_values.h"

#include <gtest/gtest.h>

namespace {

Currency c(const char* text) { return Currency::parse(QString::fromLatin1(text)); }

// Portuguese workstation: "," decimal mark, "." thousands, groups of three.
class RegionalNumbers : public ::testing::Test {
protected:
    void SetUp() override
    {
        gSession() = SessionValues();
        gSession().SepDecimal = QStringLiteral(",");
        gSession().SepMilhares = QStringLiteral(".");
        gSession().GrupoDigitos = QStringLiteral("3;0");
    }
    void TearDown() override { gSession() = SessionValues(); }
};

TEST_F(RegionalNumbers, FDNumWritesAmountsAsTheUserReadsThem)
{
    struct Case {
        const char* amount;
        int places;
        const char* text;
    };
    const Case cases[] = {
        {"1234567.891", 2, "1.234.567,89"}, {"-1234.5", 2, "-1.234,50"}, {"0", 2, "0,00"},
        {"0", 0, "0"},                      {"-0.001", 2, "-0,00"},      {"2.345", 2, "2,35"},
        {"-2.345", 2, "-2,35"},             {"9.995", 2, "10,00"},       {"999.5", 0, "1.000"},
        {"123456", 0, "123.456"},           {"2.5", 7, "2,5000"},        {"2.5", -1, "3"},
        {"-922337203685477.5808", 4, "-922.337.203.685.477,5808"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(gEDiv().FDNum(c(k.amount), qint16(k.places)), QString::fromUtf8(k.text)) << k.amount;
}

TEST_F(RegionalNumbers, FDNumSeparatorArguments)
{
    EDiv& e = gEDiv();
    EXPECT_EQ(e.FDNum(c("1234.5"), 2, 0, 0, QStringLiteral("SSM"), QStringLiteral(".")), QStringLiteral("1234.50"));
    EXPECT_EQ(e.FDNum(c("1234.5"), 2, 0, 0, QStringLiteral("SSM"), QString()), QStringLiteral("1234,50"));

    QString mil = QStringLiteral("SSM");
    QString dec;
    e.FDNum(c("1"), 2, 0, 0, mil, dec);
    EXPECT_EQ(dec, QStringLiteral(","));
    EXPECT_TRUE(mil.isEmpty());

    gSession().GrupoDigitos = QStringLiteral("0");
    EXPECT_EQ(e.FDNum(c("1234567.5"), 1), QStringLiteral("1234567,5"));

    // Nothing regional yet: a point and commas.
    gSession() = SessionValues();
    gSession().GrupoDigitos = QStringLiteral("3");
    EXPECT_EQ(e.FDNum(c("1234567.5"), 2), QStringLiteral("1,234,567.50"));
}

TEST_F(RegionalNumbers, OldFDNumUsesTheRegionalSeparatorsAlways)
{
    EDiv& e = gEDiv();
    QString mil = QStringLiteral("x");
    QString dec = QStringLiteral("y");
    EXPECT_EQ(e.OldFDNum(QVariant::fromValue(c("-2.345")), 2, 1, 3, mil, dec), QStringLiteral("-2,35"));
    EXPECT_EQ(mil, QStringLiteral("."));
    EXPECT_EQ(dec, QStringLiteral(","));
    EXPECT_EQ(e.OldFDNum(1234567.125, 5), QStringLiteral("1.234.567,12500"));
    EXPECT_EQ(e.OldFDNum(QStringLiteral("12.5"), 0), QStringLiteral("13"));
    EXPECT_EQ(e.OldFDNum(QStringLiteral("123456789012345"), 2, 1), QStringLiteral("123.456.789.012.34"));
    EXPECT_EQ(e.OldFDNum(QStringLiteral("abc"), 2), QString());
    EXPECT_EQ(e.OldFDNum(nullValue(), 2), QString());
}

TEST_F(RegionalNumbers, NumToVBNumGivesThePlainForm)
{
    EDiv& e = gEDiv();
    EXPECT_EQ(e.NumToVBNum(QStringLiteral("-1.234,50"), 2), QStringLiteral("-1234.50"));
    EXPECT_EQ(e.NumToVBNum(QStringLiteral("1234"), 2), QStringLiteral("1234.00"));
    EXPECT_EQ(e.NumToVBNum(QStringLiteral("1234"), 0), QStringLiteral("1234."));
}

TEST_F(RegionalNumbers, StrToCurrReadsAnyPairOfSeparators)
{
    struct Case {
        const char* text;
        const char* mil;
        const char* dec;
        const char* amount;
    };
    const Case cases[] = {
        {"1.234,56", "", "", "1234.56"},  {"1,234.56", ",", ".", "1234.56"}, {"12a3", "", "", "12"},
        {"", "", "", "0"},                {"-3,5", "", "", "-3.5"},          {"12.5", ".", ".", "125"},
        {"1 234,5", "", "", "1234.5"},    {"abc", "", "", "0"},              {"0,00005", "", "", "0"},
        {"0,00015", "", "", "0.0002"},    {"+7", "", "", "7"},               {"1,2,3", "", "", "1.2"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(gEDiv().StrToCurr(QString::fromLatin1(k.text), QString::fromLatin1(k.mil), QString::fromLatin1(k.dec)),
                  c(k.amount))
            << k.text;

    QString mil;
    QString dec;
    bool ok = true;
    EXPECT_EQ(gEDiv().StrToCurr(QStringLiteral("1.000,5"), mil, dec, &ok), c("1000.5"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(mil, QStringLiteral("."));
    EXPECT_EQ(dec, QStringLiteral(","));

    gEDiv().StrToCurr(QStringLiteral("99999999999999999999"), QString(), QString(), &ok);
    EXPECT_FALSE(ok);
}

TEST_F(RegionalNumbers, StrToDblAndStrToSngReadTheSameWay)
{
    EXPECT_DOUBLE_EQ(gEDiv().StrToDbl(QStringLiteral("1.234,5")), 1234.5);
    EXPECT_FLOAT_EQ(gEDiv().StrToSng(QStringLiteral("-0,25")), -0.25f);
    EXPECT_DOUBLE_EQ(gEDiv().StrToDbl(QStringLiteral("7,")), 7.0);
    bool ok = true;
    gEDiv().StrToSng(QStringLiteral("1") + QString(60, QLatin1Char('0')), QString(), QString(), &ok);
    EXPECT_FALSE(ok);
}

TEST(BitStrings, ConvertAndSwapHalves)
{
    EDiv& e = gEDiv();
    EXPECT_EQ(e.BinToDec(QStringLiteral("00000101")), 5);
    EXPECT_EQ(e.BinToDec(QStringLiteral("1x1")), 5);
    EXPECT_EQ(e.BinToDec(QString()), 0);
    bool ok = true;
    EXPECT_EQ(e.BinToDec(QStringLiteral("0111111111111111"), &ok), 32767);
    EXPECT_TRUE(ok);
    e.BinToDec(QStringLiteral("1000000000000000"), &ok);
    EXPECT_FALSE(ok);

    qint16 n = 5;
    EXPECT_EQ(e.DecToBin(n), QStringLiteral("00000101"));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(e.DecToBin(qint16(300)).size(), 9);
    qint16 negative = -3;
    EXPECT_EQ(e.DecToBin(negative), QStringLiteral("00000000"));
    EXPECT_EQ(negative, -3);

    EXPECT_EQ(e.InverteBin(QStringLiteral("00000000")), QStringLiteral("11111111"));
    EXPECT_EQ(e.InverteBin(QStringLiteral("00001111")), QStringLiteral("00001111"));
    EXPECT_EQ(e.InverteBin(QStringLiteral("0000000111")), QStringLiteral("11101111"));
}

}  // namespace
