#include "common/key_preview_widgets.h"

#include "common/ediv_widgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QPointer>

namespace {

class KeyPreview final : public QObject {
public:
    KeyPreview(QWidget* window, std::function<bool(QWidget*, QKeyEvent*)> first)
        : QObject(window), m_window(window), m_first(std::move(first))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || m_sending || !m_window)
            return false;
        auto* target = qobject_cast<QWidget*>(watched);
        if (!target || (target != m_window && !m_window->isAncestorOf(target)))
            return false;
        // A key travels up to the parents when a control leaves it; the
        // window sees it once, at the control it was typed in.
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus != target)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (m_first && m_first(target, key))
            return true;

        qint16 ascii = 0;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            ascii = 13;
        else if (key->key() == Qt::Key_Escape)
            ascii = 27;
        else if (!key->text().isEmpty())
            ascii = qint16(key->text().at(0).unicode());
        if (ascii == 0)
            return false;
        const qint16 typed = ascii;
        QPointer<QWidget> guard(target);
        EDivWidgets::ControlEnter(ascii, EDivWidgets::Tag(target));
        if (ascii == typed)
            return false;
        if (ascii != 0 && guard) {
            QKeyEvent replaced(QEvent::KeyPress, 0, key->modifiers(), QString(QChar(char16_t(ascii))));
            m_sending = true;
            QApplication::sendEvent(guard, &replaced);
            m_sending = false;
        }
        return true;
    }

private:
    QPointer<QWidget> m_window;
    std::function<bool(QWidget*, QKeyEvent*)> m_first;
    bool m_sending = false;
};

}  // namespace

void InstallKeyPreview(QWidget* window, std::function<bool(QWidget* focus, QKeyEvent* key)> first)
{
    if (window)
        new KeyPreview(window, std::move(first));
}
