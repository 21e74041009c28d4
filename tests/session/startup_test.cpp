#include "common/ediv.h"
#include "common/lists/coded_lists.h"
#include "session/login/user_check.h"
#include "session/session_fixture.h"
#include "session/fake_updater.h"
#include "common/session/printer_check.h"
#include "session/startup/program_identity.h"
#include "session/startup/single_instance.h"
#include "session/startup/startup.h"
#include "common/session/settings_store.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using sessiontest::exec;
using sessiontest::ProgramEnded;

namespace {

class FakePrinters final : public PrinterProvider {
public:
    bool any = true;
    bool readable = true;
    bool hasPrinters() const override { return any; }
    QString defaultPrinterName() const override { return any ? QStringLiteral("Escritório") : QString(); }
    bool printerSettings(const QString&, int& paperSize, int& orientation) const override
    {
        paperSize = readable ? 9 : 0;
        orientation = readable ? 1 : 0;
        return readable;
    }
};

QString store(const QString& clear) { return HashUserPassword(clear); }

struct StartupParts {
    QTemporaryDir programDir;
    QTemporaryDir lockDir;
    FakePrinters printers;
    int passwordReads = 0;
    QString password = QStringLiteral("segredo");

    StartupEnvironment environment()
    {
        StartupEnvironment e;
        e.program.folder = programDir.path();
        e.program.baseName = QStringLiteral("quorvath");
        e.program.major = 4;
        e.program.minor = 1;
        e.program.revision = 0;
        e.lockFolder = lockDir.path();
        e.readPassword = [this] {
            ++passwordReads;
            return password;
        };
        return e;
    }
};

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gSession() = SessionValues();
        PrinterProvider::install(&parts.printers);
    }
    void TearDown() override
    {
        PrinterProvider::install(nullptr);
        gSession() = SessionValues();
    }
    sessiontest::ScratchSettings settings;
    testsupport::PromptRecorder prompt;
    StartupParts parts;
};

