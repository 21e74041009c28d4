#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <optional>

// What the original connection strings carried, as the open options of a
// db::Connection: the server (a registered server's text), the database, the
// login (empty under integrated authentication) and the time-outs. The
// password never belongs here; it goes to the open call only.
struct ConnectionSettings {
    db::ServerSpec server;
    QString database;
    QString login;
    bool integrated = false;
    db::OpenOptions options;
};

// Authentication of CreateDBConnection: 0 follows the session's WindowsAuth,
// 1 is the server's own login, anything else integrated authentication
// (PostgreSQL: the workstation account, as libpq finds it).
bool ResolveIntegratedAuth(qint16 tipoAut);

// nullopt, with the reason, for a server text that names no server.
std::optional<ConnectionSettings> BuildConnectionSettings(const QString& server, const QString& database,
                                                          const QString& uid, qint32 timeoutSeconds,
                                                          bool integrated, QString* error = nullptr);

// The generation text kept in SQLServerVersion: the engine and its major
// version, "sqlite-3" or "postgresql-15". It is informational: the engine
// itself follows from the server text.
QString ServerGeneration(db::Connection& openConnection);

// The database object: one instance for the run, holding no state.
class CSql {
public:
    // Opens connServer on database dDataBase of Server. lngTimeOut (seconds,
    // 0 = no limit) is both the open and the statement time-out. On failure
    // errCode and ErrDescription receive the error and nothing is shown.
    bool CreateDBConnection(db::Connection& connServer, const QString& Server, const QString& dDataBase,
                            const QString& Uid, const QString& Pwd, qint32 lngTimeOut, qint32& errCode,
                            QString& ErrDescription, qint16 TipoAut = 0);

    // True when the user may not change DBName on the server of connActiva
    // (SQLite: its file is read-only; PostgreSQL: the role lacks INSERT or
    // UPDATE on its tables). False whenever it cannot be told.
    bool CheckForReadOnly(db::Connection& connActiva, const QString& DBName);

    // The major version of the engine behind connActiva; 0 when unknown.
    qint16 GetSQLServerVersion(db::Connection& connActiva);
};

CSql& gCSql();
