#include "session/database/csql_support.h"

#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "platform/db/dialect.h"
#include "session/database/csql.h"

namespace csqlsupport {

bool openSession(db::Connection& conn, const QString& database, qint32 timeoutSeconds, qint32& errNumber,
                 QString& errDescription)
{
    const SessionValues& s = gSession();
    return gCSql().CreateDBConnection(conn, s.ServerName, database, s.SQLLogin, s.SQLPassword, timeoutSeconds,
                                      errNumber, errDescription, 0);
}

bool openSession(db::Connection& conn, const QString& database, qint32 timeoutSeconds, db::DbError* e)
{
    qint32 number = 0;
    QString description;
    if (openSession(conn, database, timeoutSeconds, number, description))
        return true;
    if (e)
        *e = db::DbError{db::DbError::Kind::Connection, number, description, {}};
    return false;
}

db::DbError error(const QString& description) { return db::DbError::other(db::kOpenFailedNumber, description); }

namespace {

struct Server {
    QString name;
    QString login;
    QString password;
};

bool check(const Server& server, const QString& name, bool companyOnly, db::DbError* e)
{
    auto refuse = [&](const QString& why) {
        if (e)
            *e = error(why);
        return false;
    };
    const QString unknown = QStringLiteral("A base de dados \"%1\" não existe.").arg(name.trimmed());
    if (!db::Dialect::isValidIdentifier(name))
        return refuse(unknown);
    const bool config = name.compare(QLatin1String(db::kConfigDatabase), Qt::CaseInsensitive) == 0;
    if (config && companyOnly)
        return refuse(QStringLiteral("A base de dados de configuração não pode ser usada nesta operação."));
    db::Connection c;
    qint32 number = 0;
    QString description;
    if (!gCSql().CreateDBConnection(c, server.name, QLatin1String(db::kConfigDatabase), server.login, server.password,
                                    600, number, description, 0)) {
        if (e)
            *e = db::DbError{db::DbError::Kind::Connection, number, description, {}};
        return false;
    }
    if (!config) {
        bool found = false;
        c.scalar(QStringLiteral("SELECT 1 FROM TovranaConfig.Empresas WHERE lower('Tovrana' || trim(Codigo)) = lower(?)"),
                 {name}, &found);
        if (!found)
            return refuse(c.lastError().isError() ? c.lastError().description : unknown);
    }
    if (!c.dialect().databaseExists(c, name))
        return refuse(unknown);
    return true;
}

Server sessionServer()
{
    const SessionValues& s = gSession();
    return Server{s.ServerName, s.SQLLogin, s.SQLPassword};
}

}  // namespace

bool isSuiteDatabase(const QString& name, db::DbError* e) { return check(sessionServer(), name, false, e); }

bool isCompanyDatabase(const QString& name, db::DbError* e) { return check(sessionServer(), name, true, e); }

bool isSuiteDatabaseOn(const QString& server, const QString& login, const QString& password, const QString& name,
                       db::DbError* e)
{
    return check(Server{server, login, password}, name, false, e);
}

void showError(qint32 number, const QString& description)
{
    UserPrompt::current().message(QString::number(number) + QLatin1Char('\n') + description, QString(),
                                  UserPrompt::Icon::Critical);
}

void showError(const db::DbError& e) { showError(e.number, e.description); }

}  // namespace csqlsupport
