#include "controls/input_control.h"

#include "common/widgets/ediv_widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr qint32 kSystemColour = qint32(0x80000000);
constexpr qint32 kWindowBackground = kSystemColour | 5;
constexpr qint32 kWindowText = kSystemColour | 8;

QColor colourOf(qint32 code, const QPalette& system)
{
    if ((code & kSystemColour) == 0)
        return QColor(code & 0xFF, (code >> 8) & 0xFF, (code >> 16) & 0xFF);
    switch (code & 0xFF) {
    case 8: return system.color(QPalette::Active, QPalette::Text);
    case 15: return system.color(QPalette::Active, QPalette::Button);
    case 18: return system.color(QPalette::Active, QPalette::ButtonText);
    default: return system.color(QPalette::Active, QPalette::Base);
    }
}

int shiftOf(const QKeyEvent* e)
{
    int shift = 0;
    if (e->modifiers() & Qt::ShiftModifier)
        shift |= 1;
    if (e->modifiers() & Qt::ControlModifier)
        shift |= 2;
    if (e->modifiers() & Qt::AltModifier)
        shift |= 4;
    return shift;
}

// The character a key types, as the host sees it; 0 for keys that type
// none (Tab moves the focus, Delete edits).
int asciiOf(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete: return 0;
    default: break;
    }
    const QString text = e->text();
    if (text.size() != 1 || text.at(0).unicode() == 127)
        return 0;
    return text.at(0).unicode();
}

Qt::Key keyOfCharacter(int ascii)
{
    switch (ascii) {
    case 8: return Qt::Key_Backspace;
    case 13: return Qt::Key_Return;
    case 27: return Qt::Key_Escape;
    default: return Qt::Key_unknown;
    }
}

}  // namespace

InputControl::InputControl(QWidget* parent) : QWidget(parent), m_fore(kWindowText), m_back(kWindowBackground)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
}

InputControl::~InputControl()
{
    // Destroying the box may move the focus; the steps must not run on a
    // field that is half gone.
    delete m_focus;
}

void InputControl::setInner(QWidget* inner)
{
    m_inner = inner;
    static_cast<QHBoxLayout*>(layout())->insertWidget(0, inner, 1);
    setFocusProxy(inner);
    inner->installEventFilter(this);
    applyLook();
}

void InputControl::addStepButtons(const std::function<void()>& up, const std::function<void()>& down)
{
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const int width = EDivWidgets::TwipsToPixels(240);
    auto make = [&](Qt::ArrowType arrow, const std::function<void()>& press) {
        auto* b = new QToolButton(this);
        b->setArrowType(arrow);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        b->setFixedWidth(width);
        // The buttons share the box's height; they ask for none of their own.
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
        connect(b, &QToolButton::clicked, this, press);
        column->addWidget(b, 1);
        return b;
    };
    m_up = make(Qt::UpArrow, up);
    m_down = make(Qt::DownArrow, down);
    static_cast<QHBoxLayout*>(layout())->addLayout(column);
}

QLineEdit* InputControl::setTextBox(const QString& name, Qt::Alignment alignment)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setAlignment(alignment | Qt::AlignVCenter);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setInner(box);
    setMinimumHeight(EDivWidgets::TwipsToPixels(315));
    return box;
}

void InputControl::watchFocus(FieldFocus::Steps steps)
{
    delete m_focus;
    m_focus = new FieldFocus(m_inner, std::move(steps));
}

void InputControl::setLocked(bool locked)
{
    m_locked = locked;
    if (auto* line = qobject_cast<QLineEdit*>(m_inner))
        line->setReadOnly(locked);
    for (QToolButton* b : {m_up, m_down})
        if (b)
            b->setEnabled(!locked);
}

// A locked list still tells the host its keys, but does not move.
bool InputControl::lockedOut(QEvent* event)
{
    if (!m_locked || !qobject_cast<QComboBox*>(m_inner))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: return true;
    default: return false;
    }
}

void InputControl::setForeCor(qint32 colour)
{
    m_fore = colour;
    applyLook();
}

void InputControl::setBackCor(qint32 colour)
{
    m_back = colour;
    applyLook();
}

QFont InputControl::Fonte() const
{
    return m_inner ? m_inner->font() : font();
}

void InputControl::setFonte(const QFont& font)
{
    if (m_inner)
        m_inner->setFont(font);
}

void InputControl::setAcesso(bool on)
{
    m_acessoLook = !on;
    applyLook();
    QWidget::setEnabled(on);
}

void InputControl::setEnabledState(bool on)
{
    m_acessoLook = false;
    applyLook();
    QWidget::setEnabled(on);
}

void InputControl::applyLook()
{
    if (!m_inner)
        return;
    const QPalette system = QApplication::palette(m_inner);
    QPalette p = system;
    const QColor fore = colourOf(m_fore, system);
    const QColor back = colourOf(m_back, system);
    QList<QPalette::ColorGroup> groups{QPalette::Active, QPalette::Inactive};
    if (m_acessoLook)
        groups << QPalette::Disabled;
    for (QPalette::ColorGroup g : groups) {
        for (QPalette::ColorRole r : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
            p.setColor(g, r, fore);
        for (QPalette::ColorRole r : {QPalette::Base, QPalette::Button, QPalette::Window})
            p.setColor(g, r, back);
    }
    m_inner->setPalette(p);
}

void InputControl::keyDown(int&, int&) {}
void InputControl::keyPress(int&) {}
void InputControl::keyUp(int&, int&) {}

bool InputControl::deliver(QKeyEvent* original, int typed, int KeyAscii)
{
    if (KeyAscii == 0)
        return true;
    if (KeyAscii >= 32 && typingLimit() > 0) {
        if (auto* line = qobject_cast<QLineEdit*>(m_inner);
            line && line->text().size() - line->selectedText().size() >= typingLimit())
            return true;
    }
    if (KeyAscii == typed)
        return false;
    QKeyEvent replaced(QEvent::KeyPress, keyOfCharacter(KeyAscii), original->modifiers() & ~Qt::KeypadModifier,
                       QString(QChar(KeyAscii)));
    m_delivering = true;
    QCoreApplication::sendEvent(m_inner, &replaced);
    m_delivering = false;
    return true;
}

bool InputControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_inner || m_delivering)
        return QWidget::eventFilter(watched, event);
    if (lockedOut(event))
        return true;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return QWidget::eventFilter(watched, event);
        m_keypad = key->modifiers() & Qt::KeypadModifier;
        const int code = EDivWidgets::VirtualKeyOf(key->key());
        int KeyCode = code;
        int Shift = shiftOf(key);
        keyDown(KeyCode, Shift);
        if (code != 0 && KeyCode == 0)
            return true;
        const bool lockedList = m_locked && qobject_cast<QComboBox*>(m_inner);
        const int typed = asciiOf(key);
        if (typed == 0)
            return lockedList;
        int KeyAscii = typed;
        keyPress(KeyAscii);
        const bool taken = deliver(key, typed, KeyAscii);
        return taken || lockedList;
    }
    if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        int KeyCode = EDivWidgets::VirtualKeyOf(key->key());
        int Shift = shiftOf(key);
        keyUp(KeyCode, Shift);
    }
    return QWidget::eventFilter(watched, event);
}
