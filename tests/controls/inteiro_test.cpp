#include "controls/inteiro.h"
#include "common/widgets/ediv_widgets.h"
#include "controls_fixture.h"

#include <QLineEdit>
#include <QToolButton>

using controlstest::ControlsTest;

namespace {

class InteiroTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        field = place<Inteiro>(QStringLiteral("eintAno"));
        next = new QLineEdit(&window);
        next->setObjectName(QStringLiteral("txtNext"));
        field->setGeometry(10, 10, 120, 24);
        next->setGeometry(10, 50, 120, 24);
        QObject::connect(field, &Inteiro::Change, [this] { ++changes; });
        QObject::connect(field, &Inteiro::KeyPress, [this](int& k) { pressed << k; });
        show();
    }
    QLineEdit* box() const { return field->Text1(); }

    Inteiro* field = nullptr;
    QLineEdit* next = nullptr;
    int changes = 0;
    QList<int> pressed;
};

TEST_F(InteiroTest, NumberAboveTheTopIsCaughtAtItsLastDigit)
{
    focus(field);
    type(QStringLiteral("4000"));
    EXPECT_TRUE(prompts.messages().isEmpty());
    type(QStringLiteral("0"));
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("Número demasiado Grande !\no Máximo é 32000")});
    EXPECT_EQ(box()->text(), QStringLiteral("32000"));
    EXPECT_TRUE(wholeSelected(box()));
    EXPECT_EQ(field->Valor(), 32000);
}

TEST_F(InteiroTest, NumberBelowTheBottomIsCaughtOnLeaving)
{
    EDivWidgets::SetMinMaxEmInteiros(&window, 1990, 2100, true);
    EXPECT_EQ(field->Valor(), 1990);
    changes = 0;
    next->setFocus();
    focus(field);
    type(QStringLiteral("5"));
    EXPECT_TRUE(prompts.messages().isEmpty());
    tab();
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("Número demasiado Pequeno !\no Mínimo é 1990")});
    EXPECT_EQ(field->Valor(), 1990);
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_EQ(changes, 0);
}

TEST_F(InteiroTest, ValueAndBounds)
{
    field->setMaximo(40);
    field->setValor(50);
    EXPECT_EQ(box()->text(), QStringLiteral("40"));

    box()->setText(QStringLiteral("50"));
    changes = 0;
    field->setMaximo(40);
    EXPECT_EQ(box()->text(), QStringLiteral("40"));
    EXPECT_EQ(changes, 0);

    field->setMinimo(10);
    field->setMaximo(5);
    field->setValor(5);
    EXPECT_EQ(field->Valor(), 10);

    struct Case {
        const char* text;
        int valor;
    };
    const Case reads[] = {{"", 0}, {"12-", 12}, {"-7", -7}, {"2.5", 2}, {"3.5", 4}, {"40000", 0}, {"abc", 0}};
    for (const Case& c : reads) {
        box()->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(field->Valor(), c.valor) << c.text;
    }
}

TEST_F(InteiroTest, ArrowsAndButtonsStepWithinTheBounds)
{
    field->setMinimo(0);
    field->setMaximo(3);
    field->setValor(2);
    focus(field);
    changes = 0;
    key(Qt::Key_Up);
    EXPECT_EQ(field->Valor(), 3);
    EXPECT_EQ(changes, 1);
    key(Qt::Key_Up);
    EXPECT_EQ(field->Valor(), 3);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(wholeSelected(box()));

    field->downButton()->click();
    field->downButton()->click();
    EXPECT_EQ(field->Valor(), 1);
    // A typed number is where the next step starts.
    box()->setText(QStringLiteral("0"));
    field->upButton()->click();
    EXPECT_EQ(field->Valor(), 1);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(field->Valor(), 0);
}

TEST_F(InteiroTest, KeyRules)
{
    bool calculator = false;
    QObject::connect(field, &Inteiro::ShowCalculadora, [&] { calculator = true; });
    focus(field);
    type(QStringLiteral("12"));
    type(QStringLiteral("-"));
    EXPECT_EQ(box()->text(), QStringLiteral("12-"));
    EXPECT_EQ(field->Valor(), 12);
    // A refused key re-checks the field, which takes the number over.
    type(QStringLiteral("a"));
    EXPECT_EQ(box()->text(), QStringLiteral("12"));
    EXPECT_EQ(pressed, (QList<int>{'1', '2', '-'}));
    EXPECT_TRUE(wholeSelected(box()));
    box()->setText(QStringLiteral("-3"));
    box()->end(false);
    type(QStringLiteral("-"));
    EXPECT_EQ(box()->text(), QStringLiteral("-3"));

    type(QStringLiteral("\\"));
    EXPECT_TRUE(calculator);
    EXPECT_EQ(box()->text(), QStringLiteral("-3"));
}

TEST_F(InteiroTest, LockedAndSized)
{
    field->setLocked(true);
    EXPECT_TRUE(box()->isReadOnly());
    EXPECT_FALSE(field->upButton()->isEnabled());
    field->setLocked(false);
    EXPECT_TRUE(field->downButton()->isEnabled());

    field->resize(100, EDivWidgets::TwipsToPixels(200));
    EXPECT_EQ(field->height(), EDivWidgets::TwipsToPixels(315));
}

}  // namespace
