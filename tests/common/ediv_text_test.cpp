#include "common/ediv.h"
#include "support/prompt_recorder.h"

#include <gtest/gtest.h>

namespace {

QStringList texts(const QVariantList& list)
{
    QStringList out;
    for (const QVariant& v : list)
        out << v.toString();
    return out;
}

TEST(Zerar, PadsOnTheLeftAndNeverCuts)
{
    EDiv& e = gEDiv();
    EXPECT_EQ(e.Zerar(QStringLiteral("7"), 2), QStringLiteral("07"));
    EXPECT_EQ(e.Zerar(QStringLiteral(" 12 "), 4), QStringLiteral("0012"));
    EXPECT_EQ(e.Zerar(QStringLiteral("AB"), 5, QStringLiteral("*")), QStringLiteral("***AB"));
    EXPECT_EQ(e.Zerar(QString(), 3), QStringLiteral("000"));
    EXPECT_EQ(e.Zerar(QStringLiteral("x"), qint16(-4)), QStringLiteral("x"));
    EXPECT_EQ(e.Zerar(QStringLiteral("5"), 3, QStringLiteral("ab")), QStringLiteral("aa5"));
}

TEST(Zerar, RaisesTheCallersLengthAndFillsAnEmptyFill)
{
    EDiv& e = gEDiv();
    qint16 n = 3;
    EXPECT_EQ(e.Zerar(QStringLiteral("12345"), n), QStringLiteral("12345"));
    EXPECT_EQ(n, 5);

    qint16 four = 4;
    QString fill;
    EXPECT_EQ(e.Zerar(QStringLiteral("9"), four, fill), QStringLiteral("0009"));
    EXPECT_EQ(fill, QStringLiteral("0"));
    EXPECT_EQ(four, 4);
}

TEST(StripString, KeepsEveryPartTrimmed)
{
    struct Case {
        QString text, sep;
        QStringList parts;
    };
    const Case cases[] = {
        {QStringLiteral("a ; b ;c"), QStringLiteral(";"), {"a", "b", "c"}},
        {QStringLiteral("a;;b"), QStringLiteral(";"), {"a", "", "b"}},
        {QStringLiteral("a;b;"), QStringLiteral(";"), {"a", "b", ""}},
        {QStringLiteral("x"), QStringLiteral(";"), {"x"}},
        {QString(), QStringLiteral(";"), {""}},
        {QStringLiteral(" a ; b "), QStringLiteral(";"), {"a", "b"}},
        {QStringLiteral("aaa"), QStringLiteral("aa"), {"", "a"}},
        {QStringLiteral("1<#>2<#>"), QStringLiteral("<#>"), {"1", "2", ""}},
        {QStringLiteral("\ta ;b"), QStringLiteral(";"), {"\ta", "b"}},
    };
    for (const Case& c : cases) {
        QVariantList parts{QStringLiteral("old")};
        EXPECT_TRUE(gEDiv().StripString(c.text, c.sep, parts)) << c.text.toStdString();
        EXPECT_EQ(texts(parts), c.parts) << c.text.toStdString();
    }
}

TEST(StripString, EmptySeparatorLeavesTheArrayAlone)
{
    QVariantList parts{QStringLiteral("old")};
    EXPECT_FALSE(gEDiv().StripString(QStringLiteral("abc"), QString(), parts));
    EXPECT_EQ(texts(parts), QStringList{"old"});
}

TEST(FastStripString, DropsEmptyPiecesExceptTheLast)
{
    struct Case {
        QString text, sep;
        bool result;
        QStringList parts;
    };
    const Case cases[] = {
        {QStringLiteral("a;b;c"), QStringLiteral(";"), true, {"a", "b", "c"}},
        {QStringLiteral("a;;b"), QStringLiteral(";"), true, {"a", "b"}},
        {QStringLiteral(";a"), QStringLiteral(";"), true, {"a"}},
        {QStringLiteral("a;"), QStringLiteral(";"), true, {"a"}},
        {QStringLiteral("a;;"), QStringLiteral(";"), true, {"a", ""}},
        {QStringLiteral(";;a;;b;;"), QStringLiteral(";"), true, {"a", "b", ""}},
        {QStringLiteral("abc"), QStringLiteral(";"), true, {"abc"}},
        {QStringLiteral("a, b"), QStringLiteral(","), true, {"a", " b"}},
        {QStringLiteral("   "), QStringLiteral(";"), false, {""}},
        {QStringLiteral("a<@>b"), QStringLiteral("<@>"), true, {"a", "b"}},
        {QStringLiteral("abc"), QString(), false, {""}},
    };
    for (const Case& c : cases) {
        QVariantList parts{QStringLiteral("old"), QStringLiteral("older")};
        EXPECT_EQ(gEDiv().FastStripString(c.text, c.sep, parts), c.result) << c.text.toStdString();
        EXPECT_EQ(texts(parts), c.parts) << c.text.toStdString();
    }
}

TEST(StripVBCRLFString, ReplacesEachBreakCharacter)
{
    EDiv& e = gEDiv();
    EXPECT_EQ(e.StripVBCRLFString(QStringLiteral("a\r\nb\r\n")), QStringLiteral("a  b"));
    EXPECT_EQ(e.StripVBCRLFString(QStringLiteral("a\nb"), QStringLiteral("-x")), QStringLiteral("a-b"));
    EXPECT_EQ(e.StripVBCRLFString(QStringLiteral(" a\r\nb "), QString()), QStringLiteral("a\r\nb"));
}

TEST(ContaCHR, CountsOneCharacterWithoutCase)
{
    EDiv& e = gEDiv();
    EXPECT_EQ(e.ContaCHR(QStringLiteral("12-05-2010"), QStringLiteral("-")), 2);
    EXPECT_EQ(e.ContaCHR(QStringLiteral("aAa"), QStringLiteral("A")), 3);
    EXPECT_EQ(e.ContaCHR(QStringLiteral("çÇ"), QStringLiteral("ç")), 2);
    EXPECT_EQ(e.ContaCHR(QStringLiteral("abc"), QString()), 0);
    EXPECT_EQ(e.ContaCHR(QStringLiteral("abab"), QStringLiteral("ab")), 0);
}

TEST(SortArray, OrdersNumbersTextsAndLeavesNullsWhereTheyAre)
{
    EDiv& e = gEDiv();
    QVariantList numbers{3, 1, 2};
    e.SortArray(numbers, 1);
    EXPECT_EQ(numbers, (QVariantList{1, 2, 3}));
    e.SortArray(numbers, 2);
    EXPECT_EQ(numbers, (QVariantList{3, 2, 1}));

    QVariantList words{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("B")};
    e.SortArray(words, 1);
    EXPECT_EQ(texts(words), (QStringList{"B", "a", "b"}));

    // Numbers before texts; an empty element is 0 against a number.
    QVariantList mixed{QStringLiteral("x"), 5, emptyValue(), -1.5};
    e.SortArray(mixed, 1);
    EXPECT_EQ(mixed.at(0).toDouble(), -1.5);
    EXPECT_TRUE(isEmptyValue(mixed.at(1)));
    EXPECT_EQ(mixed.at(2).toInt(), 5);
    EXPECT_EQ(mixed.at(3).toString(), QStringLiteral("x"));

    // A Null never changes place with a neighbour.
    QVariantList withNull{2, nullValue(), 1};
    e.SortArray(withNull, 1);
    EXPECT_EQ(withNull.at(0).toInt(), 2);
    EXPECT_TRUE(isNullValue(withNull.at(1)));
    EXPECT_EQ(withNull.at(2).toInt(), 1);

    // Amounts compare exactly with other numbers.
    QVariantList amounts{QVariant::fromValue(Currency::parse(u"0.3")), 0.25, 1};
    e.SortArray(amounts, 1);
    EXPECT_EQ(amounts.at(0).toDouble(), 0.25);
    EXPECT_EQ(amounts.at(2).toInt(), 1);
}

TEST(IsNulo, ReplacesOnlyANull)
{
    EXPECT_EQ(gEDiv().IsNulo(nullValue(), 0).toInt(), 0);
    EXPECT_FALSE(gEDiv().IsNulo(nullValue(), 0).isNull());
    EXPECT_TRUE(isEmptyValue(gEDiv().IsNulo(emptyValue(), 0)));
    EXPECT_EQ(gEDiv().IsNulo(QStringLiteral("a"), QString()).toString(), QStringLiteral("a"));
}

TEST(BoolToIntAndIntToBool, OnlyOneAndZeroAreFlags)
{
    testsupport::PromptRecorder prompts;
    EDiv& e = gEDiv();
    EXPECT_EQ(e.BoolToInt(true), 1);
    EXPECT_EQ(e.BoolToInt(false), 0);
    EXPECT_TRUE(e.IntToBool(1));
    EXPECT_FALSE(e.IntToBool(0));
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_FALSE(e.IntToBool(2));
    EXPECT_FALSE(e.IntToBool(-1));
    EXPECT_EQ(prompts.messages(), (QStringList{QStringLiteral("Esta Função só deve ser utilizada com valores de 1 e 0"),
                                               QStringLiteral("Esta Função só deve ser utilizada com valores de 1 e 0")}));
    EXPECT_EQ(e.FastPSizeofString(1, QStringLiteral("abc")), 0);
}

TEST(eselChave, FindsTheDescriptionOfACode)
{
    struct Case {
        QString chave, lista, result;
        bool ok;
    };
    const Case cases[] = {
        {"m", "M:Masculino;F:Feminino;", "Masculino", true},
        {"X", "M:Masculino;F:Feminino;", "", true},
        {"0", "0:;1:Activa;", "", true},
        {"1", "1:Activa", "", true},
        {"1", "1:a:b;", "a:b", true},
        {"720", "720:Saúde(*)721:Medicina;", "Saúde(*)721:Medicina", true},
        {"1t", "A:Anual;1T:1º. Trimestre;", "1º. Trimestre", true},
        {"é", "É:acento;", "acento", true},
        {"", ":vazio;", "vazio", true},
        {" a", "a:sem;", "", true},
        {"x", "x:primeiro;x:segundo;", "primeiro", true},
        {"a", "", "", true},
        {"2", "1:A;;2:B;", "", false},
        {"1", "1:A;semdois;", "", false},
    };
    for (const Case& c : cases) {
        bool ok = !c.ok;
        EXPECT_EQ(gEDiv().eselChave(c.chave, c.lista, &ok), c.result) << c.lista.toStdString();
        EXPECT_EQ(ok, c.ok) << c.lista.toStdString();
    }
}

TEST(eselToArray, GivesCodesAndDescriptions)
{
    VariantTable t;
    EXPECT_TRUE(gEDiv().eselToArray(QStringLiteral("M:Masculino;F:Feminino;"), t));
    ASSERT_EQ(t.upperBound(), 1);
    EXPECT_EQ(t.columnCount(), 2);
    EXPECT_EQ(t.at(0, 0).toString(), QStringLiteral("M"));
    EXPECT_EQ(t.at(0, 1).toString(), QStringLiteral("Masculino"));
    EXPECT_EQ(t.at(1, 0).toString(), QStringLiteral("F"));
    EXPECT_EQ(t.at(1, 1).toString(), QStringLiteral("Feminino"));

    EXPECT_TRUE(gEDiv().eselToArray(QString(), t));
    EXPECT_EQ(t.upperBound(), 1);

    // The rows before a bad entry are kept.
    EXPECT_FALSE(gEDiv().eselToArray(QStringLiteral(" a : b ;mau;c:d;"), t));
    ASSERT_EQ(t.rowCount(), 3);
    EXPECT_EQ(t.at(0, 0).toString(), QStringLiteral(" a "));
    EXPECT_EQ(t.at(0, 1).toString(), QStringLiteral(" b "));

    EXPECT_TRUE(gEDiv().eselToArray(QStringLiteral("sem fim"), t));
    EXPECT_EQ(t.upperBound(), -1);
}

}  // namespace
