#include "controls/valor.h"
#include "common/widgets/ediv_widgets.h"
#include "controls/decimal.h"
#include "controls_fixture.h"

#include <QLineEdit>

using controlstest::ControlsTest;

namespace {

Currency amount(const char* text) { return Currency::parse(QString::fromLatin1(text)); }

class ValorTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        field = place<Valor>(QStringLiteral("evalTotal"));
        next = new QLineEdit(&window);
        next->setObjectName(QStringLiteral("txtNext"));
        field->setGeometry(10, 10, 150, 24);
        next->setGeometry(10, 50, 150, 24);
        QObject::connect(field, &Valor::evalLostFocus, [this] { ++lostFocus; });
        QObject::connect(field, &Valor::KeyPress, [this](int& k) { pressed << k; });
        QObject::connect(field, &Valor::KeyUp, [this](int&, int&) { ++keyUps; });
        show();
    }
    QLineEdit* box() const { return field->Text1(); }

    Valor* field = nullptr;
    QLineEdit* next = nullptr;
    int lostFocus = 0;
    int keyUps = 0;
    QList<int> pressed;
};

TEST_F(ValorTest, TypedAmountFollowsEveryKeyAndIsFormattedOnLeaving)
{
    focus(field);
    EXPECT_EQ(box()->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(wholeSelected(box()));

    type(QStringLiteral("1234"));
    EXPECT_EQ(field->valor(), amount("1234"));
    type(QStringLiteral(","));
    EXPECT_EQ(box()->text(), QStringLiteral("1234."));
    type(QStringLiteral("5"));
    EXPECT_EQ(field->valor(), amount("1234.5"));

    tab();
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_EQ(box()->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(field->valor(), amount("1234.50"));
    EXPECT_EQ(lostFocus, 1);
}

TEST_F(ValorTest, DisplayRoundsToTheDecimals)
{
    struct Case {
        const char* set;
        int decimais;
        const char* shown;
        const char* read;
    };
    const Case cases[] = {
        {"1234.5678", 2, "1.234,57", "1234.57"},
        {"2.345", 2, "2,35", "2.35"},
        {"-2.345", 2, "-2,34", "-2.34"},
        {"-0.5", 2, "-0,50", "-0.5"},
        {"0", 2, "0,00", "0"},
        {"1234.5", 0, "1.235", "1235"},
        {"1234.5", 5, "1.234,5000", "1234.5"},
        {"1234567.1", 1, "1.234.567,1", "1234567.1"},
    };
    for (const Case& c : cases) {
        field->setDecimais(c.decimais);
        field->setValor(amount(c.set));
        EXPECT_EQ(box()->text(), QString::fromLatin1(c.shown))
            << c.set << " with " << c.decimais;
        EXPECT_EQ(field->valor(), amount(c.read)) << c.set << " with " << c.decimais;
    }
}

TEST_F(ValorTest, EditFormIsPlainDigitsWithAPoint)
{
    struct Case {
        const char* set;
        int decimais;
        const char* edited;
    };
    const Case cases[] = {
        {"1234.5", 2, "1234.5"}, {"1234.05", 2, "1234.05"}, {"1234", 2, "1234.00"},
        {"-0.5", 2, "-0.5"},     {"-12.5", 2, "-12.5"},     {"7", 0, "7"},
    };
    for (const Case& c : cases) {
        next->setFocus();
        field->setDecimais(c.decimais);
        field->setValor(amount(c.set));
        focus(field);
        EXPECT_EQ(box()->text(), QString::fromLatin1(c.edited)) << c.set;
    }
    // A key typed after the minus sign keeps the amount negative.
    next->setFocus();
    field->setDecimais(2);
    field->setValor(amount("-0.5"));
    focus(field);
    box()->end(false);
    type(QStringLiteral("5"));
    EXPECT_EQ(field->valor(), amount("-0.55"));
}

TEST_F(ValorTest, KeyRules)
{
    bool calculator = false;
    QObject::connect(field, &Valor::ShowCalculadora, [&] { calculator = true; });
    focus(field);
    type(QStringLiteral("12"));
    box()->setCursorPosition(0);
    type(QStringLiteral("x"));
    EXPECT_EQ(box()->text(), QStringLiteral("12"));
    EXPECT_EQ(box()->cursorPosition(), 2);
    EXPECT_EQ(pressed, (QList<int>{'1', '2'}));

    type(QStringLiteral("\\"));
    EXPECT_TRUE(calculator);
    EXPECT_EQ(box()->text(), QStringLiteral("12"));

    type(QStringLiteral(",3"));
    type(QStringLiteral("."));
    type(QStringLiteral(","));
    EXPECT_EQ(box()->text(), QStringLiteral("12.3"));
    // The whole text selected, the point replaces it.
    box()->selectAll();
    type(QStringLiteral(",5"));
    EXPECT_EQ(box()->text(), QStringLiteral(".5"));
    EXPECT_EQ(field->valor(), amount("0.5"));

    box()->setText(QStringLiteral("12"));
    box()->end(false);
    type(QStringLiteral("-"));
    type(QStringLiteral("-"));
    EXPECT_EQ(box()->text(), QStringLiteral("12-"));
    EXPECT_EQ(field->valor(), amount("12"));
}

TEST_F(ValorTest, TypingStopsAtTheLength)
{
    field->setComprimento(4);
    focus(field);
    type(QStringLiteral("123456"));
    EXPECT_EQ(box()->text(), QStringLiteral("1234"));
    // The program's own text is never cut.
    next->setFocus();
    field->setValor(amount("1234567.25"));
    EXPECT_EQ(box()->text(), QStringLiteral("1.234.567,25"));
    focus(field);
    EXPECT_EQ(box()->text(), QStringLiteral("1234567.25"));
}

TEST_F(ValorTest, OverflowResetsTheFieldToZero)
{
    field->setComprimento(0);
    focus(field);
    type(QStringLiteral("922337203685477"));
    EXPECT_TRUE(prompts.messages().isEmpty());
    const int upsBefore = keyUps;
    type(QStringLiteral("0"));
    ASSERT_EQ(prompts.messages(),
              QStringList{QStringLiteral("Número demasiado Grande !\no Máximo é 922,337,203,685,477.00")});
    EXPECT_EQ(keyUps, upsBefore);
    EXPECT_EQ(field->valor(), Currency());
    EXPECT_EQ(box()->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(wholeSelected(box()));
    EXPECT_EQ(lostFocus, 1);
    EXPECT_EQ(QApplication::focusWidget(), box());
}

TEST_F(ValorTest, EnterAndEscShowTheAmountWithoutRereadingIt)
{
    focus(field);
    type(QStringLiteral("1234,5"));
    enter();
    EXPECT_EQ(box()->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(field->valor(), amount("1234.5"));
    key(Qt::Key_Escape, QStringLiteral("\x1b"));
    EXPECT_EQ(field->valor(), amount("1234.5"));
}

TEST_F(ValorTest, AccessOffKeepsTheLookAndReadsAsDisabled)
{
    field->setAcesso(false);
    EXPECT_FALSE(field->Enabled());
    EXPECT_FALSE(field->Acesso());
    const QPalette p = box()->palette();
    EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Base), p.color(QPalette::Active, QPalette::Base));
    EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Text), p.color(QPalette::Active, QPalette::Text));

    field->setEnabledState(false);
    EXPECT_NE(box()->palette().color(QPalette::Disabled, QPalette::Text),
              box()->palette().color(QPalette::Active, QPalette::Text));
    field->setEnabledState(true);
    EXPECT_TRUE(field->Acesso());

    field->setBackCor(0x0000FF);  // red, as B*65536 + G*256 + R
    EXPECT_EQ(box()->palette().color(QPalette::Active, QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(field->BackCor(), 0x0000FF);
}

TEST_F(ValorTest, SmallFieldGrowsToTheTextHeight)
{
    field->resize(100, EDivWidgets::TwipsToPixels(200));
    EXPECT_EQ(field->height(), EDivWidgets::TwipsToPixels(315));
}

TEST_F(ValorTest, WindowSetsTheDecimalsOfEveryMoneyField)
{
    auto* second = place<Valor>(QStringLiteral("evalLinha2"));
    auto* other = place<Decimal>(QStringLiteral("deciTaxa"));
    second->setValor(amount("1.5"));
    EXPECT_TRUE(EDivWidgets::SetCasasDecimaisEmValores(&window, 0, QStringLiteral("Todos"), 12));
    for (Valor* v : {field, second}) {
        EXPECT_EQ(v->Decimais().toInt(), 0) << v->objectName().toStdString();
        EXPECT_EQ(v->Comprimento().toInt(), 12);
    }
    EXPECT_EQ(second->Text1()->text(), QStringLiteral("2"));
    EXPECT_EQ(other->Decimais().toInt(), 2);

    EXPECT_TRUE(EDivWidgets::SetCasasDecimaisEmDecimais(&window, 3));
    EXPECT_EQ(other->Decimais().toInt(), 3);
    EXPECT_EQ(other->Comprimento().toInt(), 18);
}

TEST_F(ValorTest, NonNumericDecimalsCountAsNone)
{
    field->setProperty("Decimais", QStringLiteral("x"));
    field->setValor(amount("3.5"));
    EXPECT_EQ(box()->text(), QStringLiteral("4"));
}

}  // namespace
