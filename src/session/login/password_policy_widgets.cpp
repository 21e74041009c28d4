#include "session/login/password_policy_widgets.h"

#include <QLabel>
#include <QLineEdit>

void LineEditRatingBox::makeDisplayOnly()
{
    m_box->setReadOnly(true);
    m_box->setFocusPolicy(Qt::NoFocus);
}

void LineEditRatingBox::showStrength(const StrengthDisplay& display)
{
    m_box->setText(display.text);
    QPalette p = m_box->palette();
    p.setColor(QPalette::Base, display.background);
    p.setColor(QPalette::Text, display.foreground);
    m_box->setPalette(p);
}

QString LabelAdvice::caption() const { return m_label->text(); }

void LabelAdvice::setCaption(const QString& caption) { m_label->setText(caption); }

void LabelAdvice::setFontPointSize(int points)
{
    QFont f = m_label->font();
    f.setPointSize(points);
    m_label->setFont(f);
}
