#include "controls/combo_control.h"

#include <QComboBox>
#include <QEvent>

ComboControl::ComboControl(QWidget* parent) : InputControl(parent), m_combo(new QComboBox(this))
{
    m_combo->setObjectName(QStringLiteral("Combo1"));
    m_combo->setEditable(false);
    setInner(m_combo);
    connect(m_combo, &QComboBox::currentIndexChanged, this, [this](int) { emit SelClick(); });
    fitHeight();
}

void ComboControl::keyPress(int& KeyAscii)
{
    emit KeyPress(KeyAscii);
}

bool ComboControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_combo && event->type() == QEvent::FontChange)
        fitHeight();
    return InputControl::eventFilter(watched, event);
}

void ComboControl::fitHeight()
{
    setFixedHeight(m_combo->sizeHint().height());
}
