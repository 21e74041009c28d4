#include "session/database/csql.h"

#include "common/ediv.h"
#include "common/session/installation_settings.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "platform/db/dialect.h"
#include "common/db/connections.h"
#include "session/database/csql_support.h"
#include "platform/db/connection_pool.h"

using namespace csqlsupport;

namespace {

constexpr qint32 kTimeout = 600;

QString master() { return QLatin1String(db::kServerDatabase); }

// Opens the database for a change of its users: a suite database that
// exists, on a server that keeps users.
bool openForUsers(db::Connection& c, const QString& DBName, db::DbError* e)
{
    if (!isSuiteDatabase(DBName, e))
        return false;
    if (!openSession(c, DBName, kTimeout, e))
        return false;
    if (!c.dialect().supportsLogins()) {
        *e = error(QStringLiteral("O servidor SQLite não tem logins nem utilizadores de bases de dados."));
        return false;
    }
    return true;
}

}  // namespace

QString CSql::DatabaseRoleName(qint32 index)
{
    static const char* const names[] = {"db_owner ",       "db_accessadmin",    "db_datareader",
                                        "db_datawriter",   "db_ddladmin",       "db_securityadmin",
                                        "db_backupoperator", "db_denydatareader", "db_denydatawriter"};
    return index >= 0 && index < 9 ? QString::fromLatin1(names[index]) : QString();
}

QString CSql::ServerRoleName(qint32 index)
{
    static const char* const names[] = {"sysadmin",      "serveradmin", "setupadmin", "securityadmin",
                                        "processadmin",  "dbcreator",   "diskadmin"};
    return index >= 0 && index < 7 ? QString::fromLatin1(names[index]) : QString();
}

bool CSql::ValidarLoginSysAdmin(const QString&, const QString&)
{
    db::Connection c;
    SessionValues& s = gSession();
    if (!openSession(c, master(), kTimeout, s.LastErrNumber, s.LastErrDescription))
        return false;
    return c.dialect().isServerAdministrator(c, installation::serverAdministrationRole());
}

bool CSql::SQL_CheckLoginSysAdmin(db::Connection& connActiva)
{
    return connActiva.isOpen() && connActiva.dialect().isServerAdministrator(connActiva);
}

QString CSql::SQL_GetLoginName(db::Connection& connActiva, QString& ByRefAccountName)
{
    ByRefAccountName.clear();
    if (!connActiva.isOpen())
        return QString();
    const QString login = connActiva.dialect().sessionLogin(connActiva);
    ByRefAccountName = login;
    return login;
}

bool CSql::ValidateLogin(const QString& Uid, const QString& Pwd, const QString& DBName, bool)
{
    // A refused login is no error of this member: nothing is shown.
    db::Connection c;
    qint32 number = 0;
    QString description;
    return CreateDBConnection(c, gSession().ServerName, DBName, Uid, Pwd, 15, number, description, 0);
}

