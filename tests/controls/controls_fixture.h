#pragma once

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "support/prompt_recorder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace controlstest {

// A window with the regional values of a Portuguese workstation whose
// thousands separator is "." and whose today is 10 March 2010; the fields
// under test are placed on it. Messages go to the recorder.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gSession() = SessionValues();
        SessionValues& s = gSession();
        s.SepDecimal = QStringLiteral(",");
        s.SepMilhares = QStringLiteral(".");
        s.GrupoDigitos = QStringLiteral("3");
        s.FormatoData = QStringLiteral("dd-MM-yyyy");
        s.SepData = QStringLiteral("-");
        s.SepDataLocal = QStringLiteral("-");
        gEDiv().SetHoje(QDate(2010, 3, 10));
        window.resize(400, 300);
    }
    void TearDown() override
    {
        gEDiv().SetHoje(QDate());
        gSession() = SessionValues();
    }

    template <typename T>
    T* place(const QString& name)
    {
        auto* field = new T(&window);
        field->setObjectName(name);
        return field;
    }

    void show()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }
    void focus(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    static Qt::Key keyOf(QChar c)
    {
        if (c.isDigit())
            return Qt::Key(Qt::Key_0 + c.digitValue());
        if (c.isLetter())
            return Qt::Key(Qt::Key_A + (c.toUpper().unicode() - 'A'));
        switch (c.unicode()) {
        case ',': return Qt::Key_Comma;
        case '.': return Qt::Key_Period;
        case '-': return Qt::Key_Minus;
        case '/': return Qt::Key_Slash;
        case '\\': return Qt::Key_Backslash;
        case ' ': return Qt::Key_Space;
        default: return Qt::Key_unknown;
        }
    }
    // One press and release at the widget that has the focus (or at w).
    static void key(Qt::Key k, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier,
                    QWidget* w = nullptr)
    {
        QWidget* target = w ? w : QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent press(QEvent::KeyPress, k, mods, text);
        QApplication::sendEvent(target, &press);
        target = w ? w : QApplication::focusWidget();
        QKeyEvent release(QEvent::KeyRelease, k, mods, text);
        QApplication::sendEvent(target, &release);
        QApplication::processEvents();
    }
    static void type(const QString& chars, QWidget* w = nullptr)
    {
        for (const QChar c : chars)
            key(keyOf(c), QString(c), Qt::NoModifier, w);
    }
    static void tab() { key(Qt::Key_Tab); }
    static void enter() { key(Qt::Key_Return, QStringLiteral("\r")); }

    static bool wholeSelected(const QLineEdit* box)
    {
        return !box->text().isEmpty() && box->selectedText() == box->text();
    }

    testsupport::PromptRecorder prompts;
    QWidget window;
};

}  // namespace controlstest
