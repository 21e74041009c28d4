#pragma once

#include "platform/db/connection.h"

#include <QString>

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

// The generation of a server as seen with these credentials and the
// session's WindowsAuth (see ServerGeneration); empty when it cannot be
// reached. Each attempt may take up to 30 seconds.
QString DetectSQLServerVersion(const QString& server, const QString& login, const QString& password);

// Whether the report windows must refuse changes to dbName.
bool IsDBReadOnly(db::Connection& conn, const QString& dbName);
