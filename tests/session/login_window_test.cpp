#include "controls/selopta.h"

#include <QComboBox>
#include "session/company/company_selection_window.h"
#include "session/login/login_window.h"
#include "session/login/regservers.h"
#include "session/login/user_check.h"
#include "session/session_fixture.h"
#include "common/session/installation_settings.h"
#include "common/session/settings_store.h"
#include "session/startup/cregistry.h"
#include "session/window_driver.h"

#include <QDateTime>
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QSettings>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace sessiontest;

namespace {

const QString kNotInitialised =
    QStringLiteral("A base de dados não existe no servidor indicado.\nPara inicializar, utilize o módulo principal!");

// The login road on a registered server of each engine: the server is
// entry 1, the session starts empty.
class LoginWindowTest : public SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gSession() = SessionValues();
        exec(config, QStringLiteral("INSERT INTO Actualiza (Versao, ConvPwd) VALUES ('x', 1)"));
        exec(config, QStringLiteral("INSERT INTO ConfProcessa (Pwd_CompMin, Pwd_Expira) VALUES (0, 0)"));
        exec(config, QStringLiteral("INSERT INTO Empresas (Codigo, Descricao) VALUES ('0001', 'Demo, Lda')"));
        addUser(QStringLiteral("Ana"), QStringLiteral("Segredo#21"));
        SaveRegServer(1, server().spec().toString(), 0, server().login(), QString(), false);
    }
    void TearDown() override
    {
        delete LoginWindow::existing();
        delete CompanySelectionWindow::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SessionDbTest::TearDown();
    }

    void addUser(const QString& login, const QString& password, int alteraPwd = 0)
    {
        exec(config, QStringLiteral("INSERT INTO UserManagement (LoginName, Password, ValidaInterno, AllDatabases, AdminTasks, "
                                    "AlteraPwd, LastDtAlteraPass) VALUES (?, ?, 1, 1, 1, ?, ?)"),
             {login, HashUserPassword(password), alteraPwd, QDateTime::currentDateTime()});
    }

    LoginWindow* open()
    {
        LoginWindow::showLogin();
        settle();
        return LoginWindow::existing();
    }

    void logIn(LoginWindow* w, const QString& login, const QString& password)
    {
        type(w, "txtLogin", login);
        type(w, "txtPassword", password);
        click(w, "cmdOK");
        settle();
    }

    bool companySelectionShown()
    {
        CompanySelectionWindow* s = CompanySelectionWindow::existing();
        return s && s->isVisible();
    }
};

TEST_P(LoginWindowTest, AcceptedLoginRemembersTheServerAndOpensTheCompanySelection)
{
    LoginWindow* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(gSession().ServerName, server().spec().toString());
    logIn(w, QStringLiteral("ana"), QStringLiteral("Segredo#21"));
    EXPECT_TRUE(prompt.shown.isEmpty()) << (prompt.shown.isEmpty() ? "" : prompt.shown.first().text.toStdString());
    ASSERT_TRUE(companySelectionShown());
    EXPECT_EQ(LoginWindow::existing(), nullptr);

    const SessionValues& s = gSession();
    EXPECT_EQ(s.UserLogin, QStringLiteral("Ana"));
    EXPECT_EQ(s.SQLLogin, server().login());
    EXPECT_FALSE(s.WindowsAuth);
    EXPECT_FALSE(s.SQLServerVersion.isEmpty());
    EXPECT_EQ(GetSettingApp(QString(), QStringLiteral("Servers"), QStringLiteral("Name")), QStringLiteral("1"));
    EXPECT_EQ(GetSettingApp(QString(), QStringLiteral("Servers"), QStringLiteral("Login")), QStringLiteral("Ana"));
    EXPECT_EQ(CompanySelectionWindow::existing()->list()->topLevelItemCount(), 1);

    // The next login window proposes them again.
    CompanySelectionWindow::existing()->cancel();
    settle();
    ASSERT_NE(LoginWindow::existing(), nullptr);
    EXPECT_EQ(child<QLineEdit>(LoginWindow::existing(), "txtLogin")->text(), QStringLiteral("Ana"));
    EXPECT_EQ(LoginWindow::existing()->serverPicker()->Chave(), QStringLiteral("1"));
}

