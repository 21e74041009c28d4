#include "controls/number_field.h"

#include "common/userprompt.h"

#include <QLineEdit>

NumberField::NumberField(QWidget* parent)
    : InputControl(parent), m_text1(setTextBox(QStringLiteral("Text1"), Qt::AlignRight))
{
}

void NumberField::setComprimento(const QVariant& length)
{
    bool ok = false;
    const int n = length.toInt(&ok);
    if (ok && n >= 0)
        m_comprimento = n;
}

void NumberField::setDecimais(const QVariant& places)
{
    bool ok = false;
    const int n = places.toInt(&ok);
    if (!ok)
        m_decimais = 0;
    else if (n >= -32768 && n <= 32767)
        m_decimais = qint16(n);
    reformat();
}

void NumberField::setSeparador(const QVariant& separator)
{
    m_separador = separator;
    reformat();
}

void NumberField::resetAfterOverflow(const QString& message)
{
    UserPrompt::current().message(message, QString(), UserPrompt::Icon::None);
    m_text1->setText(QStringLiteral("0"));
    focusSteps()->roundTrip();
}
