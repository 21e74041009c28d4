#include "controls/valor.h"

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "common/widgets/ediv_widgets.h"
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

Valor::Valor(QWidget* parent) : NumberField(parent)
{
    watchFocus({
        [this] {
            Text1()->setText(textoParaEdicao());
            Text1()->selectAll();
        },
        [this] {
            reformat();
            return true;
        },
        [this] {
            reformat();
            emit evalLostFocus();
        },
    });
    reformat();
}

Currency Valor::valor() const
{
    return gEDiv().ArredondaVal(m_amount, decimais(), 1);
}

void Valor::setValor(Currency amount)
{
    m_amount = amount;
    reformat();
}

void Valor::SelCtrl()
{
    EDivWidgets::Sel(Text1());
}

void Valor::reformat()
{
    m_amount = gEDiv().ArredondaVal(m_amount, decimais(), 1);
    Text1()->setText(gEDiv().FDNum(m_amount, decimais(), 0, 0, QString(), QString()));
}

QString Valor::textoParaEdicao() const
{
    const Currency whole = m_amount.truncatedTo(0);
    // An amount between -1 and 0 keeps its sign, so that the keys typed next
    // keep it too.
    const QString integer = (m_amount.raw() < 0 && whole.raw() == 0 ? QStringLiteral("-") : QString())
                            + QString::number(whole.toInteger());
    if (decimais() < 1)
        return integer;
    const QString plain = m_amount.toMinimalString();
    const qsizetype point = plain.indexOf(u'.');
    if (point < 0)
        return integer + u'.' + QString(decimais(), u'0');
    return integer + plain.mid(point);
}

void Valor::keyDown(int& KeyCode, int& Shift)
{
    if (KeyCode == 38 || KeyCode == 40)
        Text1()->selectAll();
    emit KeyDown(KeyCode, Shift);
}

void Valor::keyPress(int& KeyAscii)
{
    const QString decimal = gSession().SepDecimal;
    const QString text = Text1()->text();
    if (KeyAscii == 92) {
        KeyAscii = 0;
        emit ShowCalculadora();
        return;
    }
    if (KeyAscii == u'.' || (decimal.size() == 1 && KeyAscii == decimal.at(0).unicode())) {
        KeyAscii = text.contains(u'.') && !wholeTextSelected(Text1()) ? 0 : int(u'.');
    } else if (KeyAscii == u'-') {
        if (text.contains(u'-') && !wholeTextSelected(Text1()))
            KeyAscii = 0;
    } else if (KeyAscii == 13 || KeyAscii == 27) {
        reformat();
    } else if (!(KeyAscii >= u'0' && KeyAscii <= u'9') && KeyAscii != 8) {
        KeyAscii = 0;
        Text1()->setFocus();
        Text1()->end(false);
    }
    if (KeyAscii != 0)
        emit KeyPress(KeyAscii);
}

void Valor::keyUp(int& KeyCode, int& Shift)
{
    const QString number = leadingNumberText(Text1()->text());
    if (number.toDouble() > kLargestWhole) {
        m_amount = Currency();
        resetAfterOverflow(QStringLiteral("Número demasiado Grande !\no Máximo é 922,337,203,685,477.00"));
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
