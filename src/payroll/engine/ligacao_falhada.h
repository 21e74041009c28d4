#pragma once

#include "common/userprompt.h"

#include <QString>

namespace engine {

// A connection that could not be opened, as the engine's routines tell it:
// the number, a line break and the description, critical, without a title.
inline void MostraLigacaoFalhada(qint32 number, const QString& description)
{
    UserPrompt::current().message(QString::number(number) + QLatin1Char('\r') + description, QString(),
                                  UserPrompt::Icon::Critical);
}

}  // namespace engine