TEST_F(StartupTest, UpdaterOrderEndsWithoutTakingTheLock)
{
    SingleInstance other(parts.lockDir.path());
    ASSERT_TRUE(other.tryLock());
    Startup s(parts.environment());
    const StartupOutcome o = s.run(QStringLiteral("  <@>act_chk"));
    EXPECT_EQ(o.road, StartupRoad::EndProgram);
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_TRUE(QFile::exists(QDir(parts.programDir.path()).filePath(QStringLiteral("quorvath0401000.txt"))));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_F(StartupTest, FaultyOrderShowsNumberAndDescription)
{
    Startup s(parts.environment());
    const StartupOutcome o = s.run(QStringLiteral("<@>"));
    EXPECT_EQ(o.road, StartupRoad::EndProgram);
    EXPECT_EQ(prompt.messages(), QStringList({QStringLiteral("9 - Subscrito fora do intervalo")}));
}

TEST_F(StartupTest, SecondCopyIsRefused)
{
    Startup first(parts.environment());
    EXPECT_EQ(first.run(QString()).road, StartupRoad::LoginWindow);
    std::unique_ptr<SingleInstance> held = first.takeInstanceLock();
    ASSERT_TRUE(held);

    Startup second(parts.environment());
    const StartupOutcome o = second.run(QStringLiteral("qualquer coisa"));
    EXPECT_EQ(o.road, StartupRoad::EndProgram);
    EXPECT_EQ(prompt.messages().last(), QStringLiteral("Não pode Abrir duas vezes o Aplicativo"));

    held.reset();
    Startup third(parts.environment());
    EXPECT_EQ(third.run(QString()).road, StartupRoad::LoginWindow);
}

TEST_F(StartupTest, OrdinaryStartSetsTheFixedValuesAndTheHelpFile)
{
    gSession().NumDecTaxas = 5;
    OpcSitAgenda.clear();
    Startup s(parts.environment());
    EXPECT_EQ(s.run(QStringLiteral(" show<#>a<#>0<#>u<#>p<#>0001")).road, StartupRoad::LoginWindow);
    const SessionValues& v = gSession();
    EXPECT_EQ(v.SQLWildcard, QStringLiteral("%"));
    EXPECT_EQ(v.NumDecPrecisao, 4);
    EXPECT_EQ(v.NumDecTaxas, 2);
    EXPECT_EQ(OpcSitAgenda, QStringLiteral("0:Agendado;1:Em Curso;2:Concluído;"));
    EXPECT_FALSE(v.HandOverMode);
    EXPECT_EQ(v.HelpFile, parts.programDir.path() + QStringLiteral("/manual quorvath.chm"));
    EXPECT_FALSE(v.FormatoData.isEmpty());
    EXPECT_TRUE(prompt.shown.isEmpty());

    SaveSettingApp(QString(), QStringLiteral("PathManual"), QStringLiteral("pathManual"), QStringLiteral("/opt/ajuda"));
    Startup again(parts.environment());
    s.takeInstanceLock().reset();
    again.run(QString());
    EXPECT_EQ(gSession().HelpFile, QStringLiteral("/opt/ajuda/manual quorvath.chm"));
}

TEST_F(StartupTest, UnreadablePaperIsToldAndTheStartGoesOn)
{
    parts.printers.readable = false;
    Startup s(parts.environment());
    EXPECT_EQ(s.run(QString()).road, StartupRoad::LoginWindow);
    EXPECT_EQ(prompt.messages(), QStringList({QStringLiteral("Não foi possivel detectar o papel definido na Impressora!\n"
                                                             "Vai ser utilizado o formato A4 por defeito")}));
}

TEST_F(StartupTest, NoPrinterOffersToEndOrToContinueToTheLogin)
{
    parts.printers.any = false;
    prompt.answer({2});
    Startup s(parts.environment());
    const StartupOutcome o = s.run(QStringLiteral("show<#>srv<#>0<#>ana<#>pw<#>0001"));
    EXPECT_EQ(o.road, StartupRoad::LoginWindow);
    ASSERT_EQ(prompt.shown.size(), 3);
    EXPECT_EQ(prompt.shown[0].text, QStringLiteral("Certifique-se que tem pelo menos uma Impressora Instalada!"));
    EXPECT_EQ(prompt.shown[0].title, QStringLiteral("Não Foi Possível Recolher Informação Sobre as Impressoras!"));
    EXPECT_EQ(prompt.shown[1].text, QStringLiteral("Que Pretende Fazer?"));
    EXPECT_EQ(prompt.shown[1].buttons, QStringList({QStringLiteral("Terminar"), QStringLiteral("Continuar")}));
    EXPECT_EQ(prompt.shown[2].text, QStringLiteral("Não Será Possivel Tirar Listagens!"));
    EXPECT_FALSE(gSession().HandOverMode);

    for (int answer : {1, 0}) {
        prompt.shown.clear();
        prompt.answer({answer});
        Startup other(parts.environment());
        s.takeInstanceLock().reset();
        EXPECT_EQ(other.run(QString()).road, StartupRoad::EndProgram);
        EXPECT_EQ(prompt.shown.size(), 2);
    }
}

// The hand-over road, on a database of each engine.
class HandOverTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        PrinterProvider::install(&parts.printers);
        gSession() = SessionValues();
        // The hand-over connects without a login: the workstation's default
        // account, which on the test server is the test role.
        m_pgUser = qgetenv("PGUSER");
        qputenv("PGUSER", server().login().toLocal8Bit());
        exec(config, QStringLiteral("INSERT INTO Empresas (Codigo, Descricao, AcessoPrincipal) VALUES ('0001', 'Demo, Lda', 1)"));
        exec(config, QStringLiteral("INSERT INTO Empresas (Codigo, Descricao) VALUES ('0002', NULL)"));
        exec(config, QStringLiteral("INSERT INTO UserManagement (LoginName, Password, ValidaInterno, AllDatabases, AdminTasks) "
                                    "VALUES ('ana', ?, 1, 1, 1)"),
             {store(QStringLiteral("segredo"))});
        exec(config, QStringLiteral("INSERT INTO UserManagement (LoginName, Password, ValidaInterno, AllDatabases) "
                                    "VALUES ('rui', ?, 1, 0)"),
             {store(QStringLiteral("rui-pw"))});
        exec(config, QStringLiteral("INSERT INTO UserDatabases (LoginName, Db_Name) VALUES ('rui', 'Tovrana0002')"));
        // The base rights (the application) that the hand-over copies to
        // users of 0001, the principal-rights company; 0002 shares them.
        exec(config, QStringLiteral("INSERT INTO acessos (Utilizador, Chave, Chave1, Value, Empresa) "
                                    "VALUES ('XX', 'Quorvath', 'Quorvath', 0, 'XXXX')"));
        exec(config, QStringLiteral("INSERT INTO acessos (Utilizador, Chave, Chave1, Value, Empresa) "
                                    "VALUES ('rui', 'Quorvath', 'Quorvath', 1, '0001')"));
        exec(config, QStringLiteral("INSERT INTO Actualiza (Versao) VALUES (?)"), {ProgramVersionText()});
        exec(company, QStringLiteral("INSERT INTO Actualiza (Versao) VALUES (?)"), {ProgramVersionText()});
    }
    void TearDown() override
    {
        if (m_pgUser.isEmpty())
            qunsetenv("PGUSER");
        else
            qputenv("PGUSER", m_pgUser);
        PrinterProvider::install(nullptr);
        SessionDbTest::TearDown();
    }

    QString line(const QString& login, const QString& password, const QString& company = QStringLiteral("0001"),
                 const QString& flag = QStringLiteral("0"))
    {
        return QStringLiteral("show<#>%1<#>%2<#>%3<#>%4<#>%5")
            .arg(server().spec().toString(), flag, login, password, company);
    }

    StartupOutcome run(const QString& commandLine)
    {
        Startup s(parts.environment());
        return s.run(commandLine);
    }

    StartupParts parts;
    QByteArray m_pgUser;
};

