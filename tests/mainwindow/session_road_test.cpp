#include "processing_settings.h"
#include "mainwindow/session_road.h"
#include "mainwindow/wmenu_window.h"
#include "session/company/audit.h"
#include "session/company/company_selection_window.h"
#include "session/login/login_window.h"
#include "session/login/regservers.h"
#include "session/login/user_check.h"
#include "session/session_fixture.h"
#include "session/startup/program_identity.h"
#include "session/window_driver.h"

#include <QAction>
#include <QLabel>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace sessiontest;

namespace {

// A user walks the whole road on a server of each engine: login, company,
// main window, lock screen, log-off and back to the login window.
class SessionRoadTest : public SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gSession() = SessionValues();
        RegisterSessionProcedures();
        exec(config, QStringLiteral("INSERT INTO Actualiza (Versao, ConvPwd) VALUES (?, 1)"), {ProgramVersionText()});
        exec(company, QStringLiteral("INSERT INTO Actualiza (Versao, ConvPwd) VALUES (?, 1)"), {ProgramVersionText()});
        exec(config, QStringLiteral("INSERT INTO ConfProcessa (Pwd_CompMin) VALUES (0)"));
        exec(config, QStringLiteral("INSERT INTO Configura (CambNac, CambEuro, NumDecTaxas) VALUES ('EUR', 'EUR', 2)"));
        exec(company, QStringLiteral("INSERT INTO Configura (Ano, Mes, MultiMes) VALUES ('2025', '3', 0)"));
        mainwindowtest::FillProcessingSettings(company);
        exec(company, QStringLiteral("INSERT INTO Empresa (Designacao) VALUES ('Demo Comercial, Lda')"));
        exec(config, QStringLiteral("INSERT INTO Empresas (Codigo, Descricao) VALUES ('0001', 'Demo Comercial, Lda')"));
        exec(config, QStringLiteral("INSERT INTO UserManagement (LoginName, Password, ValidaInterno, AllDatabases, AlteraPwd) "
                                    "VALUES ('rui', ?, 1, 1, 0)"),
             {HashUserPassword(QStringLiteral("Rui#2025pw"))});
        for (const char* user : {"XX", "rui"})
            exec(config, QStringLiteral("INSERT INTO acessos (Utilizador, Chave, Chave1, Value, Empresa) "
                                        "VALUES (?, 'Quorvath', 'Quorvath', 1, ?)"),
                 {QLatin1String(user), QLatin1String(user == QLatin1String("XX") ? "XXXX" : "0001")});
        SaveRegServer(1, server().spec().toString(), 0, server().login(), QString(), false);
        WMenu::hooks() = WMenu::Hooks();
        InstallSessionRoad();
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<WMenu*>(w))
                delete w;
        delete CompanySelectionWindow::existing();
        delete LoginWindow::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WMenu::hooks() = WMenu::Hooks();
        CompanySelectionWindow::setMainWindowOpener({});
        SessionDbTest::TearDown();
    }

    WMenu* mainWindow()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<WMenu*>(w); m && m->isVisible())
                return m;
        return nullptr;
    }

    void logInAndOpenTheCompany()
    {
        LoginWindow::showLogin();
        settle();
        LoginWindow* login = LoginWindow::existing();
        ASSERT_NE(login, nullptr);
        type(login, "txtLogin", QStringLiteral("rui"));
        type(login, "txtPassword", QStringLiteral("Rui#2025pw"));
        click(login, "cmdOK");
        settle();
        CompanySelectionWindow* selection = CompanySelectionWindow::existing();
        ASSERT_NE(selection, nullptr);
        ASSERT_TRUE(selection->isVisible());
        ASSERT_EQ(selection->list()->topLevelItemCount(), 1);
        click(selection, "cmdSelecionar");
        settle();
        ASSERT_NE(mainWindow(), nullptr);
        EXPECT_FALSE(selection->isVisible());
    }

    int audit(const QString& module, const QString& record)
    {
        return config
            .scalar(QStringLiteral("SELECT COUNT(*) FROM RegistoAuditoria WHERE Modulo = ? AND Registo = ?"), {module, record})
            .toInt();
    }
};

