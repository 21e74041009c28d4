#include "payroll/support/support_errors.h"

#include "common/userprompt.h"
#include "common/db/connections.h"

void MostraErroLigacao() { UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical); }
