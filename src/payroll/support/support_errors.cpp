#include "payroll/support/support_errors.h"

#include "common/userprompt.h"
#include "session/database/connections.h"

void MostraErroLigacao() { UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical); }

void MostraErro(const db::DbError& e)
{
    UserPrompt::current().message(QString::number(e.number) + u'\n' + e.description, QString(), UserPrompt::Icon::Critical);
}
