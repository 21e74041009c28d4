#include "controls/decimal.h"
#include "controls_fixture.h"

#include <QLineEdit>

using controlstest::ControlsTest;

namespace {

class DecimalTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        field = place<Decimal>(QStringLiteral("deciTaxa"));
        field->setGeometry(10, 10, 150, 24);
        show();
    }
    QLineEdit* box() const { return field->Text1(); }

    Decimal* field = nullptr;
};

TEST_F(DecimalTest, ShowsTheWholeValueAndReadsItRounded)
{
    struct Case {
        double set;
        const char* shown;
        double read;
    };
    const Case cases[] = {
        {1.23456, "1,23456", 1.23}, {1234.5, "1234,5", 1234.5}, {-0.125, "-0,125", -0.12},
        {0, "0", 0},                {1e-9, "0", 0},            {2.5e-7, "0,00000025", 0},
    };
    for (const Case& c : cases) {
        field->setValor(c.set);
        EXPECT_EQ(box()->text(), QString::fromLatin1(c.shown)) << c.set;
        EXPECT_EQ(field->Texto().toString(), QString::fromLatin1(c.shown)) << c.set;
        EXPECT_DOUBLE_EQ(field->Valor(), c.read) << c.set;
    }
}

TEST_F(DecimalTest, DecimalKeyTypesTheRegionalMark)
{
    focus(field);
    type(QStringLiteral("7,5"));
    EXPECT_DOUBLE_EQ(field->Valor(), 7.5);
    box()->selectAll();
    type(QStringLiteral("8"));
    key(Qt::Key_Period, QStringLiteral("."), Qt::KeypadModifier);
    type(QStringLiteral("25"));
    EXPECT_EQ(box()->text(), QStringLiteral("8,25"));
    EXPECT_DOUBLE_EQ(field->Valor(), 8.25);
    // The point of the main keyboard groups thousands here.
    box()->selectAll();
    type(QStringLiteral("1.234,5"));
    EXPECT_DOUBLE_EQ(field->Valor(), 1234.5);
}

TEST_F(DecimalTest, EnterAndArrowEvents)
{
    QStringList events;
    QObject::connect(field, &Decimal::Enter, [&] { events << QStringLiteral("Enter"); });
    QObject::connect(field, &Decimal::KeyPress, [&](int& k) {
        events << QStringLiteral("KeyPress %1").arg(k);
        k = 0;
    });
    QObject::connect(field, &Decimal::KeyDown, [&](int& k, int&) { events << QStringLiteral("KeyDown %1").arg(k); });
    focus(field);
    type(QStringLiteral("12"));
    key(Qt::Key_Return, QStringLiteral("\r"));
    key(Qt::Key_Left);
    key(Qt::Key_Up);
    key(Qt::Key_Down);
    EXPECT_EQ(events, (QStringList{QStringLiteral("Enter"), QStringLiteral("KeyPress 13"), QStringLiteral("KeyDown 38"),
                                   QStringLiteral("KeyDown 40")}));
    EXPECT_TRUE(wholeSelected(box()));
}

TEST_F(DecimalTest, OverflowResetsTheFieldToZero)
{
    field->setComprimento(0);
    focus(field);
    type(QStringLiteral("922337203685477"));
    EXPECT_TRUE(prompts.messages().isEmpty());
    type(QStringLiteral("9"));
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("Número demasiado Grande !\no Máximo é 922,337,203,685,477")});
    EXPECT_DOUBLE_EQ(field->Valor(), 0);
    EXPECT_EQ(box()->text(), QStringLiteral("0"));
    EXPECT_TRUE(wholeSelected(box()));
}

TEST_F(DecimalTest, RefusedKeysAndTheLengthRule)
{
    focus(field);
    type(QStringLiteral("1a-"));
    EXPECT_EQ(box()->text(), QStringLiteral("1-"));
    EXPECT_EQ(box()->cursorPosition(), 2);
    // A longer number set by the program takes only the point.
    field->setComprimento(3);
    field->setValor(12345);
    focus(field);
    box()->end(false);
    type(QStringLiteral("6."));
    EXPECT_EQ(box()->text(), QStringLiteral("12345."));
}

}  // namespace
