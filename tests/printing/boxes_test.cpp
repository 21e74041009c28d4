#include "printing_fixture.h"

using namespace printing;
using printtest::mm;

namespace {

class Boxes : public printtest::PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        started();
        printer.PFont(QStringLiteral("Arial"), 10);
    }

    // Texts drawn since `from`, with their box in millimetres from the left
    // margin.
    struct Drawn {
        QString text;
        double left;
        double right;
    };
    QList<Drawn> drawnSince(qsizetype from)
    {
        const PageDocument& d = printer.VSPrinter();
        QList<Drawn> out;
        const QList<PageItem>& items = d.page(1).items;
        for (qsizetype i = from; i < items.size(); ++i)
            if (items.at(i).kind == PageItem::Kind::Text)
                out << Drawn{items.at(i).text, mm(items.at(i).rect.left() - d.marginLeft),
                             mm(items.at(i).rect.right() - d.marginLeft)};
        return out;
    }
    qsizetype itemCount() { return printer.VSPrinter().page(1).items.size(); }
};

TEST_F(Boxes, StringFillsOneBoxPerCharacterFromEitherSide)
{
    qsizetype from = itemCount();
    printer.PrintStringNosBuracos(QStringLiteral("12.345,67"), 50, 100, 5.3, 5, QStringLiteral("R"));
    QList<Drawn> drawn = drawnSince(from);
    ASSERT_EQ(drawn.size(), 7);
    const char* digits = "7654321";
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(drawn.at(i).text, QString(QLatin1Char(digits[i])));
        EXPECT_NEAR(drawn.at(i).right, 100 - 5.3 * i, 0.01) << i;
        EXPECT_NEAR(drawn.at(i).left, 95 - 5.3 * i, 0.01) << i;
    }

    from = itemCount();
    printer.PrintStringNosBuracos(QStringLiteral("  AB "), 50, 10, 5.3, 5, QStringLiteral("l"), true, false);
    drawn = drawnSince(from);
    ASSERT_EQ(drawn.size(), 5);
    EXPECT_EQ(drawn.at(2).text, QStringLiteral("A"));
    EXPECT_NEAR(drawn.at(2).left, 10 + 2 * 5.3, 0.01);

    from = itemCount();
    printer.PrintStringNosBuracos(QStringLiteral("AB"), 50, 10, 5.3, 5, QStringLiteral("X"));
    printer.PrintStringNosBuracos(QStringLiteral("   "), 50, 10, 5.3, 5);
    EXPECT_TRUE(drawnSince(from).isEmpty());
}

TEST_F(Boxes, GroupsOfANegativeAmountInParentheses)
{
    qsizetype from = itemCount();
    printer.PrintGruposNosBuracos(QStringLiteral("-1.234.567,89"), 3, 50, 150, 4, 13, true, 2, 5);
    const QList<Drawn> drawn = drawnSince(from);
    QStringList texts;
    for (const Drawn& d : drawn)
        texts << d.text;
    EXPECT_EQ(texts.join(QLatin1Char(' ')), QStringLiteral(") 9 8 7 6 5 4 3 2 1 ("));
    EXPECT_NEAR(drawn.at(0).left, 150 - 0.5, 0.01);
    EXPECT_NEAR(drawn.at(1).right, 150, 0.01);         // 89 ends at the column
    EXPECT_NEAR(drawn.at(3).right, 150 - 5, 0.01);     // 567 after the decimal gap
    EXPECT_NEAR(drawn.at(6).right, 150 - 5 - 13, 0.01);  // 234 after a group gap
    EXPECT_NEAR(drawn.at(9).right, 150 - 5 - 26, 0.01);  // "(1"

    from = itemCount();
    printer.PrintGruposNosBuracos(QStringLiteral("0,00"), 3, 50, 150, 4, 13, true, 2, 5);
    EXPECT_TRUE(drawnSince(from).isEmpty());
}

