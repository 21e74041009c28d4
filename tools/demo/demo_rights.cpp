#include "demo/demo_rights.h"

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "platform/db/connection.h"
#include "session/shared/base_rights.h"

namespace demo {

namespace {

// Keeps what the rights routine would show, to hand it back as the error.
class CollectingPrompt : public UserPrompt {
public:
    void message(const QString& text, const QString&, Icon) override { messages << text; }
    int question(const QString& text, const QStringList&, const QString&, int, Icon) override
    {
        messages << text;
        return 1;
    }
    void setBusy(bool) override {}
    void progress(const QString&, int, int) override {}
    QStringList messages;
};

int baseRightRows(const db::ServerSpec& server, const QString& login, const QString& password, QString* error)
{
    db::Connection c;
    db::DbError e;
    if (!c.open(server, QLatin1String(db::kConfigDatabase), login, password, {}, &e)) {
        *error = e.text();
        return -1;
    }
    bool found = false;
    const QVariant n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM acessos WHERE Utilizador = 'XX' AND Empresa = 'XXXX'"),
                                {}, &found);
    if (!found) {
        *error = c.lastError().text();
        return -1;
    }
    return n.toInt();
}

}  // namespace

bool createBaseRights(const db::ServerSpec& server, const QString& login, const QString& password,
                      const QString& adminLogin, const QString& companyCode, QString* error)
{
    QString why;
    const int before = baseRightRows(server, login, password, &why);
    if (before < 0) {
        if (error)
            *error = why;
        return false;
    }
    CollectingPrompt prompt;
    UserPrompt* previous = &UserPrompt::current();
    UserPrompt::install(&prompt);
    if (before == 0) {
        // The routine works in the session of whoever runs it: lend it one.
        const SessionValues saved = gSession();
        SessionValues& s = gSession();
        s = SessionValues();
        s.ServerName = server.toString();
        s.SQLLogin = login;
        s.SQLPassword = password;
        s.WindowsAuth = false;
        s.UserLogin = adminLogin;
        CreateAcessosBase();
        gSession() = saved;
    }
    if (prompt.messages.isEmpty() && baseRightRows(server, login, password, &why) > 0) {
        db::Connection c;
        db::DbError e;
        if (c.open(server, QLatin1String(db::kConfigDatabase), login, password, {}, &e))
            gEDiv().AccCopiaAcessosBase(c, adminLogin, companyCode, false);
        else
            why = e.text();
    }
    UserPrompt::install(previous);
    if (prompt.messages.isEmpty() && why.isEmpty())
        return true;
    if (error)
        *error = prompt.messages.isEmpty() ? why : prompt.messages.join(QLatin1Char('\n'));
    return false;
}

}  // namespace demo