TEST_P(LoginWindowTest, RefusedLoginsKeepTheWindowOpen)
{
    exec(config, QStringLiteral("INSERT INTO UserManagement (LoginName, Password, ValidaInterno) VALUES ('velho', 'abc', 1)"));
    exec(config, QStringLiteral("INSERT INTO UserManagement (LoginName, ValidaInterno) VALUES ('qvt_no_such_role', 0)"));
    struct Case {
        QString login, password, message;
    };
    const Case cases[] = {
        {QStringLiteral("ze"), QStringLiteral("x"),
         QStringLiteral("O utilizador indicado não se encontra criado na base de dados deste aplicativo neste servidor!")},
        {QStringLiteral("ana"), QStringLiteral("segredo#21"), QStringLiteral("Password Inválida!")},
        {QStringLiteral("ana"), QString(), QStringLiteral("Password Inválida!")},
        {QStringLiteral("velho"), QStringLiteral("abc"),
         QStringLiteral("A password guardada deste utilizador não pode ser verificada.\nContacte o Administrador do Sistema!")},
        {QStringLiteral("qvt_no_such_role"), QStringLiteral("x"), QStringLiteral("Login ou Password Incorrectos")},
    };
    LoginWindow* w = open();
    for (const Case& c : cases) {
        prompt.shown.clear();
        logIn(w, c.login, c.password);
        EXPECT_EQ(prompt.messages(), QStringList{c.message}) << c.login.toStdString();
        EXPECT_EQ(LoginWindow::existing(), w);
        EXPECT_FALSE(companySelectionShown());
    }
}

TEST_P(LoginWindowTest, WithoutARegisteredServerTheServersWindowComesFirst)
{
    SaveRegServer(1, QString(), 0, QString(), QString(), false);
    QString caption;
    auto shown = whenModalShows(QStringLiteral("frmLoginRegServers"), [&](QWidget* d) {
        caption = d->windowTitle();
        click(d, "cmdFechar");
    });
    LoginWindow* w = open();
    EXPECT_TRUE(*shown);
    EXPECT_EQ(caption, QStringLiteral("Registo de Servidores SQL"));
    click(w, "cmdOK");
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Não existem servidores configurados!")});

    // Registering one from the menu makes it the chosen server.
    shown = whenModalShows(QStringLiteral("frmLoginRegServers"), [&](QWidget* d) {
        click(d, "cmdAdicionar");
        type(d, "txtServer", server().spec().toString());
        type(d, "txtLogin", server().login());
        click(d, "cmdGravar");
        click(d, "cmdFechar");
    });
    w->findChild<QAction*>(QStringLiteral("mnuConfigurar"))->trigger();
    EXPECT_TRUE(*shown);
    EXPECT_EQ(w->serverPicker()->Combo1()->count(), 1);
    prompt.shown.clear();
    logIn(w, QStringLiteral("ana"), QStringLiteral("Segredo#21"));
    EXPECT_TRUE(companySelectionShown());
}

TEST_P(LoginWindowTest, AServerWithoutAConfiguredDatabaseIsNotEntered)
{
    testsupport::ScratchServer empty(GetParam());
    ASSERT_TRUE(empty.ok());
    SaveRegServer(1, empty.spec().toString(), 0, empty.login(), QString(), false);
    LoginWindow* w = open();
    logIn(w, QStringLiteral("ana"), QStringLiteral("Segredo#21"));
    EXPECT_EQ(prompt.messages(), QStringList{kNotInitialised});

    // A configuration database without users is not set up either, and no
    // user is created for it.
    SaveRegServer(1, server().spec().toString(), 0, server().login(), QString(), false);
    exec(config, QStringLiteral("DELETE FROM UserManagement"));
    exec(config, QStringLiteral("INSERT INTO UserManagement (LoginName, ValidaInterno) VALUES ('DOMINIO\\ana', 0)"));
    delete w;
    w = open();
    prompt.shown.clear();
    logIn(w, QStringLiteral("admin"), QString());
    EXPECT_EQ(prompt.messages(), QStringList{kNotInitialised});
    EXPECT_EQ(config.scalar(QStringLiteral("SELECT COUNT(*) FROM UserManagement")).toInt(), 1);
}