TEST_P(SessionRoadTest, LoginCompanyMainWindowLogOffAndBack)
{
    logInAndOpenTheCompany();
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(prompt.shown.isEmpty()) << (prompt.shown.isEmpty() ? "" : prompt.shown.first().text.toStdString());
    EXPECT_EQ(mainWindow()->panelText(3), QStringLiteral("rui"));
    EXPECT_EQ(gSession().AnoTrabalho, QStringLiteral("2025"));
    EXPECT_EQ(audit(QStringLiteral("I"), QStringLiteral("Entrou na Empresa 0001")), 1);
    // The main window's load brought the company's users into step.
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT COUNT(*) FROM Users WHERE Login = 'rui'")).toInt(), 1);

    // "Mudar Password" is the session user's own change window.
    QString changing;
    auto shown = whenModalShows(QStringLiteral("frmAlteraPassword"), [&](QWidget* d) {
        changing = child<QLabel>(d, "lblLogin")->text();
        click(d, "cmdCancelar");
    });
    mainWindow()->utilityEntries()[0]->trigger();
    EXPECT_TRUE(*shown);
    EXPECT_EQ(changing, QStringLiteral("rui"));

    mainWindow()->logOffEntry()->trigger();
    settle();
    EXPECT_EQ(mainWindow(), nullptr);
    EXPECT_EQ(audit(QStringLiteral("O"), QStringLiteral("Saíu da Empresa 0001")), 1);
    CompanySelectionWindow* selection = CompanySelectionWindow::existing();
    ASSERT_NE(selection, nullptr);
    EXPECT_TRUE(selection->isVisible());
    EXPECT_EQ(selection->list()->topLevelItemCount(), 1);

    click(selection, "cmdCancelar");
    settle();
    EXPECT_EQ(CompanySelectionWindow::existing(), nullptr);
    ASSERT_NE(LoginWindow::existing(), nullptr);
    EXPECT_TRUE(LoginWindow::existing()->isVisible());
}

TEST_P(SessionRoadTest, TheLockScreenUnlocksForTheUserOrEndsAtTheLoginWindow)
{
    logInAndOpenTheCompany();
    if (HasFatalFailure())
        return;
    QStringList shownLogins;
    auto locked = whenModalShows(QStringLiteral("frmBloquear"), [&](QWidget* d) {
        shownLogins << child<QLineEdit>(d, "txtLogin")->text();
        type(d, "txtPassword", QStringLiteral("errada"));
        click(d, "cmdOK");
        type(d, "txtPassword", QStringLiteral("Rui#2025pw"));
        click(d, "cmdOK");
    });
    mainWindow()->utilityEntries()[1]->trigger();
    settle();
    EXPECT_TRUE(*locked);
    EXPECT_EQ(shownLogins, QStringList{QStringLiteral("rui")});
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Password Inválida !")});
    ASSERT_NE(mainWindow(), nullptr);

    locked = whenModalShows(QStringLiteral("frmBloquear"), [](QWidget* d) { click(d, "cmdCancelar"); });
    mainWindow()->utilityEntries()[1]->trigger();
    settle();
    EXPECT_TRUE(*locked);
    EXPECT_EQ(mainWindow(), nullptr);
    EXPECT_EQ(audit(QStringLiteral("O"), QStringLiteral("Saíu da Empresa 0001")), 1);
    EXPECT_EQ(CompanySelectionWindow::existing(), nullptr);
    ASSERT_NE(LoginWindow::existing(), nullptr);
    EXPECT_TRUE(LoginWindow::existing()->isVisible());
}

TEST_P(SessionRoadTest, ANewWorkstationGetsTheDataFolderAsItsServer)
{
    SaveRegServer(1, QString(), 0, QString(), QString(), false);
    const bool sqlite = GetParam() == db::Engine::SQLite;
    EXPECT_EQ(RegisterDataFolderAsServer(server().spec().folder), sqlite);
    if (!sqlite)
        return;
    EXPECT_EQ(GetRegServer(1, false).server, server().spec().toString());
    EXPECT_EQ(GetRegServer(1, false).mode, 1);
    // Only once: a registered server is never replaced.
    EXPECT_FALSE(RegisterDataFolderAsServer(server().spec().folder));
    LoginWindow::showLogin();
    settle();
    LoginWindow* login = LoginWindow::existing();
    type(login, "txtLogin", QStringLiteral("rui"));
    type(login, "txtPassword", QStringLiteral("Rui#2025pw"));
    click(login, "cmdOK");
    settle();
    EXPECT_TRUE(gSession().WindowsAuth);
    ASSERT_NE(CompanySelectionWindow::existing(), nullptr);
    EXPECT_TRUE(CompanySelectionWindow::existing()->isVisible());
}

QUORVATH_INSTANTIATE_ENGINES(SessionRoadTest);

}  // namespace
