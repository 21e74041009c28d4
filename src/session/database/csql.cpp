#include "session/database/csql.h"

#include "common/session/session_values.h"
#include "platform/db/dialect.h"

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
                              QString& ErrDescription, qint16 TipoAut)
{
    return OpenDBConnection(connServer, Server, dDataBase, Uid, Pwd, lngTimeOut, errCode, ErrDescription, TipoAut);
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

QString DetectSQLServerVersion(const QString& server, const QString& login, const QString& password)
{
    const bool integrated = gSession().WindowsAuth;
    const std::optional<ConnectionSettings> s =
        BuildConnectionSettings(server, QLatin1String(db::kServerDatabase), login, 30, integrated);
    if (!s)
        return QString();
    db::Connection c;
    if (!c.openServer(s->server, s->login, integrated ? QString() : password, s->options))
        return QString();
    return ServerGeneration(c);
}

bool IsDBReadOnly(db::Connection& conn, const QString& dbName) { return gCSql().CheckForReadOnly(conn, dbName); }
