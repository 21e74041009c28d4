#pragma once

#include "platform/db/connection.h"

#include <QString>

// What the database object's members share: connections with the session's
// server and credentials, the check of database names and the error box.
namespace csqlsupport {

// Opens conn on database ("master" is the server itself) with the session's
// server, login and password.
bool openSession(db::Connection& conn, const QString& database, qint32 timeoutSeconds, qint32& errNumber,
                 QString& errDescription);
bool openSession(db::Connection& conn, const QString& database, qint32 timeoutSeconds, db::DbError* error = nullptr);

// Whether name is a suite database of the session's server that the
// administration members may work on: the configuration database, or
// "Tovrana" + a company code registered in Empresas, and it exists.
// error says why not.
bool isSuiteDatabase(const QString& name, db::DbError* error = nullptr);
// The same on a server named by the caller, with its credentials.
bool isSuiteDatabaseOn(const QString& server, const QString& login, const QString& password, const QString& name,
                       db::DbError* error = nullptr);
// Only a registered company's database (never the configuration database).
bool isCompanyDatabase(const QString& name, db::DbError* error = nullptr);

// The error in the critical box the members show: number, line break,
// description.
void showError(const db::DbError& error);
void showError(qint32 number, const QString& description);

db::DbError error(const QString& description);

}  // namespace csqlsupport
