#include "session/company/user_tables.h"

#include "common/rights/same_identity.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "platform/db/dialect.h"
#include "common/db/connections.h"

#include <QList>
#include <QSet>

namespace {

// One login as the suite knows it and the same login as the company table
// holds it; an empty side is missing there.
struct LoginPair {
    QString source;
    QString company;
};

QList<LoginPair> pairsFrom(const QStringList& sourceLogins)
{
    QList<LoginPair> pairs{LoginPair{}};
    for (const QString& login : sourceLogins) {
        if (!pairs.last().source.isEmpty())
            pairs.append(LoginPair{});
        pairs.last().source = login;
    }
    return pairs;
}

void match(QList<LoginPair>& pairs, const QString& companyLogin)
{
    for (LoginPair& p : pairs) {
        if (SameLogin(p.source, companyLogin)) {
            p.company = companyLogin;
            return;
        }
    }
    pairs.append(LoginPair{QString(), companyLogin});
}

// Matches the Login column of a company table into the pairs.
bool matchTable(db::Connection& c, const QString& sql, QList<LoginPair>& pairs)
{
    db::Recordset rs = c.query(sql);
    if (!rs.ok())
        return false;
    for (; !rs.eof(); rs.moveNext())
        match(pairs, rs.field(0).toString());
    return true;
}

void showError(const QString& title)
{
    UserPrompt::current().message(ConnectionErrorText(), title, UserPrompt::Icon::Critical);
}

QString userKey(const QString& login) { return login.trimmed().toLower(); }

bool isAdministratorsGroup(const QString& login)
{
    const QString l = login.trimmed().toLower();
    return l == QLatin1String("builtin\\administrators") || l == QLatin1String("builtin\\administradores");
}

}  // namespace

void CheckUsers()
{
    const QString title = QStringLiteral("CheckUsers");
    QStringList users;
    {
        db::Connection config;
        if (!OpenConfigConnection(config)) {
            showError(title);
            return;
        }
        db::Recordset rs = config.query(QStringLiteral("SELECT LoginName FROM UserManagement "
                                                       "ORDER BY LoginName, NumRegisto"));
        if (!rs.ok())
            return;
        for (; !rs.eof(); rs.moveNext())
            users << rs.field(0).toString();
    }
    db::Connection c;
    if (!OpenEmpresaConnection(c)) {
        showError(title);
        return;
    }
    // One comparison decides both the match and the deletion: trimmed and
    // without regard to case, made here so that both engines agree.
    QSet<QString> known;
    for (const QString& u : users)
        known.insert(userKey(u));
    QStringList rows;
    {
        db::Recordset rs = c.query(QStringLiteral("SELECT Login FROM Users ORDER BY NumRegisto"));
        if (!rs.ok())
            return;
        for (; !rs.eof(); rs.moveNext())
            rows << rs.field(0).toString();
    }
    QSet<QString> present;
    QStringList orphans;
    for (const QString& row : rows) {
        present.insert(userKey(row));
        if (!known.contains(userKey(row)) && !orphans.contains(row))
            orphans << row;
    }
    if (!orphans.isEmpty()) {
        QSet<QString> gone;
        for (const QString& o : orphans)
            gone.insert(userKey(o));
        QStringList warned;
        {
            db::Recordset rs = c.query(QStringLiteral("SELECT DISTINCT UtilAviso FROM Agenda WHERE UtilAviso IS NOT NULL "
                                                      "ORDER BY UtilAviso"));
            if (!rs.ok())
                return;
            for (; !rs.eof(); rs.moveNext())
                warned << rs.field(0).toString();
        }
        for (const QString& o : orphans)
            if (!c.execute(QStringLiteral("DELETE FROM Users WHERE ") + SameLoginSql(c.dialect(), QStringLiteral("Login")), {o}))
                return;
        for (const QString& w : warned)
            if (gone.contains(userKey(w))
                && !c.execute(QStringLiteral("UPDATE Agenda SET UtilAviso = '' WHERE ")
                                  + SameLoginSql(c.dialect(), QStringLiteral("UtilAviso")),
                              {w}))
                return;
    }
    for (const QString& u : users) {
        if (u.trimmed().isEmpty() || present.contains(userKey(u)))
            continue;
        present.insert(userKey(u));
        if (!c.execute(QStringLiteral("INSERT INTO Users (Login, Msg, Recepcao, DataSys) VALUES (?, 0, 1, ")
                           + c.dialect().now() + QLatin1Char(')'),
                       {u}))
            return;
    }
}

void CheckUserAcessos()
{
    QStringList logins;
    {
        db::Connection config;
        if (!OpenConfigConnection(config)) {
            showError(QStringLiteral("CheckUsers"));
            return;
        }
        db::DbError error;
        const QStringList all = config.dialect().serverLogins(config, &error);
        if (error)
            return;
        for (const QString& login : all)
            if (!isAdministratorsGroup(login))
                logins << login;
    }
    QList<LoginPair> pairs = pairsFrom(logins);

    db::Connection c;
    if (!OpenEmpresaConnection(c)) {
        showError(QStringLiteral("CheckUserAcessos"));
        return;
    }
    if (!matchTable(c, QStringLiteral("SELECT Login FROM UserAcessos ORDER BY NumRegisto"), pairs))
        return;
    for (const LoginPair& p : pairs) {
        if (p.source.trimmed().isEmpty() || !p.company.trimmed().isEmpty())
            continue;
        if (!c.execute(QStringLiteral("INSERT INTO UserAcessos (Login, TodosEstabelecimentos, ListaEstabelecimentos, "
                                      "TodosDepartamentos, ListaDepartamentos, TodasSeccoes, ListaSeccoes, "
                                      "TodosEmpregados, ListaEmpregados, DataSys, Utilizador) "
                                      "VALUES (?, 1, '', 1, '', 1, '', 1, '', ")
                           + c.dialect().now() + QStringLiteral(", ?)"),
                       {p.source, gSession().UserLogin}))
            return;
    }
}
