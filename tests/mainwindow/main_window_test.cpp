#include "processing_settings.h"
#include "mainwindow/main_window_session.h"
#include "mainwindow/wmenu_window.h"
#include "platform/db/connection_pool.h"
#include "session/company/audit.h"
#include "session/fake_updater.h"
#include "session/session_fixture.h"
#include "session/startup/program_identity.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <gtest/gtest.h>

using sessiontest::exec;
using sessiontest::ProgramEnded;

namespace {

class MainWindowTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterSessionProcedures();
        gSession().NomeEmpresa = QStringLiteral("Demo");
        exec(config, QStringLiteral("INSERT INTO Configura (CambNac, CambEuro, NumDecTaxas) VALUES ('PTE', 'EUR', 3)"));
        exec(company, QStringLiteral("INSERT INTO Configura (Ano, Mes, MultiMes, DescTabQuadros, DescTabQuadrosSing) "
                                     "VALUES ('2024', '7', 0, NULL, '')"));
        mainwindowtest::FillProcessingSettings(company);
        exec(company, QStringLiteral("INSERT INTO Empresa (Ano, Designacao) VALUES ('2024', 'Demo Comercial, S.A.')"));
        exec(company, QStringLiteral("INSERT INTO Actualiza (Versao) VALUES (?)"), {ProgramVersionText()});
        WMenu::hooks() = WMenu::Hooks();
    }
    void TearDown() override
    {
        WMenu::hooks() = WMenu::Hooks();
        SessionDbTest::TearDown();
    }

    int auditRows(const QString& record)
    {
        return config.scalar(QStringLiteral("SELECT COUNT(*) FROM RegistoAuditoria WHERE Registo = ? AND Modulo = 'O' "
                                            "AND Accao = 'O' AND FormCaption = 'Log Out'"),
                             {record})
            .toInt();
    }
};

