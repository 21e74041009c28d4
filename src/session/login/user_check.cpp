#include "session/login/user_check.h"

#include "common/session_values.h"
#include "platform/db/dialect.h"
#include "session/database/csql.h"

namespace {

constexpr qint32 kCheckTimeout = 30;

StoredPasswordDecoder& decoder()
{
    static StoredPasswordDecoder d;
    return d;
}

bool serverLoginAccepts(const QString& login, const QString& password)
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
    const QString account = c.scalar(QStringLiteral("SELECT session_user")).toString();
    return account.compare(login, Qt::CaseInsensitive) == 0;
}

}  // namespace

void setStoredPasswordDecoder(StoredPasswordDecoder d) { decoder() = std::move(d); }

std::optional<QString> decodeStoredPassword(const QVariant& stored)
{
    if (!decoder())
        return std::nullopt;
    return decoder()(stored);
}

bool CheckSuiteUser(db::Connection& config, const QString& login, const QString& password)
{
    if (!config.isOpen() || login.isEmpty())
        return false;
    db::Recordset rs = config.query(QStringLiteral("SELECT ValidaInterno, Password FROM UserManagement WHERE ")
                                        + config.dialect().textEquals(QStringLiteral("LoginName"), QStringLiteral("?"))
                                        + QStringLiteral(" ORDER BY NumRegisto LIMIT 1"),
                                    {login});
    if (!rs.ok() || rs.eof())
        return false;
    const bool internal = rs.field(QStringLiteral("ValidaInterno")).toInt() != 0;
    if (internal) {
        const db::Field stored = rs.field(QStringLiteral("Password"));
        const std::optional<QString> clear =
            stored.isNull() ? std::optional<QString>(QString()) : decodeStoredPassword(stored.value());
        return clear && *clear == password;
    }
    rs.close();
    return serverLoginAccepts(login, password);
}