bool CSql::CheckDatabase(const QString& DBName, bool& ByRefNaoSeSabe)
{
    db::Connection c;
    SessionValues& s = gSession();
    if (!openSession(c, master(), kTimeout, s.LastErrNumber, s.LastErrDescription)) {
        ByRefNaoSeSabe = true;
        return false;
    }
    db::DbError e;
    const QStringList names = c.dialect().databases(c, &e);
    if (e.isError()) {
        ByRefNaoSeSabe = true;
        return false;
    }
    for (const QString& name : names)
        if (name.compare(DBName.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    ByRefNaoSeSabe = false;
    return false;
}

bool CSql::isLoggedOn(const QString& Uid, QString& RetInfo)
{
    db::Connection c;
    db::DbError e;
    if (!openSession(c, master(), kTimeout, &e))
        return false;
    const int sessions = c.dialect().loginSessionCount(c, Uid);
    if (sessions < 0) {
        showError(c.lastError());
        return false;
    }
    if (sessions == 0) {
        RetInfo.clear();
        return false;
    }
    return sessions > 2;
}

bool CSql::ChangePassword(const QString& Uid, const QString& oldPWD, const QString& newPWD, bool UseLoginName)
{
    BusyCursor busy;
    db::Connection c;
    db::DbError e;
    auto refuse = [](const db::DbError& err) {
        UserPrompt::current().message(QString::number(err.number) + err.description, QString(), UserPrompt::Icon::None);
        return false;
    };
    if (!openSession(c, master(), kTimeout, &e))
        return refuse(e);
    QString login = Uid;
    if (!oldPWD.trimmed().isEmpty()) {
        if (!UseLoginName)
            login = c.dialect().sessionLogin(c);
        // The old password must still open a connection as that login.
        db::Connection proof;
        qint32 number = 0;
        QString description;
        if (!CreateDBConnection(proof, gSession().ServerName, master(), login, oldPWD, 15, number, description, 1))
            return refuse(db::DbError{db::DbError::Kind::Connection, number, description, {}});
    }
    if (!c.dialect().setLoginPassword(c, login, newPWD, &e))
        return refuse(e);
    // Connections opened with the old password are not handed out again.
    db::clearConnectionPool();
    return true;
}

bool CSql::LoadUsers(QList<UserRow>& users)
{
    users.clear();
    db::Connection c;
    if (!OpenConfigConnection(c)) {
        showError(gSession().LastErrNumber, gSession().LastErrDescription);
        return false;
    }
    BusyCursor busy;
    db::Recordset rs = c.query(QStringLiteral("SELECT LoginName, AllDatabases FROM UserManagement ORDER BY NumRegisto"));
    if (!rs.ok())
        return false;
    for (; !rs.eof(); rs.moveNext())
        users << UserRow{rs.field(QStringLiteral("LoginName")).toString().trimmed().toLower(),
                         qint16(rs.field(QStringLiteral("AllDatabases")).toInt())};
    return true;
}

bool CSql::GrantAcess(const QString& DBName, const QString& Uid)
{
    BusyCursor busy;
    db::Connection c;
    db::DbError e;
    return openForUsers(c, DBName, &e) && c.dialect().grantDatabaseAccess(c, DBName, Uid, &e);
}

bool CSql::RevokeAccess(const QString& DBName, const QString& Uid)
{
    BusyCursor busy;
    db::Connection c;
    db::DbError e;
    return openForUsers(c, DBName, &e) && c.dialect().revokeDatabaseAccess(c, DBName, Uid, &e);
}

bool CSql::DropUserFromDB(const QString& DBName, const QString& Uid)
{
    // A login's user in a schema is its rights there: dropping the user takes them all.
    return RevokeAccess(DBName, Uid);
}

bool CSql::CheckUserInDB(const QString& DBName, const QString& Uid)
{
    db::Connection c;
    db::DbError e;
    if (!openForUsers(c, DBName, &e))
        return false;
    bool ok = false;
    const bool has = c.dialect().hasDatabaseAccess(c, DBName, Uid, &ok);
    return ok && has;
}

bool CSql::DeleteUserFromAllDatabases(const QString& Uid, const std::function<void(const QString&)>& Info)
{
    db::Connection server;
    db::DbError e;
    if (!openSession(server, master(), kTimeout, &e) || !server.dialect().supportsLogins())
        return false;
    const QString administrator = server.dialect().sessionLogin(server);
    const QStringList names = server.dialect().databases(server, &e);
    if (e.isError())
        return false;
    bool all = true;
    for (const QString& name : names) {
        if (!isSuiteDatabase(name))
            continue;
        if (Info)
            Info(name);
        db::Connection c;
        if (!openSession(c, name, kTimeout, &e)) {
            all = false;
            continue;
        }
        // Only what the login owns changes hands; other owners stay.
        if (c.dialect().databaseOwner(c, name).compare(Uid.trimmed(), Qt::CaseInsensitive) == 0
            && !ChangeDatabaseOwner(c, name, Uid, administrator))
            all = false;
        bool ok = false;
        if (c.dialect().hasDatabaseAccess(c, name, Uid, &ok) && !c.dialect().revokeDatabaseAccess(c, name, Uid, &e))
            all = false;
        if (!ok)
            all = false;
    }
    return all;
}

bool CSql::ExecutaSQL(const QString& DBName, const QString& strSQL)
{
    db::Connection c;
    db::DbError e;
    if (!isSuiteDatabase(DBName, &e) || !openSession(c, DBName, kTimeout, &e)) {
        showError(e);
        return false;
    }
    if (!c.execute(strSQL)) {
        showError(c.lastError());
        return false;
    }
    return true;
}
