#include "controls/edatas.h"

#include "common/dates/typed_date.h"
#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/text/text_pieces.h"
#include "common/userprompt.h"

#include <QDate>
#include <QLineEdit>
#include <QToolButton>

using textpieces::regionalSeparator;

Edatas::Edatas(QWidget* parent)
    : InputControl(parent), m_txtData(setTextBox(QStringLiteral("txtData"), Qt::AlignLeft))
{
    addStepButtons([this] { stepDays(1); }, [this] { stepDays(-1); });
    watchFocus({
        [this] { m_txtData->selectAll(); },
        [this] {
            bool cancel = false;
            validaData(m_txtData->text(), &cancel);
            return !cancel;
        },
        [this] {
            bool unused = false;
            validaData(m_txtData->text(), &unused);
        },
    });
}

void Edatas::setConteudo(const QString& text)
{
    validaData(text);
}

void Edatas::setConteudoAMD(const QString& text)
{
    if (text.trimmed().isEmpty()) {
        m_txtData->clear();
        m_conteudoAMD.clear();
        m_conteudo.clear();
        return;
    }
    QString digits = text;
    digits.remove(regionalSeparator()).remove(u'-');
    const QString year = digits.mid(0, 4);
    const QString month = textpieces::zerar(digits.mid(4, 2), 2);
    const QString day = textpieces::zerar(digits.mid(6, 2), 2);
    QString typed;
    for (const QChar letter : gEDiv().CreateStrPos()) {
        if (letter == u'D')
            typed += day;
        else if (letter == u'M')
            typed += month;
        else if (letter == u'Y' || letter == u'A')
            typed += year;
    }
    m_txtData->setText(typed);
    validaData(typed);
}

bool Edatas::Enabled() const
{
    return m_txtData->isEnabled();
}

void Edatas::setEnabledState(bool on)
{
    m_txtData->setEnabled(on);
    upButton()->setEnabled(on && !Locked());
    downButton()->setEnabled(on && !Locked());
    InputControl::setEnabledState(on);
}

bool Edatas::validaData(const QString& text, bool* cancel)
{
    if (text.trimmed().isEmpty()) {
        m_txtData->clear();
        m_conteudoAMD.clear();
        m_conteudo.clear();
        return true;
    }
    const TypedDate typed = TypedDate::read(text);
    QString refusal;
    if (typed.fault == TypedDate::Fault::OutOfRange)
        refusal = TypedDate::orderMessage();
    else if (typed.fault == TypedDate::Fault::NoSuchDay)
        refusal = QStringLiteral("Data Invalida\n-");
    else if (typed.year < QLatin1String("1000"))
        refusal = QStringLiteral("Data Invalida\n") + typed.iso();
    if (refusal.isEmpty()) {
        m_conteudoAMD = typed.iso();
        m_conteudo = typed.shown();
        m_txtData->setText(m_conteudo);
        return true;
    }
    UserPrompt::current().message(refusal, QString(), UserPrompt::Icon::Critical);
    m_txtData->clear();
    if (cancel)
        *cancel = true;
    else
        m_txtData->setFocus();
    return false;
}

void Edatas::stepDays(int days)
{
    const QString typed = m_txtData->text();
    // A date typed but not checked yet is where the step starts.
    if (!typed.trimmed().isEmpty() && typed != m_conteudo && !validaData(typed))
        return;
    if (m_txtData->text().trimmed().isEmpty()) {
        const QString separator = regionalSeparator();
        m_txtData->setText(separator + separator);
        validaData(m_txtData->text());
    }
    QString next;
    const QDate stored = QDate::fromString(m_conteudoAMD, QStringLiteral("yyyy-MM-dd"));
    if (stored.isValid())
        next = stored.addDays(days).toString(textpieces::qtFormat(textpieces::regionalFormat()));
    validaData(next);
    if (days > 0)
        emit UpClick();
    else
        emit DownClick();
}

void Edatas::keyDown(int& KeyCode, int&)
{
    if (KeyCode == 40)
        stepDays(-1);
    else if (KeyCode == 38)
        stepDays(1);
}

void Edatas::keyPress(int& KeyAscii)
{
    if (KeyAscii == 8)
        return;
    const QString separator = regionalSeparator();
    const QString text = m_txtData->text();
    const bool selection = m_txtData->hasSelectedText();
    // A blank separator in the desktop's settings was replaced by another;
    // the space bar still types it.
    const SessionValues& session = gSession();
    if (KeyAscii == 32 && session.SepDataLocal.trimmed().isEmpty() && session.SepData != session.SepDataLocal
        && separator.size() == 1)
        KeyAscii = separator.at(0).unicode();
    if (separator.size() == 1 && KeyAscii == separator.at(0).unicode()) {
        if (!selection && gEDiv().ContaCHR(text, separator) > 1)
            KeyAscii = 0;
        return;
    }
    if (KeyAscii >= u'0' && KeyAscii <= u'9') {
        if (!selection && text.size() > 10)
            KeyAscii = 0;
    } else if (KeyAscii == 13 || KeyAscii == 27) {
        if (!selection && text.size() > 10)
            KeyAscii = 0;
        else
            validaData(text);
    } else {
        KeyAscii = 0;
    }
    emit KeyPress(KeyAscii);
}

void Edatas::keyUp(int& KeyCode, int&)
{
    if (KeyCode == 13 || KeyCode == 40 || KeyCode == 38)
        m_txtData->selectAll();
}