TEST_P(LoginWindowTest, FirstLoginWithAForcedChangeGoesThroughTheChangeWindow)
{
    addUser(QStringLiteral("rui"), QStringLiteral("Inicial#99"), 1);
    exec(config, QStringLiteral("UPDATE UserManagement SET LastDtAlteraPass = ? WHERE LoginName = 'rui'"),
         {QDateTime(QDate(2020, 1, 1), QTime(10, 0))});
    LoginWindow* w = open();
    QString caption, shownLogin;
    auto shown = whenModalShows(QStringLiteral("frmAlteraPassword"), [&](QWidget* d) {
        caption = d->windowTitle();
        shownLogin = child<QLabel>(d, "lblLogin")->text();
        type(d, "txtPassword", QStringLiteral("Inicial#99"));
        type(d, "txtNPass", QStringLiteral("Nova#2024x"));
        type(d, "txtCPass", QStringLiteral("Nova#2024x"));
        click(d, "cmdOK");
    });
    logIn(w, QStringLiteral("RUI"), QStringLiteral("Inicial#99"));
    EXPECT_TRUE(*shown);
    EXPECT_EQ(caption, QStringLiteral("Alterar Password"));
    EXPECT_EQ(shownLogin, QStringLiteral("rui"));
    EXPECT_EQ(prompt.messages(),
              QStringList{QStringLiteral("Password actualizada com sucesso!\nIntroduza-a novamente para entrar na aplicação.")});
    EXPECT_FALSE(companySelectionShown());
    EXPECT_TRUE(child<QLineEdit>(w, "txtPassword")->text().isEmpty());

    db::Recordset rs = config.query(QStringLiteral("SELECT * FROM UserManagement WHERE LoginName = 'rui'"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(QStringLiteral("AlteraPwd")).toInt(), 0);
    EXPECT_EQ(rs.field(QStringLiteral("LastDtAlteraPass")).toDate(), QDate::currentDate());
    EXPECT_EQ(VerifyStoredPassword(rs.value(QStringLiteral("Password")), QStringLiteral("Nova#2024x")), PasswordVerdict::Match);
    rs.close();

    // The old password no longer enters; the new one does.
    prompt.shown.clear();
    logIn(w, QStringLiteral("rui"), QStringLiteral("Inicial#99"));
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Password Inválida!")});
    prompt.shown.clear();
    logIn(w, QStringLiteral("rui"), QStringLiteral("Nova#2024x"));
    EXPECT_TRUE(companySelectionShown());
}

TEST_P(LoginWindowTest, APasswordBelowThePolicyMustBeChanged)
{
    exec(config, QStringLiteral("UPDATE ConfProcessa SET Pwd_CompMin = 8, Pwd_NumMai = 1, Pwd_NumNum = 1"));
    addUser(QStringLiteral("rui"), QStringLiteral("fraca"));
    LoginWindow* w = open();
    auto shown = whenModalShows(QStringLiteral("frmAlteraPassword"), [](QWidget* d) { click(d, "cmdCancelar"); });
    logIn(w, QStringLiteral("rui"), QStringLiteral("fraca"));
    EXPECT_TRUE(*shown);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages().first().section(QLatin1Char('\n'), 1),
              QStringLiteral("Introduza uma nova password diferente do nome do utilizador e com comprimento mínimo de 8 "
                             "caracter(es), 1 maiúscula(s), 1 algarismo(s)."));
    EXPECT_FALSE(companySelectionShown());
}

