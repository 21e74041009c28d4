#include "common/session_values.h"
#include "common/widgets_prompt.h"
#include "mainwindow/wmenu_window.h"
#include "platform/db/connection.h"
#include "session/company/audit.h"
#include "session/company/company_selection_window.h"
#include "session/login/lock_dialog.h"
#include "session/login/login_window.h"
#include "session/login/password_change_dialog.h"
#include "session/login/regservers.h"
#include "session/startup/program_identity.h"
#include "session/startup/startup.h"
#include "version.h"

#include <QApplication>
#include <QFileInfo>

namespace {

void openMainWindow()
{
    auto* window = new WMenu;
    QObject::connect(window, &WMenu::loggedOff, [] { CompanySelectionWindow::showSelection(); });
    window->showAndLoad();
    window->activateWindow();
}

void installWindowHooks()
{
    WMenu::Hooks& h = WMenu::hooks();
    h.changePassword = [](QWidget* parent) { PasswordChangeDialog::showModal(parent); };
    h.lockProgram = [](QWidget* parent, const QString& server, const QString& login) {
        LockDialog::showModal(parent, server, login);
    };
    CompanySelectionWindow::setMainWindowOpener(openMainWindow);
}

// A workstation without registered servers gets the data folder named by
// QUORVATH_DATA_DIR (the one scripts/run prepares) as its first entry.
void registerDataFolder()
{
    const QString folder = qEnvironmentVariable("QUORVATH_DATA_DIR");
    const db::ServerSpec spec = db::ServerSpec::sqlite(folder);
    if (folder.isEmpty() || !QFileInfo::exists(db::Connection::sqliteFile(spec, QLatin1String(db::kConfigDatabase))))
        return;
    for (qint16 n = 1; n <= kMaxRegServers; ++n)
        if (!GetRegServer(n, false).server.isEmpty())
            return;
    SaveRegServer(1, spec.toString(), 1, QString(), QString(), false);
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quorvath"));
    QApplication::setApplicationName(QStringLiteral("Quorvath"));
    QApplication::setApplicationVersion(QStringLiteral(QUORVATH_VERSION_TEXT));

    WidgetsPrompt prompt;
    UserPrompt::install(&prompt);
    RegisterSessionProcedures();
    installWindowHooks();

    Startup startup;
    const StartupOutcome outcome = startup.run(WholeCommandLine());
    const std::unique_ptr<SingleInstance> instance = startup.takeInstanceLock();

    int rc = outcome.exitCode;
    switch (outcome.road) {
    case StartupRoad::EndProgram:
        break;
    case StartupRoad::MainWindow:
        openMainWindow();
        rc = app.exec();
        break;
    case StartupRoad::LoginWindow:
        registerDataFolder();
        LoginWindow::showLogin();
        rc = app.exec();
        break;
    }
    UserPrompt::install(nullptr);
    return rc;
}
