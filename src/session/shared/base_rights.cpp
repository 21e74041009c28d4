#include "session/shared/base_rights.h"

#include "common/ediv.h"
#include "common/rights/installation_identities.h"
#include "common/processing_progress.h"
#include "common/session/session_values.h"
#include "common/session/window_registry.h"
#include "common/userprompt.h"
#include "platform/db/dialect.h"
#include "common/db/connections.h"
#include "session/shared/base_rights_windows.h"

namespace {

const QString kUser = QStringLiteral("XX");
const QString kCompany = QStringLiteral("XXXX");

// The template rights are copied to every user later on: only whoever
// administers the installation may write them.
bool mayWriteBaseRights(db::Connection& config)
{
    const QString login = gSession().UserLogin;
    if (InstallationIdentities::current().isAdministrator(login))
        return true;
    bool found = false;
    const QVariant v = config.scalar(QStringLiteral("SELECT AdminTasks FROM UserManagement WHERE ")
                                         + config.dialect().caseInsensitiveEquals(QStringLiteral("LoginName"), QStringLiteral("?"))
                                         + QStringLiteral(" ORDER BY NumRegisto"),
                                     {login}, &found);
    return found && db::Field(v, true).toInt() == 1;
}

}  // namespace

QList<WindowDescriptor> BaseRightsSource()
{
    // The windows are made only to be read: in this mode their loads do nothing.
    SessionValues& s = gSession();
    const bool wasRunning = s.ModoAcessosBase;
    s.ModoAcessosBase = true;
    QList<WindowDescriptor> windows = BaseRightsWindows();
    for (WindowDescriptor& w : windows)
        if (const std::optional<WindowDescriptor> live = WindowRegistry::liveDescriptor(w.name))
            w = *live;
    s.ModoAcessosBase = wasRunning;
    return windows;
}

namespace {

void createAcessosBase(const std::function<QList<WindowDescriptor>()>& source,
                       const std::function<void(bool)>& mainWindowState)
{
    db::Connection c;
    if (!OpenConfigConnection(c)) {
        UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return;
    }
    if (!mayWriteBaseRights(c)) {
        UserPrompt::current().message(QStringLiteral("Acesso Negado!"), QString(), UserPrompt::Icon::Critical);
        return;
    }
    SessionValues& s = gSession();
    s.ModoAcessosBase = true;
    if (mainWindowState)
        mainWindowState(true);
    s.ContaAcessosBase = 1;
    const QList<WindowDescriptor> windows = source();
    ProcessingProgress& progress = ProcessingProgress::current();
    progress.ShowForm(1, qint32(windows.size()));

    // Every way out leaves the session and the windows as they were.
    struct Restore {
        const std::function<void(bool)>& state;
        ProcessingProgress& progress;
        ~Restore()
        {
            gSession().ModoAcessosBase = false;
            progress.UnloadForm();
            if (state)
                state(false);
        }
    } restore{mainWindowState, progress};

    if (!gEDiv().AccCreateAPP(c, kUser, kCompany)) {
        const db::DbError e = c.lastError();
        UserPrompt::current().message(QString::number(e.number) + QLatin1Char('\n') + e.description, QString(),
                                      UserPrompt::Icon::Critical);
        return;
    }
    for (const WindowDescriptor& window : windows)
        gEDiv().AccGetBotoes(c, kCompany, kUser, window, QString(), QStringLiteral("1"));
    c.close();
}

}  // namespace

void CreateAcessosBase(const std::function<void(bool)>& mainWindowState)
{
    createAcessosBase(BaseRightsSource, mainWindowState);
}

void CreateAcessosBase(const QList<WindowDescriptor>& windows, const std::function<void(bool)>& mainWindowState)
{
    createAcessosBase([&windows] { return windows; }, mainWindowState);
}