TEST_P(LoginWindowTest, AnExpiredPasswordIsChangedWhenTheChangeIsMandatoryOrWanted)
{
    exec(config, QStringLiteral("UPDATE ConfProcessa SET Pwd_Expira = 30, Pwd_ExpiraObriga = 1"));
    auto changedDaysAgo = [this](int days) {
        exec(config, QStringLiteral("UPDATE UserManagement SET LastDtAlteraPass = ?"),
             {QDateTime(QDate::currentDate().addDays(-days), QTime(8, 0))});
    };
    LoginWindow* w = open();
    changedDaysAgo(30);
    auto shown = whenModalShows(QStringLiteral("frmAlteraPassword"), [](QWidget* d) { click(d, "cmdCancelar"); });
    logIn(w, QStringLiteral("ana"), QStringLiteral("Segredo#21"));
    EXPECT_TRUE(*shown);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages().first().startsWith(QStringLiteral("A sua password já não é alterada à 30 dias.\n")));
    EXPECT_FALSE(companySelectionShown());

    // Recommended only: "Não" goes on.
    exec(config, QStringLiteral("UPDATE ConfProcessa SET Pwd_ExpiraObriga = 0"));
    prompt.shown.clear();
    prompt.answer({2});
    logIn(w, QStringLiteral("ana"), QStringLiteral("Segredo#21"));
    ASSERT_EQ(prompt.shown.size(), 2);
    EXPECT_EQ(prompt.shown[1].title, QStringLiteral("Pretende alterá-la agora?"));
    EXPECT_EQ(prompt.shown[1].buttons, (QStringList{QStringLiteral("Sim"), QStringLiteral("Não")}));
    EXPECT_TRUE(companySelectionShown());
}

TEST_P(LoginWindowTest, APasswordChangedTwentyNineDaysAgoStillEnters)
{
    exec(config, QStringLiteral("UPDATE ConfProcessa SET Pwd_Expira = 30, Pwd_ExpiraObriga = 1"));
    exec(config, QStringLiteral("UPDATE UserManagement SET LastDtAlteraPass = ?"),
         {QDateTime(QDate::currentDate().addDays(-29), QTime(8, 0))});
    LoginWindow* w = open();
    logIn(w, QStringLiteral("ana"), QStringLiteral("Segredo#21"));
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_TRUE(companySelectionShown());
}

TEST_P(LoginWindowTest, TypedKeysPassTheWindowsKeyFilter)
{
    LoginWindow* w = open();
    auto* password = child<QLineEdit>(w, "txtPassword");
    password->setFocus();
    for (const QString& text : {QStringLiteral("a"), QStringLiteral("'"), QStringLiteral("~"), QStringLiteral("b")}) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(password, &press);
    }
    EXPECT_EQ(password->text(), QStringLiteral("a`b"));
    EXPECT_EQ(child<QLineEdit>(w, "txtPassValidacao")->text(), QStringLiteral("Fraca"));
}

TEST_P(LoginWindowTest, TheServerEntryMustAdministerTheServer)
{
    if (GetParam() == db::Engine::SQLite)
        GTEST_SKIP() << "a data folder this user cannot write is not to be had here";
    const QString suffix = QString::number(quintptr(this), 16);
    const QString role = QStringLiteral("qvt_entrada_") + suffix;
    const QString admins = QStringLiteral("qvt_admins_") + suffix;
    exec(config, QStringLiteral("CREATE ROLE %1 LOGIN").arg(role));
    exec(config, QStringLiteral("CREATE ROLE %1").arg(admins));
    exec(config, QStringLiteral("GRANT USAGE ON SCHEMA tovranaconfig TO %1").arg(role));
    exec(config, QStringLiteral("GRANT SELECT, INSERT, UPDATE ON ALL TABLES IN SCHEMA tovranaconfig TO %1").arg(role));
    QSettings().setValue(QLatin1String(installation::kInstallationGroup) + QStringLiteral("/PapelAdministracao"), admins);
    SaveRegServer(1, server().spec().toString(), 0, role, QString(), false);
    LoginWindow* w = open();
    logIn(w, QStringLiteral("ana"), QStringLiteral("Segredo#21"));
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("O utilizador para acesso ao SQL Server não tem privilégios de "
                                                            "administrador!\nFavor contactar o Administrador do Sistema!")});
    // A member of the installation's administration role may.
    exec(config, QStringLiteral("GRANT %1 TO %2").arg(admins, role));
    prompt.shown.clear();
    logIn(w, QStringLiteral("ana"), QStringLiteral("Segredo#21"));
    EXPECT_TRUE(prompt.shown.isEmpty()) << (prompt.shown.isEmpty() ? "" : prompt.shown.first().text.toStdString());
    EXPECT_TRUE(companySelectionShown());
    delete CompanySelectionWindow::existing();
    exec(config, QStringLiteral("DROP OWNED BY %1").arg(role));
    exec(config, QStringLiteral("DROP ROLE %1").arg(role));
    exec(config, QStringLiteral("DROP ROLE %1").arg(admins));
}

