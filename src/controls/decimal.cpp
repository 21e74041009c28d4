#include "controls/decimal.h"

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "controls/field_focus.h"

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

Decimal::Decimal(QWidget* parent) : InputControl(parent), m_text1(new QLineEdit(this))
{
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setInner(m_text1);
    keepTextHeight();
    m_focus = new FieldFocus(m_text1, {
        [this] { toEditForm(); },
        [this] {
            formataDecimal();
            return true;
        },
        {},
    });
    formataDecimal();
}

Decimal::~Decimal()
{
    // Destroying the box may move the focus; the steps must not run on a
    // field that is half gone.
    delete m_focus;
}

void Decimal::setComprimento(const QVariant& length)
{
    bool ok = false;
    const int n = length.toInt(&ok);
    if (ok && n >= 0)
        m_comprimento = n;
}

void Decimal::setDecimais(const QVariant& places)
{
    bool ok = false;
    const int n = places.toInt(&ok);
    if (!ok)
        m_decimais = 0;
    else if (n >= -32768 && n <= 32767)
        m_decimais = qint16(n);
    formataDecimal();
}

double Decimal::Valor() const
{
    return gEDiv().ArredondaValDecimal(m_value, m_decimais, 1).toDouble();
}

void Decimal::setValor(double value)
{
    m_value = value;
    formataDecimal();
}

void Decimal::setSeparador(const QVariant& separator)
{
    m_separador = separator;
    formataDecimal();
}

bool Decimal::Locked() const
{
    return m_text1->isReadOnly();
}

void Decimal::setLocked(bool locked)
{
    m_text1->setReadOnly(locked);
}

void Decimal::SelCtrl()
{
    m_text1->selectAll();
}

void Decimal::formataDecimal()
{
    ensureRegionalSeparators();
    m_text1->setText(generalText(m_value));
    m_texto = m_text1->text();
}

void Decimal::toEditForm()
{
    QString text = m_text1->text();
    if (!gSession().SepMilhares.isEmpty())
        text.remove(gSession().SepMilhares);
    m_text1->setText(text);
    m_text1->selectAll();
}

bool Decimal::eventFilter(QObject* watched, QEvent* event)
{
    // A click in the field selects its whole text again.
    if (watched == m_text1 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        toEditForm();
    return InputControl::eventFilter(watched, event);
}

void Decimal::keyDown(int& KeyCode, int& Shift)
{
    if (KeyCode != 38 && KeyCode != 40)
        return;
    emit KeyDown(KeyCode, Shift);
    m_text1->selectAll();
}

void Decimal::keyPress(int& KeyAscii)
{
    const QString decimal = gSession().SepDecimal;
    const QChar mark = decimal.size() == 1 ? decimal.at(0) : QChar(u'.');
    const QString text = m_text1->text();
    if (!text.contains(mark) && m_comprimento > 0 && text.size() > m_comprimento && KeyAscii != u'.')
        KeyAscii = 0;
    // The decimal key types the regional mark, which the reading takes as
    // the decimal point even where "." groups thousands.
    if (KeyAscii == mark.unicode() || (keypadKey() && (KeyAscii == u'.' || KeyAscii == u',')))
        KeyAscii = mark.unicode();
    if (KeyAscii == 13) {
        formataDecimal();
        emit Enter();
        int copy = 13;
        emit KeyPress(copy);
        return;
    }
    const bool passes = KeyAscii == mark.unicode() || (KeyAscii >= u'0' && KeyAscii <= u'9') || KeyAscii == u'.'
                        || KeyAscii == u'-' || KeyAscii == 8;
    if (!passes) {
        KeyAscii = 0;
        m_text1->setFocus();
        m_text1->end(false);
        QApplication::beep();
    }
}

void Decimal::keyUp(int& KeyCode, int& Shift)
{
    if (gEDiv().StrToSng(m_text1->text()) > kLargestSingle) {
        UserPrompt::current().message(QStringLiteral("Número demasiado Grande !\no Máximo é 922,337,203,685,477"),
                                      QString(), UserPrompt::Icon::None);
        m_text1->setText(QStringLiteral("0"));
        m_value = 0;
        m_focus->roundTrip();
        return;
    }
    m_value = gEDiv().StrToDbl(m_text1->text());
    emit KeyUp(KeyCode, Shift);
}
