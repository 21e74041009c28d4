#include "session/startup/version_check.h"

#include "common/rights/same_identity.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "platform/db/dialect.h"
#include "platform/updater/updater.h"
#include "common/db/connections.h"
#include "session/database/csql.h"
#include "common/session/program_exit.h"
#include "session/startup/program_identity.h"

namespace {

constexpr qint32 kOpenTimeout = 600;

QString storedVersion(db::Connection& c, const QString& table)
{
    return c.scalar(QStringLiteral("SELECT Versao FROM ") + table + QStringLiteral(" ORDER BY NumRegisto LIMIT 1"))
        .toString();
}

// The session user's administrative-tasks right; false when it cannot be read.
bool sessionUserHasAdminTasks()
{
    db::Connection c;
    if (!OpenConfigConnection(c))
        return false;
    bool found = false;
    const QVariant v = c.scalar(QStringLiteral("SELECT AdminTasks FROM UserManagement WHERE ")
                                    + SameLoginSql(c.dialect(), QStringLiteral("LoginName"))
                                    + QStringLiteral(" ORDER BY NumRegisto LIMIT 1"),
                                {gSession().UserLogin}, &found);
    return found && !v.isNull() && v.toInt() == 1;
}

}  // namespace

bool CheckVersaoBD(const QString& company, bool mainModuleWording, bool silent, qint16& code)
{
    UserPrompt& prompt = UserPrompt::current();
    SessionValues& s = gSession();
    db::Connection c;
    bool opened;
    if (!company.isEmpty())
        opened = gCSql().CreateDBConnection(c, s.ServerName, QStringLiteral("Tovrana") + company, s.SQLLogin,
                                            s.SQLPassword, kOpenTimeout, s.LastErrNumber, s.LastErrDescription, 0);
    else
        opened = OpenConfigConnection(c);
    if (!opened) {
        prompt.message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return false;
    }

    QString stored = storedVersion(c, QStringLiteral("Actualiza"));
    if (stored.isEmpty() && company.isEmpty())
        stored = storedVersion(c, QStringLiteral("ConfProcessa"));
    c.close();

    const QString attention = QStringLiteral("Atenção:");
    const QString information = QStringLiteral("Informação:");
    const QString needsUpdate = QStringLiteral("A Versão do Aplicativo Requer que seja efectuada a Actualização de Base de Dados!");
    if (stored.isEmpty()) {
        code = kVersionMissing;
        if (!silent)
            prompt.message(needsUpdate, attention, UserPrompt::Icon::Warning);
        return false;
    }
    const QString program = ProgramVersionText();
    if (stored == program) {
        code = kVersionEqual;
        return true;
    }
    if (stored > program) {
        code = kVersionProgramOlder;
        if (!silent) {
            prompt.message(QStringLiteral("A Versão do Aplicativo Encontra-se Desactualizada!"), attention,
                           UserPrompt::Icon::Warning);
            prompt.message(QStringLiteral("Contacte o Administrador do Sistema!"), information,
                           UserPrompt::Icon::Information);
        }
        return false;
    }
    code = kVersionDatabaseOlder;
    if (!silent) {
        prompt.message(needsUpdate, attention, UserPrompt::Icon::Warning);
        const QString suffix = mainModuleWording ? QStringLiteral(" do Módulo Principal") : QString();
        const QString where = QStringLiteral("Na Selecção de Empresas") + suffix
                              + QStringLiteral(", Execute Utilitários -> Actualizar Todas as Empresas.");
        if (!sessionUserHasAdminTasks())
            prompt.message(QStringLiteral("Contacte o Administrador do Sistema antes de Operar."), attention,
                           UserPrompt::Icon::Information);
        else if (!company.isEmpty())
            prompt.message(QStringLiteral("Recomendamos que Actualize Todas as Bases de Dados:\n") + where, information,
                           UserPrompt::Icon::Information);
        else
            prompt.message(where, attention, UserPrompt::Icon::Information);
    }
    return false;
}

void CheckActualizacoes(bool programUpdate, bool clientUpdate)
{
    std::unique_ptr<updater::Updater> u = updater::create();
    if (!u)
        return;
    const QString programPath = ProgramIdentity::current().filePath();
    if (programUpdate) {
        if (u->checkForUpdate(programPath) && u->startUpdate(programPath)) {
            u.reset();
            EndProgram(0);
        }
    } else if (clientUpdate) {
        if (u->checkForUpdate(QStringLiteral("mirovwactualizacoes.exe")))
            u->startClientUpdate();
    } else if (u->checkForUpdate(QStringLiteral("brelnast.exe")) && u->startSupportUpdate(programPath)) {
        u.reset();
        EndProgram(0);
    }
}
