#include "controls/valor.h"

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "common/widgets/ediv_widgets.h"
#include "controls/field_focus.h"
#include "controls/number_text.h"

#include <QLineEdit>

namespace {

// The integer part of the largest amount.
constexpr double kLargestWhole = 922337203685477.0;

bool wholeTextSelected(const QLineEdit* box)
{
    return box->selectedText().size() == box->text().size();
}

}  // namespace

Valor::Valor(QWidget* parent) : InputControl(parent), m_text1(new QLineEdit(this))
{
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setInner(m_text1);
    keepTextHeight();
    m_focus = new FieldFocus(m_text1, {
        [this] {
            m_text1->setText(textoParaEdicao());
            m_text1->selectAll();
        },
        [this] {
            formataValor();
            return true;
        },
        [this] {
            formataValor();
            emit evalLostFocus();
        },
    });
    formataValor();
}

Valor::~Valor()
{
    // Destroying the box may move the focus; the steps must not run on a
    // field that is half gone.
    delete m_focus;
}

void Valor::setComprimento(const QVariant& length)
{
    bool ok = false;
    const int n = length.toInt(&ok);
    if (ok && n >= 0)
        m_comprimento = n;
}

void Valor::setDecimais(const QVariant& places)
{
    bool ok = false;
    const int n = places.toInt(&ok);
    if (!ok)
        m_decimais = 0;
    else if (n >= -32768 && n <= 32767)
        m_decimais = qint16(n);
    formataValor();
}

Currency Valor::valor() const
{
    return gEDiv().ArredondaVal(m_amount, m_decimais, 1);
}

void Valor::setValor(Currency amount)
{
    m_amount = amount;
    formataValor();
}

void Valor::setSeparador(const QVariant& separator)
{
    m_separador = separator;
    formataValor();
}

bool Valor::Locked() const
{
    return m_text1->isReadOnly();
}

void Valor::setLocked(bool locked)
{
    m_text1->setReadOnly(locked);
}

void Valor::SelCtrl()
{
    EDivWidgets::Sel(m_text1);
}

void Valor::formataValor()
{
    m_amount = gEDiv().ArredondaVal(m_amount, m_decimais, 1);
    m_text1->setText(gEDiv().FDNum(m_amount, m_decimais, 0, 0, QString(), QString()));
}

QString Valor::textoParaEdicao() const
{
    const Currency whole = m_amount.truncatedTo(0);
    // An amount between -1 and 0 keeps its sign, so that the keys typed next
    // keep it too.
    const QString integer = (m_amount.raw() < 0 && whole.raw() == 0 ? QStringLiteral("-") : QString())
                            + QString::number(whole.toInteger());
    if (m_decimais < 1)
        return integer;
    const QString plain = m_amount.toMinimalString();
    const qsizetype point = plain.indexOf(u'.');
    if (point < 0)
        return integer + u'.' + QString(m_decimais, u'0');
    return integer + plain.mid(point);
}

void Valor::keyDown(int& KeyCode, int& Shift)
{
    if (KeyCode == 38 || KeyCode == 40)
        m_text1->selectAll();
    emit KeyDown(KeyCode, Shift);
}

void Valor::keyPress(int& KeyAscii)
{
    const QString decimal = gSession().SepDecimal;
    const QString text = m_text1->text();
    if (KeyAscii == 92) {
        KeyAscii = 0;
        emit ShowCalculadora();
        return;
    }
    if (KeyAscii == u'.' || (decimal.size() == 1 && KeyAscii == decimal.at(0).unicode())) {
        KeyAscii = text.contains(u'.') && !wholeTextSelected(m_text1) ? 0 : int(u'.');
    } else if (KeyAscii == u'-') {
        if (text.contains(u'-') && !wholeTextSelected(m_text1))
            KeyAscii = 0;
    } else if (KeyAscii == 13 || KeyAscii == 27) {
        formataValor();
    } else if (!(KeyAscii >= u'0' && KeyAscii <= u'9') && KeyAscii != 8) {
        KeyAscii = 0;
        m_text1->setFocus();
        m_text1->end(false);
    }
    if (KeyAscii != 0)
        emit KeyPress(KeyAscii);
}

void Valor::keyUp(int& KeyCode, int& Shift)
{
    const QString number = leadingNumberText(m_text1->text());
    if (number.toDouble() > kLargestWhole) {
        UserPrompt::current().message(
            QStringLiteral("Número demasiado Grande !\no Máximo é 922,337,203,685,477.00"), QString(),
            UserPrompt::Icon::None);
        m_text1->setText(QStringLiteral("0"));
        m_amount = Currency();
        m_focus->roundTrip();
        return;
    }
    // After Esc and Enter the box shows the amount formatted, which does not
    // read back as the amount.
    if (KeyCode != 27 && KeyCode != 16 && KeyCode != 13) {
        if (number.isEmpty())
            m_amount = Currency();
        else if (const std::optional<Currency> typed = Currency::fromString(number))
            m_amount = *typed;
    }
    emit KeyUp(KeyCode, Shift);
}
