#pragma once

#include "platform/db/connection.h"

#include <QString>

// Whether a UserDatabases row's Db_Name grants the company: the whole name,
// trimmed and without regard to case, is "Tovrana" + code (never its last
// four characters, which "Tovrana12345" shares with company 2345).
bool GrantNamesCompany(const QString& dbName, const QString& code);

// Whether a user may open a company, on an open configuration connection:
// the company must be registered (a row of Empresas with that Codigo) and the
// user must have AllDatabases 1 or a UserDatabases row that grants it.
// Anything that cannot be read refuses.
bool UserMayOpenCompany(db::Connection& config, const QString& login, const QString& company);

// The company selection's rule once the user is known and may open the
// company: the session user gets the company's base rights where its rights
// model asks for them (no principal-rights company, this one is it, or it
// keeps rights of its own), then must hold the right to use the application
// there. False when refused; a look-up that fails refuses.
bool ApplyCompanyRights(db::Connection& config, const QString& login, const QString& company);
