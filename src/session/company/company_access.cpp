#include "session/company/company_access.h"

#include "platform/db/dialect.h"

bool UserMayOpenCompany(db::Connection& config, const QString& login, const QString& company)
{
    if (!config.isOpen() || company.trimmed().isEmpty() || login.isEmpty())
        return false;
    const db::Dialect& d = config.dialect();
    bool registered = false;
    config.scalar(QStringLiteral("SELECT 1 FROM Empresas WHERE NumRegisto > 0 AND ")
                      + d.textEquals(QStringLiteral("Codigo"), QStringLiteral("?")),
                  {company}, &registered);
    if (!registered || config.lastError())
        return false;
    const QString byLogin = d.textEquals(QStringLiteral("LoginName"), QStringLiteral("?"));
    bool found = false;
    const QVariant all = config.scalar(QStringLiteral("SELECT AllDatabases FROM UserManagement WHERE ") + byLogin
                                           + QStringLiteral(" ORDER BY NumRegisto LIMIT 1"),
                                       {login}, &found);
    if (!found)
        return false;
    if (!all.isNull() && all.toInt() == 1)
        return true;
    db::Recordset rs = config.query(QStringLiteral("SELECT Db_Name FROM UserDatabases WHERE ") + byLogin
                                        + QStringLiteral(" ORDER BY NumRegisto"),
                                    {login});
    for (; rs.ok() && !rs.eof(); rs.moveNext()) {
        QString name = rs.field(QStringLiteral("Db_Name")).toString();
        while (name.endsWith(QLatin1Char(' ')))
            name.chop(1);
        if (name.right(4).compare(company.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