TEST_P(MainWindowTest, LoadReadsTheCompanySettings)
{
    const MainWindowLoadResult r = LoadDatabaseSettings();
    EXPECT_TRUE(r.completed);
    FinishSessionLoad(r);
    const SessionValues& s = gSession();
    EXPECT_EQ(s.CambNac, QStringLiteral("PTE"));
    EXPECT_EQ(s.CambEuro, QStringLiteral("EUR"));
    EXPECT_EQ(s.NumDecTaxas, 3);
    EXPECT_EQ(s.AnoTrabalho, QStringLiteral("2024"));
    EXPECT_EQ(s.MesTrabalho, QStringLiteral("7"));
    EXPECT_EQ(s.DescTabQuadros, QStringLiteral("Quadros"));
    EXPECT_EQ(s.DescTabQuadrosSing, QStringLiteral("Quadro"));
    EXPECT_EQ(s.NomeEmpresa, QStringLiteral("Demo Comercial, S.A."));
    EXPECT_EQ(s.TabelaUnidades.size(), 1);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(MainWindowTest, ValuesThatCannotBeReadKeepWhatTheyHeld)
{
    exec(config, QStringLiteral("UPDATE Configura SET NumDecTaxas = NULL, CambNac = NULL"));
    exec(company, QStringLiteral("UPDATE Configura SET DescTabQuadros = 'Sectores', DescTabQuadrosSing = 'Sector'"));
    exec(company, QStringLiteral("UPDATE Empresa SET Designacao = '   '"));
    gSession().NumDecTaxas = 2;
    gSession().CambNac = QStringLiteral("XXX");
    FinishSessionLoad(LoadDatabaseSettings());
    EXPECT_EQ(gSession().NumDecTaxas, 2);
    EXPECT_EQ(gSession().CambNac, QStringLiteral("XXX"));
    EXPECT_EQ(gSession().CambEuro, QStringLiteral("EUR"));
    EXPECT_EQ(gSession().DescTabQuadros, QStringLiteral("Sectores"));
    EXPECT_EQ(gSession().NomeEmpresa, QStringLiteral("Demo"));
}

TEST_P(MainWindowTest, SeveralOpenMonthsTakeTheUsersOwnPeriod)
{
    exec(company, QStringLiteral("UPDATE Configura SET MultiMes = 1"));
    exec(company, QStringLiteral("INSERT INTO Users (Login, Ano, Mes) VALUES ('ANA', '2023', '12')"));
    ASSERT_TRUE(RefreshWorkingPeriod());
    EXPECT_EQ(gSession().AnoTrabalho, QStringLiteral("2023"));
    EXPECT_EQ(gSession().MesTrabalho, QStringLiteral("12"));

    exec(company, QStringLiteral("DELETE FROM Users"));
    ASSERT_TRUE(RefreshWorkingPeriod());
    EXPECT_EQ(gSession().AnoTrabalho, QStringLiteral("2023"));

    exec(company, QStringLiteral("DELETE FROM Configura"));
    ASSERT_TRUE(RefreshWorkingPeriod());
    EXPECT_TRUE(gSession().AnoTrabalho.isEmpty());
    EXPECT_EQ(WorkingYearText(), QStringLiteral("Ano: Não Definido"));
    EXPECT_EQ(WorkingMonthText(), QStringLiteral("Mês: 0 - Não Definido"));
}

TEST(WorkingPeriodTexts, MonthNames)
{
    struct Case {
        const char* month;
        const char* text;
    };
    for (const Case& c : {Case{"07", "Mês: Julho"}, Case{"1", "Mês: Janeiro"}, Case{"12", "Mês: Dezembro"},
                          Case{"13", "Mês: 13 - Não Definido"}, Case{"", "Mês: 0 - Não Definido"},
                          Case{"abc", "Mês: 0 - Não Definido"}, Case{"3", "Mês: Março"}}) {
        gSession().MesTrabalho = QLatin1String(c.month);
        EXPECT_EQ(WorkingMonthText(), QString::fromUtf8(c.text)) << c.month;
    }
    gSession().AnoTrabalho = QStringLiteral("2024");
    EXPECT_EQ(WorkingYearText(), QStringLiteral("Ano: 2024"));
    gSession() = SessionValues();
}

TEST_P(MainWindowTest, WindowShowsTheSessionAndLogsOutOnClose)
{
    QPointer<WMenu> w = new WMenu;
    int loggedOff = 0;
    QObject::connect(w.data(), &WMenu::loggedOff, [&] { ++loggedOff; });
    w->showAndLoad();
    EXPECT_FALSE(w->isLoading());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quorvath 2000 - Análise Estatística e Financeira"));
    EXPECT_EQ(w->panelText(3), QStringLiteral("ana"));
    EXPECT_EQ(w->panelText(4), QStringLiteral("0001 - Demo Comercial, S.A."));
    EXPECT_EQ(gSession().NomeEmpresa, QStringLiteral("Demo Comercial, S.A."));
    EXPECT_EQ(w->panelText(5), QStringLiteral("Ano: 2024"));
    EXPECT_EQ(w->panelText(6), QStringLiteral("Mês: Julho"));
    EXPECT_GT(db::idleConnectionCount(), 0) << "the load's connections are kept for reuse";

    ASSERT_TRUE(w->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(loggedOff, 1);
    EXPECT_EQ(db::idleConnectionCount(), 0) << "log-off lets them go";
    EXPECT_EQ(auditRows(QStringLiteral("Saíu da Empresa 0001")), 1);
    EXPECT_TRUE(gSession().AnoTrabalho.isEmpty());
}

// Tries to close the main window each time the load shows the hourglass.
class CloseDuringLoad final : public UserPrompt {
public:
    explicit CloseDuringLoad(WMenu* w) : m_w(w) { install(this); }
    ~CloseDuringLoad() override { install(nullptr); }
    void message(const QString&, const QString&, Icon) override {}
    int question(const QString&, const QStringList&, const QString&, int, Icon) override { return 0; }
    void setBusy(bool busy) override
    {
        if (busy) {
            ++tries;
            refused += m_w->close() ? 0 : 1;
        }
    }
    void progress(const QString&, int, int) override {}
    int tries = 0;
    int refused = 0;

private:
    WMenu* m_w;
};

TEST_P(MainWindowTest, CloseIsRefusedWhileLoading)
{
    exec(company, QStringLiteral("UPDATE Configura SET ProcFaltas = 'F01', AltProcFaltas = 1"));
    QPointer<WMenu> w = new WMenu;
    {
        CloseDuringLoad closer(w.data());
        w->showAndLoad();
        EXPECT_GE(closer.tries, 3);
        EXPECT_EQ(closer.refused, closer.tries);
    }
    UserPrompt::install(&prompt);
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->hasLoggedOff());
    // The refused closes left the processing switches as the load read them.
    EXPECT_EQ(gSession().ProcFaltas, QStringLiteral("F01"));
    EXPECT_TRUE(gSession().AltProcFaltas);
    EXPECT_EQ(auditRows(QStringLiteral("Saíu da Empresa 0001")), 0);
    delete w.data();
}

TEST_P(MainWindowTest, HandOverCloseDoesNotReturnToTheCompanySelection)
{
    gSession().HandOverMode = true;
    QPointer<WMenu> w = new WMenu;
    int loggedOff = 0;
    QObject::connect(w.data(), &WMenu::loggedOff, [&] { ++loggedOff; });
    w->showAndLoad();
    ASSERT_TRUE(w->close());
    EXPECT_EQ(loggedOff, 0);
    EXPECT_EQ(auditRows(QStringLiteral("Saíu da Empresa 0001")), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_P(MainWindowTest, UtilityEntriesRunWhatIsPluggedIn)
{
    gSession().ServerName = QStringLiteral("/srv/dados");
    QString lockedServer, lockedLogin;
    int baseRights = 0;
    WMenu::hooks().lockProgram = [&](QWidget*, const QString& server, const QString& login) {
        lockedServer = server;
        lockedLogin = login;
    };
    WMenu::hooks().createBaseRights = [&](QWidget* parent) {
        ++baseRights;
        EXPECT_TRUE(parent->isMinimized());
    };
    WMenu w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    const QList<QAction*> entries = w.utilityEntries();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("Mudar Password"));
    EXPECT_EQ(entries[1]->text(), QStringLiteral("Bloquear Programa"));
    EXPECT_EQ(entries[2]->text(), QStringLiteral("Criação de Acessos Base"));
    EXPECT_FALSE(entries[0]->isEnabled());
    EXPECT_TRUE(entries[1]->isEnabled());
    entries[1]->trigger();
    EXPECT_EQ(lockedServer, QStringLiteral("/srv/dados"));
    EXPECT_EQ(lockedLogin, QStringLiteral("ana"));
    w.show();
    // Only the installation's administrators create the base rights.
    entries[2]->trigger();
    EXPECT_EQ(baseRights, 0);
    EXPECT_EQ(prompt.messages(), QStringList({QStringLiteral("Acesso Negado!")}));
    gSession().UserLogin = QStringLiteral("sa");
    entries[2]->trigger();
    EXPECT_EQ(baseRights, 1);
    EXPECT_FALSE(w.isMinimized());
}

TEST_P(MainWindowTest, NewerDatabaseEndsTheProgramAfterAskingForTheUpdate)
{
    sessiontest::FakeUpdaterScript script;
    sessiontest::FakeUpdaterInstall install(script);
    EXPECT_NO_THROW(VersionWatch());
    exec(company, QStringLiteral("UPDATE Actualiza SET Versao = '000300000000'"));
    EXPECT_NO_THROW(VersionWatch());
    EXPECT_TRUE(prompt.shown.isEmpty());

    exec(company, QStringLiteral("UPDATE Actualiza SET Versao = '999900000000'"));
    EXPECT_THROW(VersionWatch(), ProgramEnded);
    EXPECT_EQ(prompt.messages(), QStringList({QStringLiteral("Atenção que a base de dados foi actualizada por uma versão "
                                                             "do aplicativo superior à sua !")}));
    EXPECT_EQ(script.calls, QStringList({QStringLiteral("check ") + ProgramIdentity::current().filePath()}));
}

TEST(MainWindowAuditCaption, ActiveWindowElseTheLastOneOpened)
{
    gSession() = SessionValues();
    WMenu* w = new WMenu;
    w->show();
    QMdiArea* area = w->workspace();
    QMdiSubWindow* subs[2] = {};
    const QString titles[2] = {QStringLiteral("Recolha de Faltas"), QStringLiteral("Mapa de Férias")};
    for (int i = 0; i < 2; ++i) {
        auto* child = new QWidget;
        child->setWindowTitle(titles[i]);
        subs[i] = area->addSubWindow(child);
        subs[i]->show();
    }
    area->setActiveSubWindow(subs[0]);
    EXPECT_EQ(gSession().FormCaptionActiva, titles[0]);
    area->setActiveSubWindow(nullptr);
    EXPECT_EQ(gSession().FormCaptionActiva, titles[1]);
    delete w;
    gSession() = SessionValues();
}

QUORVATH_INSTANTIATE_ENGINES(MainWindowTest);

}  // namespace
