#include "common/ediv.h"

#include "common/userprompt.h"

qint16 EDiv::Alert(const QString& Titulo, const QStringList& Opcoes)
{
    if (Opcoes.isEmpty())
        return 0;
    // An empty text asks the choice dialog's way: the title is the question.
    const int chosen = UserPrompt::current().question(QString(), Opcoes, Titulo, 1, UserPrompt::Icon::None);
    return (chosen >= 1 && chosen <= Opcoes.size()) ? qint16(chosen) : qint16(0);
}
