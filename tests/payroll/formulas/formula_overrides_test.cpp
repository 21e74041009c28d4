#include "payroll/formulas/formula_overrides.h"
#include "support/prompt_recorder.h"
#include "support/regional_values.h"

#include <gtest/gtest.h>

namespace {

Currency money(const char* text) { return Currency::parse(QString::fromLatin1(text)); }

class FormulaOverridesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gSession() = SessionValues();
        testsupport::usePortugueseRegionalValues();
    }
    void TearDown() override { gSession() = SessionValues(); }
    testsupport::PromptRecorder prompt;
};

TEST_F(FormulaOverridesTest, EntriesGiveFlagsAndValuesPerInput)
{
    QString erro;
    const std::optional<OverrideList> list =
        ParseFormulaOverrides(QStringLiteral(" R3:1112,300X ; R6 : 2101.234;;"), &erro);
    ASSERT_TRUE(list) << erro.toStdString();
    ASSERT_EQ(list->Entradas.size(), 2);

    const FormulaOverrides* r3 = list->entrada(QStringLiteral(" R3 "));
    ASSERT_NE(r3, nullptr);
    EXPECT_EQ(r3->Texto, QStringLiteral("1112,300X"));
    const InputOverride* one = r3->item(1);
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(one->Visible);
    EXPECT_TRUE(one->Enabled);
    EXPECT_EQ(one->Valor, money("2"));
    const InputOverride* three = r3->item(3);
    ASSERT_NE(three, nullptr);
    EXPECT_FALSE(three->Visible);
    EXPECT_FALSE(three->Enabled);
    EXPECT_FALSE(three->Valor.has_value());
    EXPECT_EQ(r3->item(2), nullptr);

    // Thousands marks of the workstation.
    const FormulaOverrides* r6 = list->entrada(QStringLiteral("R6"));
    ASSERT_NE(r6, nullptr);
    EXPECT_EQ(r6->item(2)->Valor, money("1234"));
    EXPECT_TRUE(r6->item(2)->Visible);
    EXPECT_FALSE(r6->item(2)->Enabled);

    // Codes compare with case.
    EXPECT_EQ(list->entrada(QStringLiteral("r3")), nullptr);
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_F(FormulaOverridesTest, BlankTextHasNoOverrides)
{
    for (const char* text : {"", "  ", ";", "R3:"}) {
        QString erro;
        const std::optional<OverrideList> list = ParseFormulaOverrides(QLatin1String(text), &erro);
        ASSERT_TRUE(list) << text;
        const FormulaOverrides* r3 = list->entrada(QStringLiteral("R3"));
        EXPECT_TRUE(!r3 || r3->Itens.isEmpty()) << text;
    }
}

TEST_F(FormulaOverridesTest, BadTextIsRefusedNamingTheEntryOrItem)
{
    struct Case {
        const char* text;
        const char* named;
    };
    const Case cases[] = {
        {"R3", "\"R3\""},                  // no colon
        {"R3:11", "\"11\""},               // too short
        {"R3:1112,5", "\"5\""},            // too short, after a good item
        {"R3:1a12", "\"1a12\""},           // flag not a digit
        {"R3:a112", "\"a112\""},           // input not a digit
        {"R3:0112", "\"0112\""},           // no input 0
        {"R3:1112a", "\"1112a\""},         // amount not a number
        {"R3:111 2", "\"111 2\""},         // blank inside the amount
        {"R3:1112;R4:1,5", "\"R4:1,5\""},  // a later entry
        {"R3:1112,5", "\"R3:1112,5\""},    // a decimal comma splits the item
    };
    for (const Case& c : cases) {
        QString erro;
        EXPECT_FALSE(ParseFormulaOverrides(QLatin1String(c.text), &erro)) << c.text;
        EXPECT_TRUE(erro.contains(QLatin1String(c.named))) << c.text << ": " << erro.toStdString();
    }
}

TEST_F(FormulaOverridesTest, FlagDigitOtherThanZeroOrOneWarnsAndReadsFalse)
{
    QString erro;
    const std::optional<OverrideList> list = ParseFormulaOverrides(QStringLiteral("R3:1215"), &erro);
    ASSERT_TRUE(list);
    const InputOverride* one = list->entrada(QStringLiteral("R3"))->item(1);
    EXPECT_FALSE(one->Visible);
    EXPECT_TRUE(one->Enabled);
    EXPECT_EQ(one->Valor, money("5"));
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Esta Função só deve ser utilizada com valores de 1 e 0")});
}

TEST_F(FormulaOverridesTest, ExclusionsAreTrimmedCodes)
{
    EXPECT_EQ(ParseExcludedFormulas(QStringLiteral("R3, R4 ,,")), (QStringList{QStringLiteral("R3"), QStringLiteral("R4")}));
    EXPECT_TRUE(ParseExcludedFormulas(QString()).isEmpty());
}

}  // namespace
