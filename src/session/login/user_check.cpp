#include "session/login/user_check.h"

#include "common/rights/same_identity.h"
#include "common/session/session_values.h"
#include "platform/crypto/password_hash.h"
#include "platform/db/dialect.h"
#include "session/database/csql.h"

namespace {

constexpr qint32 kCheckTimeout = 30;

}  // namespace

PasswordVerdict VerifyStoredPassword(const QVariant& stored, const QString& typed)
{
    if (stored.isNull() || !stored.isValid())
        return typed.isEmpty() ? PasswordVerdict::Match : PasswordVerdict::Mismatch;
    const QString hash = stored.toString();
    if (!hash.startsWith(QLatin1String("$argon2")))
        return PasswordVerdict::Unreadable;
    return crypto::verifyPassword(hash, typed) ? PasswordVerdict::Match : PasswordVerdict::Mismatch;
}

QString HashUserPassword(const QString& password) { return crypto::hashPassword(password); }

SuiteUser FindSuiteUser(db::Connection& config, const QString& login)
{
    SuiteUser u;
    if (!config.isOpen()) {
        u.readFailed = true;
        return u;
    }
    db::Recordset rs = config.query(QStringLiteral("SELECT LoginName, ValidaInterno, Password FROM UserManagement WHERE ")
                                        + SameLoginSql(config.dialect(), QStringLiteral("LoginName"))
                                        + QStringLiteral(" ORDER BY NumRegisto LIMIT 1"),
                                    {login});
    if (!rs.ok()) {
        u.readFailed = true;
        return u;
    }
    if (rs.eof())
        return u;
    u.found = true;
    u.loginName = rs.field(QStringLiteral("LoginName")).toString();
    u.internal = rs.field(QStringLiteral("ValidaInterno")).toInt() != 0;
    const db::Field pw = rs.field(QStringLiteral("Password"));
    u.storedPassword = pw.isNull() ? QVariant() : pw.value();
    return u;
}

bool ServerLoginAccepts(const QString& login, const QString& password)
{
    SessionValues& s = gSession();
    db::Connection c;
    if (!gCSql().CreateDBConnection(c, s.ServerName, QLatin1String(db::kConfigDatabase), login, password, kCheckTimeout,
                                    s.LastErrNumber, s.LastErrDescription, 0))
        return false;
    if (c.engine() == db::Engine::SQLite)
        return false;
    if (!s.WindowsAuth)
        return true;
    QString account;
    return SameLogin(gCSql().SQL_GetLoginName(c, account), login);
}

UserCheck CheckSuiteUserPassword(db::Connection& config, const QString& login, const QString& password,
                                 QString* storedLogin)
{
    if (login.isEmpty())
        return UserCheck::NoSuchUser;
    const SuiteUser u = FindSuiteUser(config, login);
    if (!u.found)
        return UserCheck::NoSuchUser;
    if (storedLogin)
        *storedLogin = u.loginName;
    if (u.internal) {
        switch (VerifyStoredPassword(u.storedPassword, password)) {
        case PasswordVerdict::Match:
            return UserCheck::Accepted;
        case PasswordVerdict::Mismatch:
            return UserCheck::WrongPassword;
        case PasswordVerdict::Unreadable:
            return UserCheck::UnreadablePassword;
        }
    }
    return ServerLoginAccepts(u.loginName, password) ? UserCheck::Accepted : UserCheck::ServerRefused;
}

bool CheckSuiteUser(db::Connection& config, const QString& login, const QString& password)
{
    return CheckSuiteUserPassword(config, login, password) == UserCheck::Accepted;
}
