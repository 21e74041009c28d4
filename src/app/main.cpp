#include "common/obs_recibo.h"
#include "common/widgets/widgets_prompt.h"
#include "mainwindow/session_road.h"
#include "payroll/absences/absence_procedures.h"
#include "payroll/absences/frmmovfaltasrectifica_window.h"
#include "payroll/engine/motorpenhora.h"
#include "payroll/support/contagensdias.h"
#include "payroll/support/tipoarred.h"
#ifdef QUORVATH_DEVELOPER_WINDOWS
#include "mainwindow/developer/developer_windows.h"
#endif
#include "payroll/support/folhas.h"
#include "session/company/audit.h"
#include "session/login/login_window.h"
#include "session/login/regservers.h"
#include "session/startup/command_line.h"
#include "session/startup/startup.h"
#include "socialbalance/private/frmbalancosocialconfigurar_window.h"
#include "socialbalance/private/cbscalcadapter.h"
#include "socialbalance/private/frmbalancosocial0_window.h"
#include "socialbalance/private/balancosocialprint_handler.h"
#include "version.h"

#include <QApplication>
#include <iostream>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quorvath"));
    QApplication::setApplicationName(QStringLiteral("Quorvath"));
    QApplication::setApplicationVersion(QStringLiteral(QUORVATH_VERSION_TEXT));

    WidgetsPrompt prompt;
    UserPrompt::install(&prompt);
    RegisterSessionProcedures();
    RegisterObsReciboProcedure();
    RegisterFolhasProcedures();
    InstallTipoArred();
    RegisterDayCountProcedures();
    RegisterAbsenceProcedures();
    SetFabricaMotorPenhora(CriaMotorPenhora);
    frmMovFaltasRectifica::Register();
    InstallSessionRoad();
    RegisterSocialBalanceWindows();
    RegisterBalancoSocial0Window();
    RegisterBalancoSocialPrint();
    RegisterCBSCalcAdapter();
#ifdef QUORVATH_DEVELOPER_WINDOWS
    RegisterDeveloperWindows();
#endif

    const QString commandLine = WholeCommandLine();
    if (WipeHandOverPassword(argc, argv))
        std::cerr << HandOverPasswordWarning().toLocal8Bit().constData() << std::endl;
    Startup startup;
    const StartupOutcome outcome = startup.run(commandLine);
    const std::unique_ptr<SingleInstance> instance = startup.takeInstanceLock();

    int rc = outcome.exitCode;
    switch (outcome.road) {
    case StartupRoad::EndProgram:
        break;
    case StartupRoad::MainWindow:
        OpenMainWindow();
        rc = app.exec();
        break;
    case StartupRoad::LoginWindow:
        // The data folder scripts/run prepares is the first server of a new workstation.
        RegisterDataFolderAsServer(qEnvironmentVariable("QUORVATH_DATA_DIR"));
        LoginWindow::showLogin();
        rc = app.exec();
        break;
    }
    UserPrompt::install(nullptr);
    return rc;
}
