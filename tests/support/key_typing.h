#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace testsupport {

// Keys as a user types them: a press and a release at the widget that has
// the focus when each arrives (or at `at`), then pending events run.
inline Qt::Key keyOf(QChar c)
{
    if (c.isDigit())
        return Qt::Key(Qt::Key_0 + c.digitValue());
    if (c.isLetter() && c.unicode() < 128)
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

inline void key(Qt::Key k, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier,
                QWidget* at = nullptr)
{
    QWidget* target = at ? at : QApplication::focusWidget();
    if (!target)
        return;
    QKeyEvent press(QEvent::KeyPress, k, mods, text);
    QApplication::sendEvent(target, &press);
    target = at ? at : QApplication::focusWidget();
    if (target) {
        QKeyEvent release(QEvent::KeyRelease, k, mods, text);
        QApplication::sendEvent(target, &release);
    }
    QApplication::processEvents();
}

inline void type(const QString& chars, QWidget* at = nullptr)
{
    for (const QChar c : chars)
        key(keyOf(c), QString(c), Qt::NoModifier, at);
}

inline void tab() { key(Qt::Key_Tab); }

}  // namespace testsupport
