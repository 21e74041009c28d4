#include "session/company/user_tables.h"

#include "common/session_values.h"
#include "common/userprompt.h"
#include "platform/db/dialect.h"
#include "session/database/connections.h"
#include "session/database/csql.h"

#include <QStringList>

namespace {

constexpr qint32 kServerTimeout = 600;

// Users compares logins trimmed; the server's login list as they are.
QString trimmedKey(const QString& login) { return login.trimmed().toLower(); }
QString exactKey(const QString& login) { return login.toLower(); }
using KeyOf = QString (*)(const QString&);

// The company rows whose login matches no source login.
struct Matching {
    QStringList missing;   // source logins without a company row, as read
    QStringList orphans;   // company logins without a source login
};

Matching match(const QStringList& source, const QStringList& company, KeyOf key)
{
    Matching m;
    QStringList sourceKeys;
    for (const QString& s : source)
        sourceKeys << key(s);
    QStringList companyKeys;
    for (const QString& c : company) {
        companyKeys << key(c);
        if (!sourceKeys.contains(key(c)) && !m.orphans.contains(c))
            m.orphans << c;
    }
    for (int i = 0; i < source.size(); ++i)
        if (!source.at(i).trimmed().isEmpty() && !companyKeys.contains(sourceKeys.at(i)) && !m.missing.contains(source.at(i)))
            m.missing << source.at(i);
    return m;
}

QStringList column(db::Recordset&& rs, const QString& name, bool* ok)
{
    QStringList out;
    for (; rs.ok() && !rs.eof(); rs.moveNext())
        out << rs.field(name).toString();
    *ok = rs.ok();
    return out;
}

}  // namespace

void CheckUsers()
{
    UserPrompt& prompt = UserPrompt::current();
    QStringList suiteUsers;
    {
        db::Connection config;
        if (!OpenConfigConnection(config)) {
            prompt.message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
            return;
        }
        bool ok = false;
        suiteUsers = column(config.query(QStringLiteral("SELECT LoginName FROM UserManagement ORDER BY LoginName, NumRegisto")),
                            QStringLiteral("LoginName"), &ok);
        if (!ok)
            return;
    }
    db::Connection company;
    if (!OpenEmpresaConnection(company)) {
        prompt.message(ConnectionErrorText(), QStringLiteral("CheckUsers"), UserPrompt::Icon::Critical);
        return;
    }
    bool ok = false;
    const QStringList rows =
        column(company.query(QStringLiteral("SELECT Login FROM Users ORDER BY NumRegisto")), QStringLiteral("Login"), &ok);
    if (!ok)
        return;
    const Matching m = match(suiteUsers, rows, trimmedKey);
    if (!m.orphans.isEmpty()) {
        QStringList orphanKeys;
        for (const QString& orphan : m.orphans)
            orphanKeys << trimmedKey(orphan);
        const QStringList warned = column(
            company.query(QStringLiteral("SELECT DISTINCT UtilAviso FROM Agenda WHERE UtilAviso IS NOT NULL ORDER BY UtilAviso")),
            QStringLiteral("UtilAviso"), &ok);
        if (!ok)
            return;
        for (const QString& orphan : m.orphans)
            if (!company.execute(QStringLiteral("DELETE FROM Users WHERE Login = ?"), {orphan}))
                return;
        for (const QString& w : warned)
            if (orphanKeys.contains(trimmedKey(w))
                && !company.execute(QStringLiteral("UPDATE Agenda SET UtilAviso = '' WHERE UtilAviso = ?"), {w}))
                return;
    }
    for (const QString& login : m.missing)
        if (!company.execute(QStringLiteral("INSERT INTO Users (Login, Msg, Recepcao, DataSys) VALUES (?, 0, 1, ")
                                 + company.dialect().now() + QLatin1Char(')'),
                             {login}))
            return;
}

bool CheckUserAcessos()
{
    UserPrompt& prompt = UserPrompt::current();
    SessionValues& s = gSession();
    QStringList logins;
    {
        db::Connection server;
        if (!gCSql().CreateDBConnection(server, s.ServerName, QLatin1String(db::kServerDatabase), s.SQLLogin,
                                        s.SQLPassword, kServerTimeout, s.LastErrNumber, s.LastErrDescription, 0)) {
            prompt.message(ConnectionErrorText(), QStringLiteral("CheckUserAcessos"), UserPrompt::Icon::Critical);
            return false;
        }
        for (const QString& name : server.dialect().serverLogins(server)) {
            const QString k = trimmedKey(name);
            if (k != QLatin1String("builtin\\administrators") && k != QLatin1String("builtin\\administradores"))
                logins << name;
        }
    }
    db::Connection company;
    if (!OpenEmpresaConnection(company)) {
        prompt.message(ConnectionErrorText(), QStringLiteral("CheckUserAcessos"), UserPrompt::Icon::Critical);
        return false;
    }
    bool ok = false;
    const QStringList rows = column(company.query(QStringLiteral("SELECT Login FROM UserAcessos ORDER BY NumRegisto")),
                                    QStringLiteral("Login"), &ok);
    if (!ok)
        return false;
    const Matching m = match(logins, rows, exactKey);
    for (const QString& login : m.missing)
        if (!company.execute(QStringLiteral("INSERT INTO UserAcessos (Login, TodosEstabelecimentos, ListaEstabelecimentos, "
                                            "TodosDepartamentos, ListaDepartamentos, TodasSeccoes, ListaSeccoes, "
                                            "TodosEmpregados, ListaEmpregados, DataSys, Utilizador) "
                                            "VALUES (?, 1, '', 1, '', 1, '', 1, '', ")
                                 + company.dialect().now() + QStringLiteral(", ?)"),
                             {login, s.UserLogin}))
            return false;
    return true;
}
