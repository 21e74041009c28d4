#include "controls/edatas.h"
#include "controls/valor.h"
#include "controls_fixture.h"

#include <QLineEdit>
#include <QToolButton>

using controlstest::ControlsTest;

namespace {

const QString kOrderMessage =
    QStringLiteral("Data Inválida de Acordo com o formato de data existente no  Painel de Control (dd-MM-yyyy)");

class EdatasTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        field = place<Edatas>(QStringLiteral("edatInicio"));
        next = new QLineEdit(&window);
        next->setObjectName(QStringLiteral("txtNext"));
        field->setGeometry(10, 10, 120, 24);
        next->setGeometry(10, 50, 120, 24);
        QObject::connect(field, &Edatas::UpClick, [this] { ++ups; });
        QObject::connect(field, &Edatas::KeyPress, [this](int& k) { pressed << k; });
        show();
    }
    QLineEdit* box() const { return field->txtData(); }
    // Types the text into the empty field and leaves it.
    void typeAndLeave(const QString& text)
    {
        focus(field);
        box()->clear();
        type(text);
        tab();
    }

    Edatas* field = nullptr;
    QLineEdit* next = nullptr;
    int ups = 0;
    QList<int> pressed;
};

TEST_F(EdatasTest, TypedDatesAreCompletedAndShownInTheRegionalForm)
{
    struct Case {
        const char* typed;
        const char* shown;
        const char* amd;
    };
    const Case cases[] = {
        {"15032010", "15-03-2010", "2010-03-15"},
        {"15-3", "15-03-2010", "2010-03-15"},
        {"15", "15-03-2010", "2010-03-15"},
        {"1-1-2011", "01-01-2011", "2011-01-01"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        typeAndLeave(QString::fromLatin1(c.typed));
        EXPECT_EQ(box()->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(field->Conteudo(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(field->ConteudoAMD(), QString::fromLatin1(c.amd)) << c.typed;
        EXPECT_EQ(QApplication::focusWidget(), next) << c.typed;
    }
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST_F(EdatasTest, RefusedDatesEmptyTheFieldAndKeepTheFocus)
{
    struct Case {
        const char* typed;
        QString message;
    };
    const Case cases[] = {
        {"15--2010", kOrderMessage},
        {"31-02-2010", QStringLiteral("Data Invalida\n-")},
        {"15-03-10", QStringLiteral("Data Invalida\n0010-03-15")},
    };
    for (const Case& c : cases) {
        field->setConteudoAMD(QStringLiteral("2009-12-01"));
        prompts.shown.clear();
        typeAndLeave(QString::fromLatin1(c.typed));
        EXPECT_EQ(prompts.messages(), QStringList{c.message}) << c.typed;
        EXPECT_EQ(box()->text(), QString()) << c.typed;
        EXPECT_EQ(field->ConteudoAMD(), QStringLiteral("2009-12-01")) << c.typed;
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), box()) << c.typed;
    }
    // Leaving the emptied field clears the date, without a message.
    prompts.shown.clear();
    tab();
    EXPECT_TRUE(prompts.messages().isEmpty());
    EXPECT_EQ(field->ConteudoAMD(), QString());
}

TEST_F(EdatasTest, FieldPassedThroughOnTheWayBackRunsNoSteps)
{
    auto* amount = place<Valor>(QStringLiteral("evalTotal"));
    amount->setGeometry(10, 90, 120, 24);
    amount->show();
    QWidget::setTabOrder(box(), amount->Text1());
    int left = 0;
    QObject::connect(amount, &Valor::evalLostFocus, [&] { ++left; });
    focus(field);
    type(QStringLiteral("31-02-2010"));
    tab();
    EXPECT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), box());
    EXPECT_EQ(left, 0);
    EXPECT_EQ(amount->Text1()->text(), QStringLiteral("0,00"));
    // The field is back as if it had never been left: a good date now leaves.
    type(QStringLiteral("1"));
    tab();
    EXPECT_EQ(field->Conteudo(), QStringLiteral("01-03-2010"));
    EXPECT_EQ(QApplication::focusWidget(), amount->Text1());
    EXPECT_EQ(amount->Text1()->text(), QStringLiteral("0.00"));
}

TEST_F(EdatasTest, StepsOneDayAtATime)
{
    focus(field);
    field->upButton()->click();
    EXPECT_EQ(box()->text(), QStringLiteral("11-03-2010"));
    EXPECT_EQ(ups, 1);

    field->setConteudo(QStringLiteral("31-12-2010"));
    ups = 0;
    field->upButton()->click();
    EXPECT_EQ(box()->text(), QStringLiteral("01-01-2011"));
    EXPECT_EQ(ups, 1);

    key(Qt::Key_Down);
    EXPECT_EQ(field->ConteudoAMD(), QStringLiteral("2010-12-31"));

    // A typed date not yet checked is where the step starts.
    box()->setText(QStringLiteral("20-03-2010"));
    key(Qt::Key_Up);
    EXPECT_EQ(box()->text(), QStringLiteral("21-03-2010"));
    EXPECT_EQ(field->ConteudoAMD(), QStringLiteral("2010-03-21"));

    field->setConteudoAMD(QString());
    field->downButton()->click();
    EXPECT_EQ(box()->text(), QStringLiteral("09-03-2010"));
}

TEST_F(EdatasTest, YearMonthDayTextIsTakenWithOrWithoutDashes)
{
    for (const char* amd : {"20100315", "2010-03-15"}) {
        field->setConteudoAMD(QString::fromLatin1(amd));
        EXPECT_EQ(box()->text(), QStringLiteral("15-03-2010")) << amd;
        EXPECT_EQ(field->ConteudoAMD(), QStringLiteral("2010-03-15")) << amd;
    }
    field->setConteudoAMD(QStringLiteral(" "));
    EXPECT_EQ(field->Conteudo(), QString());
    EXPECT_EQ(box()->text(), QString());
}

TEST_F(EdatasTest, MonthFirstFormat)
{
    gSession().FormatoData = QStringLiteral("MM/dd/yyyy");
    gSession().SepData = QStringLiteral("/");
    gSession().SepDataLocal = QStringLiteral("/");
    typeAndLeave(QStringLiteral("03152010"));
    EXPECT_EQ(box()->text(), QStringLiteral("03/15/2010"));
    EXPECT_EQ(field->ConteudoAMD(), QStringLiteral("2010-03-15"));
    field->setConteudoAMD(QStringLiteral("2010-04-02"));
    EXPECT_EQ(field->Conteudo(), QStringLiteral("04/02/2010"));
}

TEST_F(EdatasTest, KeyRules)
{
    focus(field);
    type(QStringLiteral("1-2-3-4"));
    EXPECT_EQ(box()->text(), QStringLiteral("1-2-34"));
    box()->setText(QStringLiteral("12345678901"));
    box()->end(false);
    type(QStringLiteral("5"));
    EXPECT_EQ(box()->text(), QStringLiteral("12345678901"));
    pressed.clear();
    key(Qt::Key_Backspace, QStringLiteral("\b"));
    type(QStringLiteral("-x"));
    EXPECT_EQ(pressed, (QList<int>{0}));
    EXPECT_EQ(box()->text(), QStringLiteral("1234567890-"));
}

TEST_F(EdatasTest, EnterChecksTheDateBeforeTheHostHearsIt)
{
    focus(field);
    QString seen;
    QObject::connect(field, &Edatas::KeyPress, [&](int& k) {
        if (k == 13)
            seen = field->ConteudoAMD();
    });
    type(QStringLiteral("1503"));
    key(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(seen, QStringLiteral("2010-03-15"));
    EXPECT_EQ(box()->text(), QStringLiteral("15-03-2010"));
}

TEST_F(EdatasTest, SpaceTypesTheSeparatorWhenTheDesktopHasABlankOne)
{
    gSession().SepDataLocal = QStringLiteral(" ");
    focus(field);
    type(QStringLiteral("15 3"));
    EXPECT_EQ(box()->text(), QStringLiteral("15-3"));
}

TEST_F(EdatasTest, LockedAndDisabled)
{
    field->setLocked(true);
    EXPECT_TRUE(field->Locked());
    EXPECT_FALSE(field->upButton()->isEnabled());
    field->setLocked(false);
    field->setEnabledState(false);
    EXPECT_FALSE(field->Enabled());
    EXPECT_FALSE(field->downButton()->isEnabled());
    field->setEnabledState(true);
    EXPECT_TRUE(field->Enabled());
    EXPECT_TRUE(field->downButton()->isEnabled());
}

}  // namespace
