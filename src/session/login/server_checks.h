#pragma once

#include "platform/db/connection.h"

#include <QString>

// What the login asks of the server behind a registered entry.

// Whether the session's server credentials (ServerName, SQLLogin,
// SQLPassword, WindowsAuth) administer the server: a writable data folder on
// SQLite, the installation's administration role (or a superuser) on
// PostgreSQL. False when the server cannot be opened; the error is left in
// LastErrNumber and LastErrDescription.
bool ValidarLoginSysAdmin();

// The login the server knows an open connection by; empty when it cannot be told.
QString SQL_GetLoginName(db::Connection& connActiva);
