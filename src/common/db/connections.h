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

// Opens conn on database of server (a registered server's text; "master"
// is the server itself). timeoutSeconds (0 = no limit) is both the open and
// the statement time-out. On failure errCode and errDescription receive the
// error and nothing is shown. pooled: an idle connection is taken and close
// gives it back (see db::OpenOptions::pooled).
bool OpenDBConnection(db::Connection& conn, const QString& server, const QString& database, const QString& uid,
                      const QString& pwd, qint32 timeoutSeconds, qint32& errCode, QString& errDescription,
                      qint16 tipoAut = 0, bool pooled = false);

// The open routines every action uses: the configuration database
// TovranaConfig, or the open company's database BaseDadosEmpresa, on the
// session's server with the session's credentials. A failed open asks
// whether to go on ("Continuar a tentar": the routine returns false with the
// error in the out-arguments) or to end the program ("Terminar o Programa").
// A successful open leaves the out-arguments as they were. The statement
// time-out of the connection is 300 seconds afterwards.
bool OpenConfigConnection(db::Connection& conn, qint32& errNumber, QString& errDescription);
bool OpenEmpresaConnection(db::Connection& conn, qint32& errNumber, QString& errDescription);

// The same, with the error left in LastErrNumber and LastErrDescription.
bool OpenConfigConnection(db::Connection& conn);
bool OpenEmpresaConnection(db::Connection& conn);

// The session's last connection error as the windows show it: the number,
// a line break and the description.
QString ConnectionErrorText();
