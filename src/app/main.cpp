#include "common/session_values.h"
#include "common/widgets_prompt.h"
#include "mainwindow/wmenu_window.h"
#include "platform/db/connection.h"
#include "session/company/audit.h"
#include "session/database/connections.h"
#include "session/startup/program_identity.h"
#include "session/startup/startup.h"
#include "version.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {

void openMainWindow()
{
    auto* window = new WMenu;
    window->showAndLoad();
}

// Until the login window and the company selection exist, the ordinary road
// opens the first company of the data folder named by QUORVATH_DATA_DIR for
// its first administrator.
bool openDataFolderDirectly()
{
    const QString folder = qEnvironmentVariable("QUORVATH_DATA_DIR");
    if (folder.isEmpty() || !QFileInfo::exists(db::Connection::sqliteFile(db::ServerSpec::sqlite(folder),
                                                                          QLatin1String(db::kConfigDatabase)))) {
        UserPrompt::current().message(QStringLiteral("Falta a janela de entrada.\nIndique em QUORVATH_DATA_DIR uma pasta "
                                                     "de dados com a base de dados de configuração (scripts/run cria uma)."),
                                      QString(), UserPrompt::Icon::Warning);
        return false;
    }
    SessionValues& s = gSession();
    s.ServerName = db::ServerSpec::sqlite(folder).toString();
    s.WindowsAuth = false;
    db::Connection config;
    if (!OpenConfigConnection(config)) {
        UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return false;
    }
    s.UserLogin = config
                      .scalar(QStringLiteral("SELECT LoginName FROM UserManagement WHERE AdminTasks = 1 "
                                             "ORDER BY NumRegisto LIMIT 1"))
                      .toString();
    db::Recordset rs = config.query(QStringLiteral("SELECT Codigo, Descricao FROM Empresas WHERE NumRegisto > 0 "
                                                   "ORDER BY Codigo, NumRegisto LIMIT 1"));
    if (!rs.ok() || rs.eof()) {
        UserPrompt::current().message(QStringLiteral("A pasta de dados não tem empresas registadas: ") + folder,
                                      QString(), UserPrompt::Icon::Warning);
        return false;
    }
    s.CodEmpresa = rs.field(QStringLiteral("Codigo")).toString().trimmed();
    s.NomeEmpresa = rs.field(QStringLiteral("Descricao")).toString();
    s.BaseDadosEmpresa = QStringLiteral("Tovrana") + s.CodEmpresa;
    rs.close();
    config.close();
    openMainWindow();
    return true;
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
        rc = openDataFolderDirectly() ? app.exec() : 1;
        break;
    }
    UserPrompt::install(nullptr);
    return rc;
}
