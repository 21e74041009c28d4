#pragma once

#include "controls/field_focus.h"

#include <QFont>
#include <QWidget>
#include <functional>

class QKeyEvent;
class QLineEdit;
class QToolButton;

// What the program's own input fields share: one inner box that fills the
// field (the part the user types in or picks from), its colours, font and
// lock, the access and enabled states, the key events passed to the host,
// the enter and leave steps, and up and down buttons for the fields that
// step a value.
//
// Colours cross as B*65536 + G*256 + R; a value with the top bit set names a
// system colour (5 window background, 8 window text, 15 button face, 18
// button text). Key events carry Windows virtual-key codes (KeyCode), the
// typed character (KeyAscii) and the shift state (1 Shift, 2 Ctrl, 4 Alt),
// by reference, so that a host may change them or set them to 0 to drop the
// key.
class InputControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint32 ForeCor READ ForeCor WRITE setForeCor)
    Q_PROPERTY(qint32 BackCor READ BackCor WRITE setBackCor)
    Q_PROPERTY(QFont Fonte READ Fonte WRITE setFonte)
    Q_PROPERTY(bool Acesso READ Acesso WRITE setAcesso)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledState)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)

public:
    ~InputControl() override;

    qint32 ForeCor() const { return m_fore; }
    void setForeCor(qint32 colour);
    qint32 BackCor() const { return m_back; }
    void setBackCor(qint32 colour);
    QFont Fonte() const;
    void setFonte(const QFont& font);
    // Off, the field takes no input but keeps its normal look.
    bool Acesso() const { return Enabled(); }
    void setAcesso(bool on);
    // The field and its parts, with the disabled look.
    virtual bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
    virtual void setEnabledState(bool on);
    // The user can focus and select but change nothing; the buttons are off.
    bool Locked() const { return m_locked; }
    void setLocked(bool locked);
    void Refresh() { update(); }

    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

signals:
    void KeyPress(int& KeyAscii);

protected:
    explicit InputControl(QWidget* parent = nullptr);

    // The inner box; its key events go through keyDown, keyPress and keyUp.
    void setInner(QWidget* inner);
    QWidget* inner() const { return m_inner; }
    // A text box as the inner box; text fields are at least 315 twips high.
    QLineEdit* setTextBox(const QString& name, Qt::Alignment alignment);
    // Two arrow buttons at the right of the inner box, 240 twips wide.
    void addStepButtons(const std::function<void()>& up, const std::function<void()>& down);
    // The steps run as the inner box gains and loses the focus.
    void watchFocus(FieldFocus::Steps steps);
    FieldFocus* focusSteps() const { return m_focus; }

    // The key being handled, before the inner box sees it. Setting KeyCode
    // or KeyAscii to 0 drops the key; another KeyAscii is typed in its place.
    virtual void keyDown(int& KeyCode, int& Shift);
    virtual void keyPress(int& KeyAscii);
    virtual void keyUp(int& KeyCode, int& Shift);
    // The most characters the user may type into the inner box; 0 no limit.
    // Text the program puts there is never cut.
    virtual int typingLimit() const { return 0; }
    // Whether the key being handled came from the numeric keypad.
    bool keypadKey() const { return m_keypad; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyLook();
    bool deliver(QKeyEvent* original, int typed, int KeyAscii);
    bool lockedOut(QEvent* event);

    QWidget* m_inner = nullptr;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
    FieldFocus* m_focus = nullptr;
    qint32 m_fore;
    qint32 m_back;
    bool m_acessoLook = false;
    bool m_locked = false;
    bool m_keypad = false;
    bool m_delivering = false;
};
