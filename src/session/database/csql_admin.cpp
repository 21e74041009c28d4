#include "session/database/csql.h"

#include "common/ediv.h"
#include "common/rights/same_identity.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "platform/db/backup.h"
#include "platform/db/dialect.h"
#include "platform/db/schema.h"
#include "session/database/csql_support.h"
#include "common/session/settings_store.h"

#include <QDir>
#include <QStandardPaths>

using namespace csqlsupport;

namespace {

struct ServerAccess {
    db::ServerSpec spec;
    QString login;
    QString password;
    bool ok = false;
};

ServerAccess access(const QString& server, const QString& uid, const QString& pwd, db::DbError* e)
{
    ServerAccess a;
    QString why;
    const auto spec = db::ServerSpec::parse(server, &why);
    if (!spec) {
        *e = error(why);
        return a;
    }
    const bool integrated = ResolveIntegratedAuth(0);
    a.spec = *spec;
    a.login = integrated ? QString() : uid;
    a.password = integrated ? QString() : pwd;
    a.ok = true;
    return a;
}

QString copyFileName(const QString& database) { return QStringLiteral("Back") + database.trimmed() + QStringLiteral(".dat"); }

}  // namespace

SelEmpresasFeedback& SelEmpresasFeedback::current()
{
    static SelEmpresasFeedback feedback;
    return feedback;
}

bool CSql::CreateDatabase(const QString& DBName, const QString& rtfScript, const QString& Codigo,
                          const QString& Descricao, qint16 AcessoPrincipal, qint16 AcessoIndependente)
{
    BusyCursor busy;
    auto refuse = [](const db::DbError& e) {
        showError(e);
        return false;
    };
    const QString name = DBName.trimmed();
    const QString code = Codigo.trimmed();
    // A company database is named "Tovrana" followed by its code.
    if (!db::Dialect::isValidIdentifier(name) || !name.startsWith(QLatin1String("Tovrana"), Qt::CaseInsensitive)
        || name.compare(QLatin1String(db::kConfigDatabase), Qt::CaseInsensitive) == 0
        || (!code.isEmpty() && name.compare(QStringLiteral("Tovrana") + code, Qt::CaseInsensitive) != 0))
        return refuse(error(QStringLiteral("Nome de base de dados inválido: ") + DBName));
    // Grants, rights and the schema hold a company code of four characters.
    if (name.size() != 11)
        return refuse(error(QStringLiteral("O código da empresa tem de ter 4 caracteres: ") + name.mid(7)));
    db::DbError e;
    const SessionValues& s = gSession();
    const ServerAccess a = access(s.ServerName, s.SQLLogin, s.SQLPassword, &e);
    if (!a.ok)
        return refuse(e);

    db::Connection config;
    if (!code.isEmpty()) {
        if (!openSession(config, QLatin1String(db::kConfigDatabase), 600, &e))
            return refuse(e);
        bool registered = false;
        config.scalar(QStringLiteral("SELECT 1 FROM Empresas WHERE ") + SameCompanySql(config.dialect(), QStringLiteral("Codigo")),
                      {code}, &registered);
        if (registered)
            return refuse(error(QStringLiteral("A empresa \"%1\" já existe.").arg(code)));
    }

    db::SchemaError se;
    if (!db::createDatabase(a.spec, name, db::DatabaseKind::Company, a.login, a.password, &se))
        return refuse(se.error);
    // From here on the database is ours: any failure takes it away again.
    auto undo = [&](const db::DbError& why) {
        db::dropDatabase(a.spec, name, a.login, a.password);
        return refuse(why);
    };
    if (!rtfScript.trimmed().isEmpty()) {
        db::Connection c;
        if (!openSession(c, name, 600, &e) || !RunScriptBatches(c, rtfScript, &e))
            return undo(e);
    }
    if (!code.isEmpty()) {
        db::Transaction t(config);
        if (!t.active()
            || !config.execute(QStringLiteral("INSERT INTO Empresas (Codigo, Descricao, Utilizador, AcessoPrincipal, "
                                              "AcessoIndependente) VALUES (?, ?, ?, ?, ?)"),
                               {code, Descricao, s.UserLogin, AcessoPrincipal, AcessoIndependente})
            || (AcessoPrincipal == 1
                && !config.execute(QStringLiteral("UPDATE Empresas SET AcessoPrincipal = 0 WHERE NOT ")
                                       + SameCompanySql(config.dialect(), QStringLiteral("Codigo")),
                                   {code}))
            || !t.commit())
            return undo(config.lastError());
    }
    return true;
}