TEST_P(HandOverTest, AcceptedUserOpensTheMainWindowWithTheCompanyName)
{
    const StartupOutcome o = run(line(QStringLiteral("ana"), QStringLiteral("segredo")));
    EXPECT_EQ(o.road, StartupRoad::MainWindow);
    const SessionValues& s = gSession();
    EXPECT_TRUE(s.HandOverMode);
    EXPECT_EQ(s.NomeEmpresa, QStringLiteral("Demo, Lda"));
    EXPECT_EQ(s.CodEmpresa, QStringLiteral("0001"));
    EXPECT_EQ(s.BaseDadosEmpresa, QStringLiteral("Tovrana0001"));
    EXPECT_EQ(s.UserLogin, QStringLiteral("ana"));
    EXPECT_FALSE(s.WindowsAuth);
    EXPECT_TRUE(s.SQLLogin.isEmpty());
    EXPECT_TRUE(s.SQLServerVersion.isEmpty());
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(HandOverTest, RefusedUserOrCompanyGetsTheLoginWindow)
{
    struct Case {
        const char* why;
        QString login, password, company;
    };
    const Case cases[] = {
        {"wrong password", QStringLiteral("ana"), QStringLiteral("errada"), QStringLiteral("0001")},
        {"password differing in case", QStringLiteral("ana"), QStringLiteral("SEGREDO"), QStringLiteral("0001")},
        {"unknown user", QStringLiteral("ze"), QStringLiteral("segredo"), QStringLiteral("0001")},
        {"company not registered", QStringLiteral("ana"), QStringLiteral("segredo"), QStringLiteral("0009")},
        {"company not allowed to the user", QStringLiteral("rui"), QStringLiteral("rui-pw"), QStringLiteral("0001")},
    };
    for (const Case& c : cases) {
        gSession() = SessionValues();
        const StartupOutcome o = run(line(c.login, c.password, c.company));
        EXPECT_EQ(o.road, StartupRoad::LoginWindow) << c.why;
        EXPECT_FALSE(gSession().HandOverMode) << c.why;
    }
    gSession() = SessionValues();
    EXPECT_EQ(run(line(QStringLiteral("rui"), QStringLiteral("rui-pw"), QStringLiteral("0002"))).road,
              StartupRoad::MainWindow);
    EXPECT_EQ(gSession().NomeEmpresa, QString());
}

TEST_P(HandOverTest, TheSessionHoldsTheStoredLoginAndCodeWhateverTheSpelling)
{
    exec(config, QStringLiteral("INSERT INTO acessos (Utilizador, Chave, Chave1, Value, Empresa) "
                                "VALUES ('ana', 'QuorvathfrmConfEmpresa', 'Quorvath', 0, '0001')"));
    for (const QString& login : {QStringLiteral("ana"), QStringLiteral("ANA"), QStringLiteral("ana "), QStringLiteral(" Ana")}) {
        for (const QString& company : {QStringLiteral("0001"), QStringLiteral("0001 ")}) {
            gSession() = SessionValues();
            const std::string why = (login + QLatin1Char('/') + company).toStdString();
            ASSERT_EQ(run(line(login, QStringLiteral("segredo"), company)).road, StartupRoad::MainWindow) << why;
            const SessionValues& s = gSession();
            EXPECT_EQ(s.UserLogin, QStringLiteral("ana")) << why;
            EXPECT_EQ(s.CodEmpresa, QStringLiteral("0001")) << why;
            EXPECT_EQ(s.BaseDadosEmpresa, QStringLiteral("Tovrana0001")) << why;
            EXPECT_FALSE(gEDiv().AccCheckAcesso(config, s.UserLogin, s.CodEmpresa, QString(), QStringLiteral("frmConfEmpresa")))
                << why;
            // The rights rows answer any spelling alike.
            EXPECT_FALSE(gEDiv().AccCheckAcesso(config, login, company, QString(), QStringLiteral("frmConfEmpresa"))) << why;
        }
    }
}

TEST_P(HandOverTest, WhatTheCompanySelectionOrTheLoginWouldRefuseOpensTheLoginWindow)
{
    struct Case {
        const char* why;
        QString change;
        QString password = QStringLiteral("segredo");
    };
    const Case cases[] = {
        {"application right refused",
         QStringLiteral("INSERT INTO acessos (Utilizador, Chave, Chave1, Value, Empresa) "
                        "VALUES ('ana', 'Quorvath', 'Quorvath', 0, '0001')")},
        {"forced password change", QStringLiteral("UPDATE UserManagement SET AlteraPwd = 1 WHERE LoginName = 'ana'")},
        {"no password hash", QStringLiteral("UPDATE UserManagement SET Password = NULL WHERE LoginName = 'ana'"), QString()},
        {"expired, change recommended",
         QStringLiteral("INSERT INTO ConfProcessa (Pwd_Expira, Pwd_ExpiraObriga) VALUES (30, 0)")},
        {"weaker than the policy", QStringLiteral("INSERT INTO ConfProcessa (Pwd_CompMin) VALUES (12)")},
    };
    exec(config, QStringLiteral("UPDATE UserManagement SET LastDtAlteraPass = ?"), {QDateTime::currentDateTime().addDays(-40)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        exec(config, c.change);
        gSession() = SessionValues();
        // The empty password of a Null hash comes from standard input.
        parts.password = c.password;
        EXPECT_EQ(run(line(QStringLiteral("ana"), c.password)).road, StartupRoad::LoginWindow);
        EXPECT_FALSE(gSession().HandOverMode);
        exec(config, QStringLiteral("DELETE FROM acessos WHERE Utilizador = 'ana'"));
        exec(config, QStringLiteral("DELETE FROM ConfProcessa"));
        exec(config, QStringLiteral("UPDATE UserManagement SET AlteraPwd = 0, Password = ? WHERE LoginName = 'ana'"),
             {store(QStringLiteral("segredo"))});
    }
    gSession() = SessionValues();
    EXPECT_EQ(run(line(QStringLiteral("ana"), QStringLiteral("segredo"))).road, StartupRoad::MainWindow);
}

TEST_P(HandOverTest, AGrantOpensOnlyTheCompanyItWholeNames)
{
    exec(config, QStringLiteral("INSERT INTO Empresas (Codigo, Descricao) VALUES ('2345', 'Outra')"));
    exec(config, QStringLiteral("INSERT INTO UserDatabases (LoginName, Db_Name) VALUES ('rui', 'Tovrana12345')"));
    exec(config, QStringLiteral("INSERT INTO acessos (Utilizador, Chave, Chave1, Value, Empresa) "
                                "VALUES ('rui', 'Quorvath', 'Quorvath', 1, '2345')"));
    EXPECT_EQ(run(line(QStringLiteral("rui"), QStringLiteral("rui-pw"), QStringLiteral("2345"))).road, StartupRoad::LoginWindow);
    exec(config, QStringLiteral("UPDATE UserDatabases SET Db_Name = ' TOVRANA2345 ' WHERE Db_Name = 'Tovrana12345'"));
    EXPECT_EQ(run(line(QStringLiteral("rui"), QStringLiteral("rui-pw"), QStringLiteral("2345"))).road, StartupRoad::MainWindow);
}

TEST_P(HandOverTest, NeitherTheStoredValueNorAForeignOneIsAPassword)
{
    const QString stored = config.scalar(QStringLiteral("SELECT Password FROM UserManagement WHERE LoginName = 'ana'")).toString();
    EXPECT_EQ(run(line(QStringLiteral("ana"), stored)).road, StartupRoad::LoginWindow);
    exec(config, QStringLiteral("UPDATE UserManagement SET Password = 'segredo' WHERE LoginName = 'ana'"));
    EXPECT_EQ(run(line(QStringLiteral("ana"), QStringLiteral("segredo"))).road, StartupRoad::LoginWindow);
}

TEST_P(HandOverTest, EmptyPasswordFieldIsReadFromStandardInput)
{
    EXPECT_EQ(run(line(QStringLiteral("ana"), QString())).road, StartupRoad::MainWindow);
    EXPECT_EQ(parts.passwordReads, 1);
    EXPECT_EQ(gSession().UserPassword, QStringLiteral("segredo"));
}

TEST_P(HandOverTest, ServerLoginUsersAreCheckedByTheServer)
{
    exec(config, QStringLiteral("INSERT INTO UserManagement (LoginName, ValidaInterno, AllDatabases) VALUES (?, 0, 1)"),
         {server().login()});
    const StartupOutcome o = run(line(server().login(), server().password()));
    // An SQLite data folder has no server logins to check them against.
    EXPECT_EQ(o.road, GetParam() == db::Engine::PostgreSQL ? StartupRoad::MainWindow : StartupRoad::LoginWindow);
    if (GetParam() == db::Engine::PostgreSQL) {
        exec(config, QStringLiteral("INSERT INTO UserManagement (LoginName, ValidaInterno, AllDatabases) "
                                    "VALUES ('qvt_no_such_role', 0, 1)"));
        EXPECT_EQ(run(line(QStringLiteral("qvt_no_such_role"), QStringLiteral("x"))).road, StartupRoad::LoginWindow);
    }
}

TEST_P(HandOverTest, UpdatesAndVersionAreAskedInOrder)
{
    sessiontest::FakeUpdaterScript script;
    sessiontest::FakeUpdaterInstall install(script);
    const QString program = ProgramIdentity::current().filePath();

    run(line(QStringLiteral("ana"), QStringLiteral("segredo")));
    EXPECT_EQ(script.calls, QStringList({QStringLiteral("check brelnast.exe"), QStringLiteral("check mirovwactualizacoes.exe")}));

    script.calls.clear();
    exec(company, QStringLiteral("UPDATE Actualiza SET Versao = '000300000000'"));
    EXPECT_EQ(run(line(QStringLiteral("ana"), QStringLiteral("segredo"))).road, StartupRoad::MainWindow);
    EXPECT_EQ(script.calls, QStringList({QStringLiteral("check brelnast.exe"), QStringLiteral("check ") + program,
                                         QStringLiteral("check mirovwactualizacoes.exe")}));
    EXPECT_TRUE(prompt.shown.isEmpty());

    script.waiting = {program};
    EXPECT_THROW(run(line(QStringLiteral("ana"), QStringLiteral("segredo"))), ProgramEnded);
}

TEST_P(HandOverTest, TooFewPartsIsAnUnexpectedError)
{
    const StartupOutcome o = run(QStringLiteral("show<#>srv<#>0<#>ana"));
    EXPECT_EQ(o.road, StartupRoad::EndProgram);
    EXPECT_EQ(prompt.messages(), QStringList({QStringLiteral("9 - Subscrito fora do intervalo")}));
}

TEST_P(HandOverTest, UnreachableConfigurationEndsAfterTheMessage)
{
    exec(config, QStringLiteral("DELETE FROM Empresas"));
    const QString missing = GetParam() == db::Engine::SQLite
                                ? QStringLiteral("/nonexistent/quorvath")
                                : QStringLiteral("postgresql:///no_such_db?host=") + server().spec().host
                                      + QStringLiteral("&port=") + QString::number(server().spec().port);
    prompt.answer({1});
    const StartupOutcome o =
        run(QStringLiteral("show<#>%1<#>0<#>ana<#>segredo<#>0001").arg(missing));
    EXPECT_EQ(o.road, StartupRoad::EndProgram);
    // The version check's error, the open routine's choice, then the start-up's error.
    ASSERT_EQ(prompt.shown.size(), 3);
    EXPECT_EQ(prompt.shown[1].text, QStringLiteral("Ocorreu um erro ao tentar abrir uma conecção (Config)"));
    EXPECT_EQ(prompt.shown[2].text, QString::number(gSession().LastErrNumber) + QLatin1Char('\n')
                                        + gSession().LastErrDescription);

    prompt.shown.clear();
    prompt.answer({2});
    EXPECT_THROW(run(QStringLiteral("show<#>%1<#>0<#>ana<#>segredo<#>0001").arg(missing)), ProgramEnded);
}

QUORVATH_INSTANTIATE_ENGINES(HandOverTest);

}  // namespace
