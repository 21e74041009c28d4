#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

// Turns a stored password (column Password of UserManagement) back into
// clear text; nullopt when it cannot. The installation's cipher installs
// itself here; until one is installed no stored password can be read and
// every internal user is refused.
using StoredPasswordDecoder = std::function<std::optional<QString>(const QVariant& stored)>;
void setStoredPasswordDecoder(StoredPasswordDecoder decoder);
std::optional<QString> decodeStoredPassword(const QVariant& stored);

// The user check of a login, on an open configuration connection: the user
// must have a row in UserManagement (login compared as the original server
// did, without case); an internal user (ValidaInterno not 0) must give
// exactly the stored password; any other user must be a login of the
// server with which the configuration database opens (under integrated
// authentication, the workstation's account must be that login). An SQLite
// data folder has no server logins, so such users are refused there.
bool CheckSuiteUser(db::Connection& config, const QString& login, const QString& password);
