#include "controls/weliminar_dialog.h"

#include "session/window_driver.h"
#include "support/key_typing.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

using sessiontest::whenModalShows;

namespace {

// A key pressed where the dialog has its focus.
void press(QWidget* dialog, Qt::Key k)
{
    QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    testsupport::key(k, QString(), Qt::NoModifier, focus);
}

void clickIcon(QWidget* dialog)
{
    auto* icon = dialog->findChild<QLabel*>(QStringLiteral("Picture1"));
    ASSERT_NE(icon, nullptr);
    QApplication::setActiveWindow(dialog);
    const QPointF at(4, 4);
    QMouseEvent down(QEvent::MouseButtonPress, at, icon->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(icon, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, icon->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(icon, &up);
    // What a click gives a control that takes the focus by mouse.
    icon->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
}

TEST(WEliminar, AnswersYesOnlyWhenSimIsChosen)
{
    struct Case {
        const char* name;
        std::function<void(QWidget*)> act;
        bool result;
    };
    const Case cases[] = {
        {"Enter at once", [](QWidget* d) { press(d, Qt::Key_Return); }, false},
        {"icon, then Enter",
         [](QWidget* d) {
             clickIcon(d);
             press(d, Qt::Key_Return);
         },
         true},
        {"Esc", [](QWidget* d) { press(d, Qt::Key_Escape); }, false},
        {"icon, then Esc",
         [](QWidget* d) {
             clickIcon(d);
             press(d, Qt::Key_Escape);
         },
         false},
        {"Sim", [](QWidget* d) { d->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click(); }, true},
        {"closed", [](QWidget* d) { d->close(); }, false},
    };
    for (const Case& c : cases) {
        QString caption, question, focused;
        auto shown = whenModalShows(QStringLiteral("WEliminar"), [&](QWidget* d) {
            caption = d->windowTitle();
            question = d->findChild<QLabel*>(QStringLiteral("lblConfirma"))->text();
            focused = d->focusWidget() ? d->focusWidget()->objectName() : QString();
            c.act(d);
        });
        const bool answer = WEliminar::ShowWEliminar(QStringLiteral("Pretende Eliminar o(s) Registo(s) Seleccionado(s) ?"),
                                                     QStringLiteral("Confirmar Eliminação :"));
        EXPECT_TRUE(*shown) << c.name;
        EXPECT_EQ(answer, c.result) << c.name;
        EXPECT_EQ(caption, QStringLiteral("Confirmar Eliminação :"));
        EXPECT_EQ(question, QStringLiteral("Pretende Eliminar o(s) Registo(s) Seleccionado(s) ?"));
        EXPECT_EQ(focused, QStringLiteral("cmdCancelar")) << c.name;
    }
}

}  // namespace