bool CSql::DeleteDatabase(const QString& DBName, const QString& Codigo)
{
    BusyCursor busy;
    db::DbError e;
    const QString name = DBName.trimmed();
    const QString code = Codigo.trimmed();
    if (!code.isEmpty() && name.compare(QStringLiteral("Tovrana") + code, Qt::CaseInsensitive) != 0) {
        showError(error(QStringLiteral("A base de dados \"%1\" não é a da empresa \"%2\".").arg(name, code)));
        return false;
    }
    if (!isCompanyDatabase(name, &e)) {
        showError(e);
        return false;
    }
    const SessionValues& s = gSession();
    const ServerAccess a = access(s.ServerName, s.SQLLogin, s.SQLPassword, &e);
    if (!a.ok || !db::dropDatabase(a.spec, name, a.login, a.password, &e)) {
        showError(e);
        return false;
    }
    if (code.isEmpty())
        return true;
    db::Connection config;
    if (!openSession(config, QLatin1String(db::kConfigDatabase), 600, &e)) {
        showError(e);
        return false;
    }
    if (!config.execute(QStringLiteral("DELETE FROM Empresas WHERE trim(Codigo) = ?"), {code})) {
        showError(config.lastError());
        return false;
    }
    return true;
}

void CSql::VerificaBaseDados(const QString& DBName)
{
    BusyCursor busy;
    db::Connection c;
    db::DbError e;
    if (!isSuiteDatabase(DBName, &e) || !openSession(c, DBName, 0, &e)) {
        showError(e);
        return;
    }
    const QStringList tables = c.dialect().tables(c, &e);
    if (e.isError()) {
        showError(e);
        return;
    }
    SelEmpresasFeedback& feedback = SelEmpresasFeedback::current();
    const bool showProgress = feedback.progress && !tables.isEmpty();
    int counter = 1;
    for (const QString& table : tables) {
        if (showProgress)
            feedback.progress(counter, 1, int(tables.size()), true);
        QString shown = table;
        if (VerificaBaseDadosTableName)
            VerificaBaseDadosTableName(shown);
        for (const QString& sql : c.dialect().maintenanceStatements(table)) {
            if (!c.execute(sql)) {
                showError(c.lastError());
                if (showProgress)
                    feedback.progress(0, 0, 0, false);
                return;
            }
        }
        ++counter;
    }
    if (showProgress)
        feedback.progress(0, 0, 0, false);
}

QString CSql::BackupFolder(const db::ServerSpec& server, const QString& database)
{
    Q_UNUSED(database);
    if (server.engine == db::Engine::SQLite)
        return QDir(server.folder).filePath(QStringLiteral("backup")) + QLatin1Char('/');
    // The server's own folders are not the workstation's: copies of a
    // PostgreSQL database stay in the user's data folder, one per server.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
               .filePath(QStringLiteral("backup/") + server.host.section(QLatin1Char('/'), -1) + QLatin1Char('_')
                         + QString::number(server.port) + QLatin1Char('_') + server.database)
           + QLatin1Char('/');
}

void CSql::BackUpDatabase(const QString& strServer, const QString& strDatabase, const QString& strUid,
                          const QString& strPwd)
{
    BusyCursor busy;
    db::DbError e;
    const ServerAccess a = access(strServer, strUid, strPwd, &e);
    const QString name = strDatabase.trimmed();
    if (!a.ok || !isSuiteDatabaseOn(strServer, a.login, a.password, name, &e)
        || !db::backupDatabase(a.spec, name, a.login, a.password, BackupFolder(a.spec, name) + copyFileName(name), &e))
        showError(e);
}

void CSql::RestoreSQLDatabase(const QString& strServer, const QString& strDatabase, const QString& strUid,
                              const QString& strPwd, const QString& strPath)
{
    db::DbError e;
    bool ok = false;
    {
        BusyCursor busy;
        const ServerAccess a = access(strServer, strUid, strPwd, &e);
        const QString name = strDatabase.trimmed();
        ok = a.ok && isSuiteDatabaseOn(strServer, a.login, a.password, name, &e)
             && db::restoreDatabase(a.spec, name, a.login, a.password, strPath + copyFileName(name), &e);
    }
    if (!ok) {
        showError(e);
        return;
    }
    UserPrompt::current().message(QStringLiteral("Os Dados Foram Repostos!"), QString(), UserPrompt::Icon::Information);
}

