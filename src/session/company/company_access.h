#pragma once

#include "platform/db/connection.h"

#include <QString>

// Whether a user may open a company, on an open configuration connection:
// the company must be registered (a row of Empresas with that Codigo) and the
// user must have AllDatabases 1 or a UserDatabases row whose Db_Name ends
// with the code. Anything that cannot be read refuses.
bool UserMayOpenCompany(db::Connection& config, const QString& login, const QString& company);
