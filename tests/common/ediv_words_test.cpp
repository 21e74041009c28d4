#include "common/numbers/currency_db.h"
#include "common/ediv.h"
#include "common/session/session_values.h"

#include <gtest/gtest.h>

namespace {

class WordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gSession() = SessionValues();
        gSession().CambNac = QStringLiteral("EUR");
        gSession().TabelaUnidades = {
            {QStringLiteral("ESC"), QStringLiteral("Esc"), QStringLiteral("Escudo"), QStringLiteral("Escudos"),
             QStringLiteral("Centavo"), QStringLiteral("Centavos")},
            {QStringLiteral("EUR"), QStringLiteral("€"), QStringLiteral("Euro"), QStringLiteral("Euros"),
             QStringLiteral("Cêntimo"), QStringLiteral("Cêntimos")},
        };
    }
    void TearDown() override { gSession() = SessionValues(); }

    static QString words(const char* amount, const QString& sexo = QStringLiteral("M"))
    {
        return gEDiv().Extenso(toVariant(Currency::parse(QString::fromUtf8(amount))), QString(), sexo);
    }
};

TEST_F(WordsTest, AmountsInWords)
{
    struct Case { const char* amount; const char* text; };
    const Case cases[] = {
        {"1", "Um Euro"},
        {"21", "Vinte e Um Euros"},
        {"15", "Quinze Euros"},
        {"10", "Dez Euros"},
        {"100", "Cem Euros"},
        {"101", "Cento e Um Euros"},
        {"115", "Cento e Quinze Euros"},
        {"200", "Duzentos Euros"},
        {"1000", "Mil  Euros"},
        {"1001", "Mil Um Euros"},
        {"1100", "Mil e Cem Euros"},
        {"1200", "Mil Duzentos Euros"},
        {"2000", "Dois Mil  Euros"},
        {"11000", "Onze Mil  Euros"},
        {"1000000", "Um Milhão De Euros"},
        {"2000000.01", "Dois Milhões De Euros e Um Cêntimo"},
        {"1500000", "Um Milhão Quinhentos Mil  Euros"},
        {"2001000", "Dois Milhões Mil  Euros"},
        {"21000000", "Vinte e Um Milhões De Euros"},
        {"123456789.12",
         "Cento e Vinte e Três Milhões Quatrocentos e Cinquenta e Seis Mil Setecentos e Oitenta e Nove Euros e Doze "
         "Cêntimos"},
        {"0.50", "Cinquenta Cêntimos"},
        {"0.01", "Um Cêntimo"},
        {"0.15", "Quinze Cêntimos"},
        {"1.50", "Um Euro e Cinquenta Cêntimos"},
        {"2.05", "Dois Euros e Cinco Cêntimos"},
        {"0", "Zero Euros"},
        {"999999999.99",
         "Novecentos e Noventa e Nove Milhões Novecentos e Noventa e Nove Mil Novecentos e Noventa e Nove Euros e "
         "Noventa e Nove Cêntimos"},
        // Cents round half away from zero before the words are written.
        {"3.005", "Três Euros e Um Cêntimo"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(words(c.amount), QString::fromUtf8(c.text)) << c.amount;
}

TEST_F(WordsTest, FeminineAndNamesAndOddValues)
{
    EXPECT_EQ(words("21", QStringLiteral("F")), QStringLiteral("Vinte e Uma Euros"));
    EXPECT_TRUE(words("2000000", QStringLiteral("F")).startsWith(QStringLiteral("Duas Milhões De")));
    EXPECT_EQ(gEDiv().Extenso(2, QStringLiteral("ESC")), QStringLiteral("Dois Escudos"));
    EXPECT_EQ(gEDiv().Extenso(2, QStringLiteral("XYZ")), QStringLiteral("Dois "));
    EXPECT_EQ(gEDiv().Extenso(1, QStringLiteral("XYZ"), QStringLiteral("M"), QStringLiteral(" Dólar "),
                              QStringLiteral("Dólares"), QStringLiteral("Cent"), QStringLiteral("Cents")),
              QStringLiteral("Um Dólar"));
    EXPECT_EQ(gEDiv().Extenso(QStringLiteral("12.5")), QStringLiteral("Doze Euros e Cinquenta Cêntimos"));
    EXPECT_EQ(gEDiv().Extenso(QVariant()), QStringLiteral("Zero Euros"));
    EXPECT_EQ(gEDiv().Extenso(QVariant(QMetaType::fromType<double>())), QString());
    EXPECT_EQ(gEDiv().Extenso(QStringLiteral("abc")), QString());
    // Amounts the twelve-character layout cannot hold give nothing.
    EXPECT_EQ(gEDiv().Extenso(-5), QString());
    EXPECT_EQ(words("1000000000"), QString());
    EXPECT_EQ(words("999999999.995"), QString());
}

TEST_F(WordsTest, DatesMonthsAndWeekdays)
{
    EXPECT_EQ(gEDiv().DataExtenso(QStringLiteral("2009-12-25")), QStringLiteral("25 de Dezembro de 2009"));
    EXPECT_EQ(gEDiv().DataExtenso(QStringLiteral("2009-01-05")), QStringLiteral("05 de Janeiro de 2009"));
    EXPECT_EQ(gEDiv().DataExtenso(QStringLiteral("2009-13-05")), QStringLiteral("05 de 13 - Não Definido de 2009"));
    EXPECT_EQ(gEDiv().DataExtenso(QStringLiteral("2009-1-05")), QString());
    bool ok = true;
    EXPECT_EQ(gEDiv().DataExtenso(QStringLiteral("2009-xx-05"), &ok), QString());
    EXPECT_FALSE(ok);
    EXPECT_EQ(gEDiv().Meses(2, true), QStringLiteral("Fevereiro"));
    EXPECT_EQ(gEDiv().Meses(2), QStringLiteral("Fev"));
    EXPECT_EQ(gEDiv().Meses(3, true), QStringLiteral("Março"));
    EXPECT_EQ(gEDiv().Meses(0), QStringLiteral("0 - Não Definido"));
    EXPECT_EQ(gEDiv().Meses(13, true), QStringLiteral("13 - Não Definido"));
    EXPECT_EQ(gEDiv().MesesStr(12), QStringLiteral("Dezembro"));
    EXPECT_THROW(gEDiv().MesesStr(13), std::out_of_range);
    EXPECT_EQ(gEDiv().Dias(1, true), QStringLiteral("Domingo"));
    EXPECT_EQ(gEDiv().Dias(7), QStringLiteral("Sáb"));
    EXPECT_EQ(gEDiv().Dias(8), QStringLiteral("8 - Não Defenido"));
}

}  // namespace