TEST_P(LoginWindowTest, OnlyInternalUsersChangeTheirPasswordFromHere)
{
    exec(config, QStringLiteral("INSERT INTO UserManagement (LoginName, ValidaInterno) VALUES ('servidor', 0)"));
    LoginWindow* w = open();
    struct Case {
        QString login, message;
    };
    const Case cases[] = {
        {QStringLiteral("   "), QString()},
        {QStringLiteral("ninguem"),
         QStringLiteral("O utilizador indicado não se encontra criado na base de dados deste aplicativo neste servidor!")},
        {QStringLiteral("servidor"), QStringLiteral("A alteração de password ainda não se encontra disponível para este "
                                                    "utilizador\nEntre no aplicativo com a password actual e altere a "
                                                    "password depois.")},
    };
    for (const Case& c : cases) {
        prompt.shown.clear();
        type(w, "txtLogin", c.login);
        click(w, "cmdAlterarPwd");
        EXPECT_EQ(prompt.messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.login.toStdString();
    }
    QString shownLogin;
    auto shown = whenModalShows(QStringLiteral("frmAlteraPassword"), [&](QWidget* d) {
        shownLogin = child<QLabel>(d, "lblLogin")->text();
        click(d, "cmdCancelar");
    });
    type(w, "txtLogin", QStringLiteral(" ANA "));
    type(w, "txtPassword", QStringLiteral("x"));
    click(w, "cmdAlterarPwd");
    EXPECT_TRUE(*shown);
    EXPECT_EQ(shownLogin, QStringLiteral("Ana"));
    EXPECT_TRUE(child<QLineEdit>(w, "txtPassword")->text().isEmpty());
}

TEST_P(LoginWindowTest, TheOldSingleServerSettingsBecomeEntryOneOnce)
{
    SaveRegServer(1, QString(), 0, QString(), QString(), false);
    QSettings().remove(QStringLiteral("RegServers"));
    QSettings().setValue(QLatin1String(installation::kCipherGroup) + QStringLiteral("/ChaveGostHex"), QStringLiteral("k"));
    const QString oldKey = QStringLiteral("Software\\Mirov\\Quorvath\\Login");
    const cRegistry registry;
    registry.SaveString(kHkeyCurrentUser, oldKey, QStringLiteral("txtServerSQL"), server().spec().toString());
    registry.SaveString(kHkeyCurrentUser, oldKey, QStringLiteral("optWinAut"), QStringLiteral("False"));
    registry.SaveString(kHkeyCurrentUser, oldKey, QStringLiteral("txtLoginSQL"), server().login());
    registry.SaveString(kHkeyCurrentUser, oldKey, QStringLiteral("txtPasswordSQL"), BlowFishEncryptPwd(QStringLiteral("velha"), QStringLiteral("k")));
    SaveSettingApp(QString(), QStringLiteral("Servers"), QStringLiteral("Name"), server().spec().toString());

    LoginWindow* w = open();
    const RegServer entry = GetRegServer(1, true);
    EXPECT_EQ(entry.server, server().spec().toString());
    EXPECT_EQ(entry.mode, 0);
    EXPECT_EQ(entry.login, server().login());
    EXPECT_EQ(entry.password, QStringLiteral("velha"));
    EXPECT_EQ(GetSettingApp(QString(), QStringLiteral("Servers"), QStringLiteral("Name")), QStringLiteral("1"));
    EXPECT_EQ(GetSettingApp(QString(), QStringLiteral("RegServers"), QStringLiteral("JaConverteuModoAuth")), QStringLiteral("1"));
    EXPECT_EQ(w->serverPicker()->Chave(), QStringLiteral("1"));

    // The next load leaves the entries alone.
    SaveRegServer(1, QStringLiteral("a:b;c"), 1, QString(), QString(), false);
    delete w;
    w = open();
    EXPECT_EQ(GetRegServer(1, false).server, QStringLiteral("a:b;c"));
    EXPECT_EQ(w->serverPicker()->Texto().toString(), QStringLiteral("a b c"));
}

QUORVATH_INSTANTIATE_ENGINES(LoginWindowTest);

}  // namespace
