#include "session/login/server_checks.h"

#include "common/installation_settings.h"
#include "common/session_values.h"
#include "platform/db/dialect.h"
#include "session/database/csql.h"

namespace {

constexpr qint32 kAdminCheckTimeout = 600;

}  // namespace

bool ValidarLoginSysAdmin()
{
    SessionValues& s = gSession();
    db::Connection c;
    if (!gCSql().CreateDBConnection(c, s.ServerName, QLatin1String(db::kServerDatabase), s.SQLLogin, s.SQLPassword,
                                    kAdminCheckTimeout, s.LastErrNumber, s.LastErrDescription, 0))
        return false;
    return c.dialect().isServerAdministrator(c, installation::serverAdministrationRole());
}

QString SQL_GetLoginName(db::Connection& connActiva)
{
    if (!connActiva.isOpen())
        return QString();
    return connActiva.dialect().sessionLogin(connActiva);
}