TEST_F(Boxes, AmountsDigitByDigitFromOneRoundedValue)
{
    struct Case {
        const char* amount;
        const char* digits;  // right to left
        QList<double> rights;
    };
    const Case cases[] = {
        {"1234.5", "054321", {100, 95, 87, 82, 77, 72}},
        {"12.999", "0031", {100, 95, 87, 82}},
        {"0.004", "000", {100, 95, 87}},
    };
    for (const Case& c : cases) {
        const qsizetype from = itemCount();
        printer.PrintValoresNosBuracos(Currency::parse(QString::fromLatin1(c.amount)), 2, 50, 100, 0, 3, 4, 5, 3, 0);
        const QList<Drawn> drawn = drawnSince(from);
        QString digits;
        for (const Drawn& d : drawn)
            digits += d.text;
        EXPECT_EQ(digits, QString::fromLatin1(c.digits)) << c.amount;
        for (int i = 0; i < c.rights.size() && i < drawn.size(); ++i)
            EXPECT_NEAR(drawn.at(i).right, c.rights.at(i), 0.01) << c.amount << " " << i;
    }
    const qsizetype from = itemCount();
    printer.PrintValoresNosBuracos(Currency(), 2, 50, 100, 0, 3, 4, 5, 3, 0, true);
    EXPECT_TRUE(drawnSince(from).isEmpty());
}

TEST_F(Boxes, FitMemoToHoleByWordsAndByCharacters)
{
    printer.PFont(QStringLiteral("Courier New"), 10);
    PageDocument& d = printer.VSPrinter();
    const double marginLeft = d.marginLeft;
    d.currentX = 1234;
    QString rest;
    // One line of room, two words wide.
    EXPECT_EQ(printer.FitMemoToHole(QStringLiteral("a b c"), 5, 8, rest, false, true), QStringLiteral("a b"));
    EXPECT_EQ(rest, QStringLiteral(" c"));
    EXPECT_EQ(printer.FitMemoToHole(QStringLiteral("a bb cc"), 5, 8, rest, false, true), QStringLiteral("a"));
    EXPECT_EQ(rest, QStringLiteral(" bb cc"));
    EXPECT_EQ(printer.FitMemoToHole(QStringLiteral("a  b\nc"), 50, 80, rest), QStringLiteral("a  b\nc"));
    EXPECT_TRUE(rest.isEmpty());

    const QString text = QStringLiteral("abcdefghijklmnop");
    const QString shown = printer.FitMemoToHole(text, 5, 15, rest, true);
    ASSERT_TRUE(shown.endsWith(QLatin1String("...")));
    EXPECT_EQ(shown.chopped(3) + rest, text);

    EXPECT_EQ(printer.FitMemoToHole(text, 1, 15, rest), QString());
    EXPECT_EQ(rest, text);
    EXPECT_EQ(printer.FitMemoToHole(QStringLiteral("um dois"), 1, 80, rest, false, true), QString());
    EXPECT_EQ(rest, QStringLiteral(" um dois"));

    printer.FitMemoToHole(text, 5, 15, rest, false, false, 1.5);
    EXPECT_EQ(d.lineSpacing, QStringLiteral("1.5mm"));
    EXPECT_EQ(d.marginLeft, marginLeft);
    EXPECT_EQ(d.currentX, 1234);
}

TEST_F(Boxes, CheckBoxKeepsTheCallersBrushAndPen)
{
    PageDocument& d = printer.VSPrinter();
    printer.PFill(2, 3, 255, 65280, 0.5);
    qsizetype from = itemCount();
    printer.PrintCheckBox(false, 20, 20, 4, 4);
    EXPECT_EQ(itemCount(), from);
    EXPECT_EQ(d.brushStyle, 2);
    EXPECT_EQ(d.brushColor, 255);
    EXPECT_EQ(d.penStyle, 3);
    EXPECT_EQ(d.penColor, 65280);
    EXPECT_NEAR(d.penWidth, 5.67, 0.001);

    printer.PrintCheckBox(true, 20, 20, 4, 4, true, 3, 1, 1);
    const QList<PageItem>& items = d.page(1).items;
    ASSERT_EQ(items.size() - from, 3);
    EXPECT_EQ(items.at(from).kind, PageItem::Kind::Rect);
    EXPECT_EQ(items.at(from).brushStyle, 1);
    EXPECT_EQ(items.at(from + 1).kind, PageItem::Kind::Line);
    EXPECT_NEAR(mm(items.at(from + 1).penWidth), 0.3, 0.001);
    EXPECT_NEAR(mm(items.at(from + 1).line.y1()), 21, 0.01);
    EXPECT_NEAR(mm(items.at(from + 1).line.y2()), 23, 0.01);
}

}  // namespace
