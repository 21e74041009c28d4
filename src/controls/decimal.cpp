#include "controls/decimal.h"

#include "common/ediv.h"
#include "common/session/session_values.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <cmath>

namespace {

// The largest amount's integer part, as a single-precision number holds it.
constexpr float kLargestSingle = 922337203685477.0f;

// The separators are read again when a caller has emptied them.
void ensureRegionalSeparators()
{
    SessionValues& s = gSession();
    if (!s.SepDecimal.isEmpty() && !s.SepMilhares.isEmpty())
        return;
    s.SepDecimal = gEDiv().Get_locale(14);
    s.SepMilhares = gEDiv().Get_locale(15);
    s.GrupoDigitos = gEDiv().Get_locale(16);
}

// Up to eight decimals, no grouping, no trailing zeros, no exponent.
QString generalText(double value)
{
    QString text = QString::number(value, 'f', 8);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    const QString decimal = gSession().SepDecimal.isEmpty() ? QStringLiteral(".") : gSession().SepDecimal;
    return text.replace(u'.', decimal);
}

}  // namespace

Decimal::Decimal(QWidget* parent) : NumberField(parent)
{
    watchFocus({
        [this] { toEditForm(); },
        [this] {
            reformat();
            return true;
        },
        {},
    });
    reformat();
}

double Decimal::Valor() const
{
    return gEDiv().ArredondaValDecimal(m_value, decimais(), 1).toDouble();
}

void Decimal::setValor(double value)
{
    m_value = value;
    reformat();
}

void Decimal::SelCtrl()
{
    Text1()->selectAll();
}

void Decimal::reformat()
{
    ensureRegionalSeparators();
    Text1()->setText(generalText(m_value));
    m_texto = Text1()->text();
}

void Decimal::toEditForm()
{
    QString text = Text1()->text();
    if (!gSession().SepMilhares.isEmpty())
        text.remove(gSession().SepMilhares);
    Text1()->setText(text);
    Text1()->selectAll();
}

bool Decimal::eventFilter(QObject* watched, QEvent* event)
{
    // A click in the field selects its whole text again.
    if (watched == Text1() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        toEditForm();
    return InputControl::eventFilter(watched, event);
}

void Decimal::keyDown(int& KeyCode, int& Shift)
{
    if (KeyCode != 38 && KeyCode != 40)
        return;
    emit KeyDown(KeyCode, Shift);
    Text1()->selectAll();
}

void Decimal::keyPress(int& KeyAscii)
{
    const QString decimal = gSession().SepDecimal;
    const QChar mark = decimal.size() == 1 ? decimal.at(0) : QChar(u'.');
    const QString text = Text1()->text();
    if (!text.contains(mark) && comprimento() > 0 && text.size() > comprimento() && KeyAscii != u'.')
        KeyAscii = 0;
    // The decimal key types the regional mark, which the reading takes as
    // the decimal point even where "." groups thousands.
    if (KeyAscii == mark.unicode() || (keypadKey() && (KeyAscii == u'.' || KeyAscii == u',')))
        KeyAscii = mark.unicode();
    if (KeyAscii == 13) {
        reformat();
        emit Enter();
        int copy = 13;
        emit KeyPress(copy);
        return;
    }
    const bool passes = KeyAscii == mark.unicode() || (KeyAscii >= u'0' && KeyAscii <= u'9') || KeyAscii == u'.'
                        || KeyAscii == u'-' || KeyAscii == 8;
    if (!passes) {
        KeyAscii = 0;
        Text1()->setFocus();
        Text1()->end(false);
        QApplication::beep();
    }
}

void Decimal::keyUp(int& KeyCode, int& Shift)
{
    if (gEDiv().StrToSng(Text1()->text()) > kLargestSingle) {
        m_value = 0;
        resetAfterOverflow(QStringLiteral("Número demasiado Grande !\no Máximo é 922,337,203,685,477"));
        return;
    }
    m_value = gEDiv().StrToDbl(Text1()->text());
    emit KeyUp(KeyCode, Shift);
}
