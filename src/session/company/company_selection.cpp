#include "session/company/company_selection.h"

#include "common/session/installation_settings.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "common/rights/same_identity.h"
#include "platform/db/dialect.h"
#include "common/db/connections.h"
#include "session/company/company_access.h"
#include "session/database/csql.h"
#include "common/ciphers/stored_passwords.h"

#include <QStringList>
#include <algorithm>

namespace {

void showError(const db::DbError& e)
{
    UserPrompt::current().message(QString::number(e.number) + QLatin1Char('\n') + e.description, QString(),
                                  UserPrompt::Icon::Critical);
}

}  // namespace

int CompanyIcon(bool readOnly, bool principal)
{
    if (readOnly)
        return principal ? 3 : 1;
    return principal ? 4 : 2;
}

std::optional<QList<CompanyListRow>> LoadEmpresas()
{
    UserPrompt& prompt = UserPrompt::current();
    db::Connection config;
    if (!OpenConfigConnection(config)) {
        prompt.message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return std::nullopt;
    }
    const SessionValues& s = gSession();
    const QString byLogin = SameLoginSql(config.dialect(), QStringLiteral("LoginName"));
    bool all = false;
    {
        db::Recordset user = config.query(QStringLiteral("SELECT AllDatabases FROM UserManagement WHERE ") + byLogin
                                              + QStringLiteral(" ORDER BY NumRegisto LIMIT 1"),
                                          {s.UserLogin});
        if (!user.ok()) {
            showError(user.error());
            return QList<CompanyListRow>();
        }
        if (user.eof()) {
            prompt.message(QStringLiteral("Não Foi Possível Aceder à Informação do Utilizador!"), QStringLiteral("Atenção:"),
                           UserPrompt::Icon::Warning);
            return std::nullopt;
        }
        const db::Field f = user.field(QStringLiteral("AllDatabases"));
        all = !f.isNull() && f.toInt() == 1;
    }
    QStringList grants;
    if (!all) {
        db::Recordset rs = config.query(QStringLiteral("SELECT Db_Name FROM UserDatabases WHERE ") + byLogin
                                            + QStringLiteral(" ORDER BY NumRegisto"),
                                        {s.UserLogin});
        for (; rs.ok() && !rs.eof(); rs.moveNext())
            grants << rs.field(QStringLiteral("Db_Name")).toString();
        if (!rs.ok()) {
            showError(rs.error());
            return QList<CompanyListRow>();
        }
    }
    QList<CompanyListRow> out;
    db::Recordset rs = config.query(QStringLiteral("SELECT NumRegisto, Codigo, Descricao, AcessoPrincipal, AcessoIndependente "
                                                   "FROM Empresas WHERE NumRegisto > 0 ORDER BY Codigo, NumRegisto"));
    for (; rs.ok() && !rs.eof(); rs.moveNext()) {
        CompanyListRow row;
        row.code = rs.field(QStringLiteral("Codigo")).toString();
        if (!all && std::none_of(grants.cbegin(), grants.cend(),
                                 [&row](const QString& g) { return GrantNamesCompany(g, row.code); }))
            continue;
        row.name = rs.field(QStringLiteral("Descricao")).toString();
        row.numRegisto = rs.field(QStringLiteral("NumRegisto")).toString();
        const db::Field principal = rs.field(QStringLiteral("AcessoPrincipal"));
        row.acessoPrincipal = principal.toString();
        const db::Field independent = rs.field(QStringLiteral("AcessoIndependente"));
        row.acessoIndependente = independent.isNull() ? QStringLiteral("0") : independent.toString();
        row.readOnly = gCSql().CheckForReadOnly(config, QStringLiteral("Tovrana") + row.code.trimmed());
        row.icon = CompanyIcon(row.readOnly, !principal.isNull() && principal.toInt() == 1);
        out << row;
    }
    if (!rs.ok())
        showError(rs.error());
    return out;
}

void LoadConfProcessa()
{
    SessionValues& s = gSession();
    s.SMTPServer.clear();
    s.SMTPPassword.clear();
    s.SMTPLogin.clear();
    s.SMTPFrom.clear();
    db::Connection config;
    if (!OpenConfigConnection(config)) {
        UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return;
    }
    db::Recordset rs = config.query(QStringLiteral("SELECT nomeempresa, ftpserver, smtpserver, SMTPLogin, SMTPPassword, "
                                                   "SMTPFrom FROM ConfProcessa ORDER BY NumRegisto LIMIT 1"));
    if (rs.ok() && !rs.eof()) {
        auto take = [&rs](const char* column, QString& value) {
            const db::Field f = rs.field(QLatin1String(column));
            if (!f.isNull())
                value = f.toString();
        };
        take("nomeempresa", s.NomeInstalacao);
        take("ftpserver", s.FTPServer);
        take("smtpserver", s.SMTPServer);
        const db::Field pw = rs.field(QStringLiteral("SMTPPassword"));
        if (pw.exists())
            if (const std::optional<QString> clear = DecryptPwd(pw.isNull() ? QVariant() : pw.value()))
                s.SMTPPassword = *clear;
        take("SMTPLogin", s.SMTPLogin);
        take("SMTPFrom", s.SMTPFrom);
    }
    if (s.SMTPServer.isEmpty())
        s.SMTPServer = installation::defaultSmtpServer();
}
