#include "common/widgets/key_preview.h"

#include "common/widgets/ediv_widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace {

// The program's own fields give the focus to an inner part; the keys are
// the field's, and so is the Tag.
QWidget* controlOf(QWidget* focus)
{
    QWidget* w = focus;
    while (w->parentWidget() && w->parentWidget()->focusProxy() == w)
        w = w->parentWidget();
    return w;
}

class KeyPreview final : public QObject {
public:
    KeyPreview(QWidget* window, QAbstractButton* cancel, std::function<bool(QWidget*, int)> drop)
        : QObject(window), m_window(window), m_cancel(cancel), m_drop(std::move(drop))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || m_resending)
            return false;
        auto* target = qobject_cast<QWidget*>(watched);
        // A window inside the main window's workspace is no window of its own.
        if (!target || !m_window || (target != m_window && !m_window->isAncestorOf(target)))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            focus = target;
        focus = controlOf(focus);
        if (m_drop && m_drop(focus, key->key()))
            return true;
        qint16 ascii = 0;
        switch (key->key()) {
        case Qt::Key_Escape:
            if (m_cancel && m_cancel->isEnabled() && m_cancel->isVisible()) {
                m_cancel->click();
                return true;
            }
            ascii = 27;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (auto* button = qobject_cast<QAbstractButton*>(focus)) {
                button->click();
                return true;
            }
            ascii = 13;
            break;
        default: {
            const QString text = key->text();
            if (text.size() != 1)
                return false;
            ascii = qint16(text.at(0).unicode() > 0x7FFF ? 0 : text.at(0).unicode());
            if (ascii < 32)
                return false;
            break;
        }
        }
        const qint16 before = ascii;
        EDivWidgets::ControlEnter(ascii, EDivWidgets::Tag(focus));
        if (ascii == before)
            return false;
        if (ascii != 0) {
            QPointer<QWidget> guard(target);
            QKeyEvent replaced(QEvent::KeyPress, key->key(), key->modifiers(), QString(QChar(ushort(ascii))));
            m_resending = true;
            QApplication::sendEvent(target, &replaced);
            m_resending = false;
        }
        return true;
    }

private:
    QPointer<QWidget> m_window;
    QPointer<QAbstractButton> m_cancel;
    std::function<bool(QWidget*, int)> m_drop;
    bool m_resending = false;
};

}  // namespace

void InstallKeyPreview(QWidget* window, QAbstractButton* cancelButton, std::function<bool(QWidget*, int)> dropKey)
{
    if (window)
        new KeyPreview(window, cancelButton, std::move(dropKey));
}