bool CSql::ChangeDatabaseOwner(db::Connection& connToDataBase, const QString& strDbName, const QString& LoginName,
                               const QString& NewOwner)
{
    if (NewOwner.trimmed().toLower() == LoginName.trimmed().toLower())
        return false;
    auto refuse = [](const db::DbError& e) {
        UserPrompt::current().message(QString::number(e.number) + QStringLiteral(" - ") + e.description, QString(),
                                      UserPrompt::Icon::Critical);
        return false;
    };
    if (!connToDataBase.isOpen())
        return refuse(connToDataBase.lastError());
    const db::Dialect& d = connToDataBase.dialect();
    const QString name = strDbName.trimmed();
    static const QStringList systemDatabases{QStringLiteral("master"), QStringLiteral("model"), QStringLiteral("msdb"),
                                             QStringLiteral("tempdb")};
    if (systemDatabases.contains(name.toLower()))
        return true;
    if (!d.databaseExists(connToDataBase, name))
        return refuse(error(QStringLiteral("A base de dados \"%1\" não existe.").arg(name)));
    if (d.databaseOwner(connToDataBase, name).compare(NewOwner.trimmed(), Qt::CaseInsensitive) == 0)
        return false;
    db::DbError e;
    if (!d.setDatabaseOwner(connToDataBase, name, NewOwner, &e))
        return refuse(e);
    return true;
}

bool CSql::TrySingleUserMode(db::Connection& connConnection, const QString& DBName, qint32& ErrorCode,
                             QString& ErrorDescription)
{
    db::DbError e;
    const db::Dialect& d = connConnection.dialect();
    if (!connConnection.isOpen() || !d.setExclusiveUse(connConnection, DBName.trimmed(), true, &e)
        || !d.setExclusiveUse(connConnection, DBName.trimmed(), false, &e)) {
        if (!e.isError())
            e = connConnection.lastError();
        ErrorCode = e.number;
        ErrorDescription = e.description;
        return false;
    }
    return true;
}

bool CSql::SetSingleUserMode(db::Connection& connConnection, const QString& DBName, bool Setting, qint32& ErrorCode,
                             QString& ErrorDescription)
{
    db::DbError e;
    if (connConnection.isOpen() && connConnection.dialect().setExclusiveUse(connConnection, DBName.trimmed(), Setting, &e))
        return true;
    if (!e.isError())
        e = connConnection.lastError();
    ErrorCode = e.number;
    ErrorDescription = e.description;
    return false;
}

void CSql::KillAllProcessesInCurrentMachine(const QString& DatabaseName)
{
    QString workstation = GetSettingApp(QString(), QStringLiteral("MachineName"), QStringLiteral("Name")).trimmed();
    if (workstation.isEmpty())
        gEDiv().GetMachineName(workstation);
    db::Connection c;
    SessionValues& s = gSession();
    if (!openSession(c, QLatin1String(db::kServerDatabase), 600, s.LastErrNumber, s.LastErrDescription)) {
        showError(s.LastErrNumber, s.LastErrDescription);
        return;
    }
    if (!isSuiteDatabase(DatabaseName.trimmed()))
        return;
    SetInfoInSelEmpresas(QStringLiteral("Kill Proc - Open Processes"));
    db::DbError e;
    const QList<qint64> sessions = c.dialect().workstationSessions(c, DatabaseName.trimmed(), workstation, &e);
    if (!e.isError()) {
        SetInfoInSelEmpresas(QStringLiteral("Kill Proc - Open Success"));
        if (!sessions.isEmpty())
            SetInfoInSelEmpresas(QStringLiteral("Kill Proc - Procs To Kill"));
        for (qint64 id : sessions)
            SetInfoInSelEmpresas(QStringLiteral("Kill Proc - Load Proc ID= ") + QString::number(id));
    }
    SetInfoInSelEmpresas(QStringLiteral("Kill Proc - Kill Procs"));
    for (qint64 id : sessions) {
        SetInfoInSelEmpresas(QStringLiteral("Kill Proc - Killing Proc: ") + QString::number(id));
        c.dialect().endSession(c, id, nullptr);
    }
}

void CSql::SetInfoInSelEmpresas(const QString& strMessage)
{
    SelEmpresasFeedback& feedback = SelEmpresasFeedback::current();
    if (feedback.message)
        feedback.message(strMessage, !strMessage.trimmed().isEmpty());
}
