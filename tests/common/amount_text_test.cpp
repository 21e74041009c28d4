#include "common/numbers/amount_text.h"
#include "common/session/session_values.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

Currency money(const char* text) { return Currency::parse(QString::fromLatin1(text)); }

class AmountText : public ::testing::Test {
protected:
    void SetUp() override
    {
        gSession() = SessionValues();
        gSession().SepDecimal = QStringLiteral(",");
        gSession().SepMilhares = QStringLiteral(".");
    }
    void TearDown() override { gSession() = SessionValues(); }
};

TEST_F(AmountText, ParseValorReadsTheWorkstationFormat)
{
    struct Case {
        const char* decimal;
        const char* thousands;
        QString text;
        const char* expected;
    };
    const Case cases[] = {
        {",", ".", QStringLiteral("1.234,56"), "1234.56"},
        {",", " ", QStringLiteral("1 234,5"), "1234.5"},
        {",", ".", QStringLiteral("12abc"), "12"},
        {",", ".", QStringLiteral("  12,5"), "12.5"},
        {",", ".", QString(), "0"},
        {",", " ", QStringLiteral("1.234.5"), "1.234"},
        {",", ".", QStringLiteral("-7,25"), "-7.25"},
        {".", ",", QStringLiteral("1,000.125"), "1000.125"},
    };
    for (const Case& c : cases) {
        gSession().SepDecimal = QString::fromLatin1(c.decimal);
        gSession().SepMilhares = QString::fromLatin1(c.thousands);
        EXPECT_EQ(ParseValor(c.text), money(c.expected)) << c.text.toStdString();
    }
}

TEST_F(AmountText, SqlFormRoundTripsThroughTheWorkstationFormat)
{
    EXPECT_EQ(ParseValorSQL(QStringLiteral("1234.5")), money("1234.5"));
    EXPECT_EQ(ParseValorSQL(QStringLiteral("-0.25")), money("-0.25"));
    EXPECT_THROW(ParseValorSQL(QString()), std::invalid_argument);
    EXPECT_THROW(ParseValorSQL(QStringLiteral("abc")), std::invalid_argument);

    EXPECT_EQ(FormatValorSQL(money("-1234.5")), QStringLiteral("-1234.5"));
    EXPECT_EQ(FormatValorSQL(money("7")), QStringLiteral("7"));
    EXPECT_EQ(FormatValorSQL(money("0")), QStringLiteral("0"));
    EXPECT_EQ(FormatValorSQL(money("0.5")), QStringLiteral("0.5"));
    EXPECT_EQ(FormatValorSQL(money("1000000.0001")), QStringLiteral("1000000.0001"));
}

}  // namespace
