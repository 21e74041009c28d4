#include "common/cerros.h"

#include "common/userprompt.h"

bool CErros::ShowErros() const
{
    if (!m_colErros)
        return false;
    QString text;
    for (const QString& e : *m_colErros)
        text += e + QLatin1Char('\r');
    UserPrompt::current().message(text, QString(), UserPrompt::Icon::Critical);
    return true;
}

void CErros::CleanErros()
{
    m_colErros = QStringList();
    m_count = 0;
}
