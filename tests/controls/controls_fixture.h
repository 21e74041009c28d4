#pragma once

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "support/key_typing.h"
#include "support/prompt_recorder.h"
#include "support/regional_values.h"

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
        testsupport::usePortugueseRegionalValues();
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

    static void key(Qt::Key k, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier,
                    QWidget* w = nullptr)
    {
        ASSERT_NE(w ? w : QApplication::focusWidget(), nullptr);
        testsupport::key(k, text, mods, w);
    }
    static void type(const QString& chars, QWidget* w = nullptr) { testsupport::type(chars, w); }
    static void tab() { testsupport::tab(); }
    static void enter() { key(Qt::Key_Return, QStringLiteral("\r")); }

    static bool wholeSelected(const QLineEdit* box)
    {
        return !box->text().isEmpty() && box->selectedText() == box->text();
    }

    testsupport::PromptRecorder prompts;
    QWidget window;
};

}  // namespace controlstest
