#include "controls/field_focus.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

QPointer<FieldFocus> FieldFocus::s_busy;

namespace {

// The window losing or regaining the focus, or a popup opening over it, is
// no move from field to field.
bool isFieldMove(const QEvent* event)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

FieldFocus::FieldFocus(QWidget* box, Steps steps) : QObject(box), m_box(box), m_steps(std::move(steps))
{
    box->installEventFilter(this);
}

FieldFocus::~FieldFocus()
{
    if (s_busy == this)
        s_busy = nullptr;
}

void FieldFocus::selectAll()
{
    if (auto* line = qobject_cast<QLineEdit*>(m_box.data()))
        line->selectAll();
}

void FieldFocus::roundTrip()
{
    if (!m_box)
        return;
    if (m_steps.validate && !m_steps.validate()) {
        selectAll();
        return;
    }
    if (m_steps.leave)
        m_steps.leave();
    if (m_box->hasFocus()) {
        if (m_steps.enter)
            m_steps.enter();
        m_inside = true;
    } else {
        m_inside = false;
        m_box->setFocus(Qt::OtherFocusReason);
    }
}

bool FieldFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_box || (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut))
        return false;
    if (event->type() == QEvent::FocusIn) {
        if (s_busy == this) {
            // Back after a refused leave: the focus never left as far as the
            // field is concerned.
            s_busy = nullptr;
            selectAll();
        } else if (!s_busy && !m_inside) {
            // The first field of a window that opens gets the focus with the
            // window; that is an entry too.
            m_inside = true;
            if (m_steps.enter)
                m_steps.enter();
        }
        return false;
    }
    if (!isFieldMove(event) || s_busy || !m_inside)
        return false;
    s_busy = this;
    if (m_steps.validate && !m_steps.validate()) {
        QTimer::singleShot(0, this, [this] {
            if (!m_box || s_busy != this)
                return;
            m_box->setFocus(Qt::OtherFocusReason);
            // A box that cannot take the focus (hidden, disabled) ends the return.
            if (!m_box->hasFocus())
                s_busy = nullptr;
        });
        return false;
    }
    s_busy = nullptr;
    m_inside = false;
    if (m_steps.leave)
        m_steps.leave();
    return false;
}
