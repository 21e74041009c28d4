#include "session/company/company_access.h"

#include "common/ediv.h"
#include "common/rights/same_identity.h"
#include "platform/db/dialect.h"

bool GrantNamesCompany(const QString& dbName, const QString& code)
{
    const QString company = code.trimmed();
    return !company.isEmpty()
           && dbName.trimmed().compare(QStringLiteral("Tovrana") + company, Qt::CaseInsensitive) == 0;
}

bool UserMayOpenCompany(db::Connection& config, const QString& login, const QString& company)
{
    if (!config.isOpen() || company.trimmed().isEmpty() || login.isEmpty())
        return false;
    const db::Dialect& d = config.dialect();
    bool registered = false;
    config.scalar(QStringLiteral("SELECT 1 FROM Empresas WHERE NumRegisto > 0 AND ")
                      + SameCompanySql(d, QStringLiteral("Codigo")),
                  {company}, &registered);
    if (!registered || config.lastError())
        return false;
    const QString byLogin = SameLoginSql(d, QStringLiteral("LoginName"));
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
    for (; rs.ok() && !rs.eof(); rs.moveNext())
        if (GrantNamesCompany(rs.field(QStringLiteral("Db_Name")).toString(), company))
            return true;
    return false;
}

bool ApplyCompanyRights(db::Connection& config, const QString& login, const QString& company)
{
    EDiv& ediv = gEDiv();
    bool ok = false;
    const QString principal = ediv.GetAcessoPrincipal(config, &ok).trimmed();
    if (!ok)
        return false;
    const qint16 independent = ediv.GetAcessoIndependente(config, company, &ok);
    if (!ok)
        return false;
    if (principal.isEmpty() || SameCompany(principal, company) || independent == 1)
        ediv.AccCopiaAcessosBase(config, login, company, true);
    return ediv.AccCheckUtilizApp(config, login, company);
}
