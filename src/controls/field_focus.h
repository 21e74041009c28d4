#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// Runs a field's enter steps when its inner box gains the focus and its leave
// steps when the box loses it. A refused leave gives the focus back, once the
// move is over, with the text selected, as if it had never left. Focus that a
// message box or a popup takes and returns is no move at all, and no other
// field runs its steps while a leave check shows its message, so a message
// cannot start another check.
class FieldFocus : public QObject {
public:
    struct Steps {
        std::function<void()> enter;     // the box got the focus
        std::function<bool()> validate;  // false keeps the focus in the box
        std::function<void()> leave;     // the box lost the focus
    };

    FieldFocus(QWidget* box, Steps steps);
    ~FieldFocus() override;

    // The leave steps and then the enter steps, as when the focus goes away
    // and comes straight back; the box takes the focus when it has not got it.
    void roundTrip();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectAll();

    QPointer<QWidget> m_box;
    Steps m_steps;
    // Whether the enter steps ran and the leave steps have not yet.
    bool m_inside = false;
    // The field whose leave check runs, or whose refused leave is taking the
    // focus back; every other field runs no steps while the focus passes.
    static QPointer<FieldFocus> s_busy;
};
