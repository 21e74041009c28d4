#include "common/dialogs/alert_dialog.h"
#include "common/ediv.h"
#include "common/widgets/ediv_widgets.h"
#include "common/widgets/widgets_prompt.h"
#include "support/prompt_recorder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <functional>

namespace {

void press(QWidget* w, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
}

// Runs action on the choice dialog once it is shown modally.
void whenShown(std::function<void(WAlert1*)> action)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (auto* dialog = qobject_cast<WAlert1*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(dialog);
        }
    });
    timer->start(10);
}

class AlertTest : public ::testing::Test {
protected:
    void SetUp() override { UserPrompt::install(&prompt); }
    void TearDown() override { UserPrompt::install(nullptr); }
    WidgetsPrompt prompt;
};

TEST_F(AlertTest, TwoAnswersLayoutAndEnterChoosesTheFirst)
{
    int listHeight = 0, gap = 0;
    QString caption;
    whenShown([&](WAlert1* d) {
        listHeight = d->listHeightTwips();
        gap = d->GravarG()->y() - (d->List1()->y() + d->List1()->height());
        caption = d->windowTitle();
        EXPECT_EQ(d->List1()->height(), EDivWidgets::TwipsToPixels(600));
        EXPECT_EQ(d->width(), EDivWidgets::TwipsToPixels(WAlert1::kWidthTwips));
        EXPECT_EQ(d->GravarG()->text(), QStringLiteral("&Selecionar"));
        EXPECT_EQ(d->CancelarG()->text(), QStringLiteral("&Cancelar"));
        EXPECT_FALSE(d->windowFlags() & Qt::WindowCloseButtonHint);
        press(d->List1(), Qt::Key_Return);
    });
    const qint16 answer = gEDiv().Alert(QStringLiteral("Para Onde Pretende Tirar a Listagem?"),
                                        {QStringLiteral("Ecrã"), QStringLiteral("Impressora")});
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(listHeight, 600);
    EXPECT_EQ(gap, EDivWidgets::TwipsToPixels(100));
    EXPECT_EQ(caption, QStringLiteral("Para Onde Pretende Tirar a Listagem?"));
}

TEST_F(AlertTest, EscapeAndCancelGiveZero)
{
    whenShown([](WAlert1* d) { press(d->List1(), Qt::Key_Escape); });
    EXPECT_EQ(gEDiv().Alert(QStringLiteral("Q"), {QStringLiteral("a"), QStringLiteral("b")}), 0);
    whenShown([](WAlert1* d) { d->CancelarG()->click(); });
    EXPECT_EQ(gEDiv().Alert(QStringLiteral("Q"), {QStringLiteral("a"), QStringLiteral("b")}), 0);
}

TEST_F(AlertTest, ArrowsAndDoubleClickChooseOtherLines)
{
    whenShown([](WAlert1* d) {
        press(d->List1(), Qt::Key_Down);
        press(d->List1(), Qt::Key_Down);
        press(d->List1(), Qt::Key_Return);
    });
    EXPECT_EQ(gEDiv().Alert(QStringLiteral("Quais os Registos que pretende Alterar?"),
                            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}),
              3);
    whenShown([](WAlert1* d) { emit d->List1()->itemDoubleClicked(d->List1()->topLevelItem(2), 0); });
    EXPECT_EQ(gEDiv().Alert(QStringLiteral("Q"), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}), 3);
    whenShown([](WAlert1* d) {
        d->List1()->setCurrentItem(d->List1()->topLevelItem(1));
        d->GravarG()->click();
    });
    EXPECT_EQ(gEDiv().Alert(QStringLiteral("Q"), {QStringLiteral("1"), QStringLiteral("2")}), 2);
}

TEST(AlertLogic, AsksThroughThePromptAndChecksTheAnswer)
{
    testsupport::PromptRecorder recorder;
    recorder.answer({2, 7});
    EXPECT_EQ(gEDiv().Alert(QStringLiteral("Pretende abrir o ficheiro exportado?"),
                            {QStringLiteral("Não"), QStringLiteral("Sim")}),
              2);
    ASSERT_EQ(recorder.shown.size(), 1);
    EXPECT_EQ(recorder.shown.first().title, QStringLiteral("Pretende abrir o ficheiro exportado?"));
    EXPECT_EQ(recorder.shown.first().buttons, (QStringList{QStringLiteral("Não"), QStringLiteral("Sim")}));
    EXPECT_EQ(gEDiv().Alert(QStringLiteral("Q"), {QStringLiteral("a")}), 0);  // an answer beyond the list
    EXPECT_EQ(gEDiv().Alert(QStringLiteral("Q"), {}), 0);
    EXPECT_EQ(recorder.shown.size(), 2);
}

}  // namespace
