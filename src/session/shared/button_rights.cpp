#include "session/shared/button_rights.h"

#include "common/db/connections.h"
#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "session/database/csql.h"
#include "session/startup/program_identity.h"

bool MayUseButton(const QString& window, const QString& button, const QString& refusal)
{
    const SessionValues& s = gSession();
    UserPrompt& prompt = UserPrompt::current();
    db::Connection config;
    if (!OpenConfigConnection(config)) {
        prompt.message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return false;
    }
    // A check that fails on the database refuses as well.
    const bool allowed = gEDiv().AccCheckAcesso(config, s.UserLogin, s.CodEmpresa, GetAppName(), window, button);
    config.close();
    if (!allowed) {
        prompt.message(refusal, QString(), UserPrompt::Icon::Critical);
        return false;
    }
    return true;
}

bool CompanyNotLocked()
{
    UserPrompt& prompt = UserPrompt::current();
    db::Connection company;
    if (!OpenEmpresaConnection(company)) {
        prompt.message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return false;
    }
    const bool readOnly = IsDBReadOnly(company, gSession().BaseDadosEmpresa);
    company.close();
    if (readOnly) {
        prompt.message(QStringLiteral("Não Pode Efectuar Mudanças à Empresa Devido ao Facto de a Mesma se Encontrar Bloqueada!"),
                       QStringLiteral("Não é Possível Continuar:"), UserPrompt::Icon::Critical);
        return false;
    }
    return true;
}

bool MayChangeCompany(const QString& window, const QString& button, const QString& refusal)
{
    return MayUseButton(window, button, refusal) && CompanyNotLocked();
}
