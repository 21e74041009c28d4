#include "session/database/csql.h"

#include "common/session/session_values.h"
#include "platform/db/dialect.h"

bool ResolveIntegratedAuth(qint16 tipoAut)
{
    if (tipoAut == 0)
        return gSession().WindowsAuth;
    return tipoAut != 1;
}

std::optional<ConnectionSettings> BuildConnectionSettings(const QString& server, const QString& database,
                                                          const QString& uid, qint32 timeoutSeconds,
                                                          bool integrated, QString* error)
{
    const std::optional<db::ServerSpec> spec = db::ServerSpec::parse(server, error);
    if (!spec)
        return std::nullopt;
    ConnectionSettings s;
    s.server = *spec;
    s.database = database;
    s.integrated = integrated;
    s.login = integrated ? QString() : uid;
    const int timeout = qMax(0, timeoutSeconds);
    s.options.openTimeoutSeconds = timeout;
    s.options.statementTimeoutSeconds = timeout;
    return s;
}

QString ServerGeneration(db::Connection& c)
{
    if (!c.isOpen())
        return QString();
    const QString version = c.dialect().serverVersion(c);
    const QString major = version.section(QLatin1Char('.'), 0, 0).trimmed();
    if (major.isEmpty())
        return QString();
    return (c.engine() == db::Engine::SQLite ? QStringLiteral("sqlite-") : QStringLiteral("postgresql-")) + major;
}

bool CSql::CreateDBConnection(db::Connection& connServer, const QString& Server, const QString& dDataBase,
                              const QString& Uid, const QString& Pwd, qint32 lngTimeOut, qint32& errCode,
                              QString& ErrDescription, qint16 TipoAut, bool pooled)
{
    const bool integrated = ResolveIntegratedAuth(TipoAut);
    QString why;
    const std::optional<ConnectionSettings> s = BuildConnectionSettings(Server, dDataBase, Uid, lngTimeOut, integrated, &why);
    if (!s) {
        errCode = db::kOpenFailedNumber;
        ErrDescription = why;
        return false;
    }
    db::DbError e;
    db::OpenOptions options = s->options;
    options.pooled = pooled;
    const QString password = integrated ? QString() : Pwd;
    // "master" is the server itself, as on the original server.
    const bool server = dDataBase.compare(QLatin1String(db::kServerDatabase), Qt::CaseInsensitive) == 0;
    if (server ? connServer.openServer(s->server, s->login, password, s->options, &e)
               : connServer.open(s->server, s->database, s->login, password, options, &e))
        return true;
    errCode = e.number;
    ErrDescription = e.description;
    return false;
}

bool CSql::CheckForReadOnly(db::Connection& connActiva, const QString& DBName)
{
    if (!connActiva.isOpen() || !db::Dialect::isValidIdentifier(DBName))
        return false;
    const db::Dialect& d = connActiva.dialect();
    if (!d.databaseExists(connActiva, DBName))
        return false;
    return d.isReadOnly(connActiva, DBName);
}

qint16 CSql::GetSQLServerVersion(db::Connection& connActiva)
{
    if (!connActiva.isOpen())
        return 0;
    const QString version = connActiva.dialect().serverVersion(connActiva);
    if (!version.contains(QLatin1Char('.')))
        return 0;
    bool ok = false;
    const int major = version.section(QLatin1Char('.'), 0, 0).trimmed().toInt(&ok);
    return ok && major >= 0 && major <= 32767 ? qint16(major) : qint16(0);
}

CSql& gCSql()
{
    static CSql object;
    return object;
}
