#include "controls/inteiro.h"

#include "common/text/text_pieces.h"
#include "common/userprompt.h"

#include <QLineEdit>
#include <QToolButton>
#include <cmath>

namespace {

bool fits16(double n) { return n >= -32768 && n <= 32767; }

}  // namespace

Inteiro::Inteiro(QWidget* parent) : InputControl(parent), m_text1(setTextBox(QStringLiteral("Text1"), Qt::AlignRight))
{
    m_text1->setText(QStringLiteral("0"));
    addStepButtons(
        [this] {
            step(1);
            focusSteps()->roundTrip();
        },
        [this] {
            step(-1);
            focusSteps()->roundTrip();
        });
    setBackCor(0xFFFFFF);
    setForeCor(0);
    watchFocus({
        [this] { m_text1->selectAll(); },
        [this] {
            takeOverTyped();
            if (numberInText() < m_min) {
                UserPrompt::current().message(
                    QStringLiteral("Número demasiado Pequeno !\no Mínimo é ") + QString::number(m_min), QString(),
                    UserPrompt::Icon::None);
                m_text1->setText(QString::number(m_min));
                takeOverTyped();
            }
            return true;
        },
        [this] {
            if (numberInText() < m_min)
                m_text1->setText(QString::number(m_min));
            if (numberInText() > m_max)
                m_text1->setText(QString::number(m_max));
        },
    });
}

double Inteiro::numberInText() const
{
    return textpieces::leadingNumber(m_text1->text());
}

int Inteiro::Valor() const
{
    const double n = std::nearbyint(numberInText());
    return fits16(n) ? int(n) : 0;
}

void Inteiro::setValor(int value)
{
    if (value > m_max)
        value = m_max;
    if (value < m_min)
        value = m_min;
    setButtonsValue(value);
}

void Inteiro::setMaximo(int bound)
{
    if (!fits16(bound))
        return;
    if (numberInText() > bound)
        m_text1->setText(QString::number(bound));
    m_max = qint16(bound);
    if (m_value > m_max)
        m_value = m_max;
}

void Inteiro::setMinimo(int bound)
{
    if (!fits16(bound))
        return;
    if (numberInText() < bound)
        m_text1->setText(QString::number(bound));
    m_min = qint16(bound);
    if (m_value < m_min)
        m_value = m_min;
}

void Inteiro::setButtonsValue(int value)
{
    const bool changed = value != m_value;
    m_value = qint16(value);
    m_text1->setText(QString::number(m_value));
    if (changed)
        emit Change();
}

void Inteiro::takeOverTyped()
{
    const double n = std::nearbyint(numberInText());
    if (n >= m_min && n <= m_max && n != m_value)
        setButtonsValue(int(n));
}

bool Inteiro::step(int by)
{
    // A number typed but not yet taken over is where the step starts.
    takeOverTyped();
    const int next = m_value + by;
    if (next < m_min || next > m_max)
        return false;
    setButtonsValue(next);
    return true;
}

void Inteiro::keyDown(int& KeyCode, int&)
{
    if ((KeyCode == 40 || KeyCode == 38) && step(KeyCode == 38 ? 1 : -1))
        focusSteps()->roundTrip();
}

void Inteiro::keyPress(int& KeyAscii)
{
    const QString text = m_text1->text();
    if (KeyAscii == u'-') {
        const bool wholeSelected = m_text1->selectedText().size() == text.size();
        if (!wholeSelected && text.contains(u'-'))
            KeyAscii = 0;
    } else if (KeyAscii == 92) {
        KeyAscii = 0;
        emit ShowCalculadora();
    } else if (KeyAscii != 8 && !(KeyAscii >= u'0' && KeyAscii <= u'9')) {
        KeyAscii = 0;
        m_text1->setFocus();
        m_text1->end(false);
    }
    if (KeyAscii == 0) {
        focusSteps()->roundTrip();
        return;
    }
    emit KeyPress(KeyAscii);
}

void Inteiro::keyUp(int&, int&)
{
    if (numberInText() <= m_max)
        return;
    UserPrompt::current().message(QStringLiteral("Número demasiado Grande !\no Máximo é ") + QString::number(m_max),
                                  QString(), UserPrompt::Icon::None);
    m_text1->setText(QString::number(m_max));
    focusSteps()->roundTrip();
}
