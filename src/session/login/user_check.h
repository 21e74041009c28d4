#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <QVariant>

// The password of an internal user (UserManagement.Password) is kept as a
// password hash. A Null value is a user without a password: only the empty
// password matches it. A value that is no hash of ours matches nothing.
enum class PasswordVerdict { Match, Mismatch, Unreadable };
PasswordVerdict VerifyStoredPassword(const QVariant& stored, const QString& typed);
// The value to store for a password; empty when it could not be made.
QString HashUserPassword(const QString& password);

// A user's row of UserManagement, found by login as the original server
// compared it (without case, trailing blanks aside).
struct SuiteUser {
    bool found = false;
    bool readFailed = false;
    QString loginName;        // as stored
    bool internal = false;    // ValidaInterno not 0 (Null counts as 0)
    QVariant storedPassword;
};
SuiteUser FindSuiteUser(db::Connection& config, const QString& login);

// Whether a server login and its password open the configuration database
// on the session's server; under integrated authentication the workstation's
// account must be that login. An SQLite data folder has no server logins,
// so it refuses.
bool ServerLoginAccepts(const QString& login, const QString& password);

enum class UserCheck { Accepted, NoSuchUser, WrongPassword, UnreadablePassword, ServerRefused };

// The one check of a user and a password, shared by the login, the
// hand-over and the lock screen: an internal user must give the password
// whose hash is stored; any other user must be proved by the server.
// storedLogin receives the login as UserManagement holds it.
UserCheck CheckSuiteUserPassword(db::Connection& config, const QString& login, const QString& password,
                                 QString* storedLogin = nullptr);
bool CheckSuiteUser(db::Connection& config, const QString& login, const QString& password);
