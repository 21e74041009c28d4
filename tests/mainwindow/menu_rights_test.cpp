#include "common/rights/installation_identities.h"
#include "common/session/window_registry.h"
#include "mainwindow/rights/menurights.h"
#include "mainwindow/wmenu_window.h"
#include "platform/db/serverspec.h"
#include "common/db/connections.h"
#include "session/session_fixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

using sessiontest::exec;
using sessiontest::ProgramEnded;

namespace {

const QString kDenied = QStringLiteral("Acesso Negado!");

// Windows closed are deleted, and their frames after them.
void settle()
{
    for (int i = 0; i < 2; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(MainMenu, BarAndEntriesAsDesigned)
{
    WMenu w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    QStringList bar;
    for (QAction* a : w.menuBar()->actions())
        bar << a->text();
    EXPECT_EQ(bar, QStringList({QStringLiteral("&Análise"), QStringLiteral("&Estatística"),
                                QStringLiteral("&Balanço Social"), QStringLiteral("&Relatório Único"),
                                QStringLiteral("&Documentos Oficiais"), QStringLiteral("Ma&pas  Anteriores"),
                                QStringLiteral("&Utilitários"), QStringLiteral("In&fo"), QStringLiteral("Log&Off")}));

    struct Count {
        const char* menu;
        int entries;
        int visible;
    };
    for (const Count& c : {Count{"mnuAnalise", 9, 9}, Count{"mnuEstatistica", 12, 12}, Count{"mnuBalSoc", 4, 4},
                           Count{"mnuImpDocs", 25, 24}, Count{"mnuMapasAnteriores", 8, 8},
                           Count{"mnuUtilitarios", 15, 14}}) {
        const QMenu* menu = w.findChild<QMenu*>(QLatin1String(c.menu));
        ASSERT_NE(menu, nullptr) << c.menu;
        int visible = 0;
        for (QAction* a : menu->actions()) {
            EXPECT_FALSE(a->isSeparator());
            EXPECT_EQ(a->menu(), nullptr);
            visible += a->isVisible() ? 1 : 0;
        }
        EXPECT_EQ(menu->actions().size(), c.entries) << c.menu;
        EXPECT_EQ(visible, c.visible) << c.menu;
    }
    EXPECT_FALSE(w.menuAction(QStringLiteral("mnuImpRelImpSelo"))->isVisible());
    EXPECT_FALSE(w.menuAction(QStringLiteral("mnuMudaPass"), 1)->isVisible());
    EXPECT_EQ(w.menuAction(QStringLiteral("mnuMudaPass"), 1)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(w.menuAction(QStringLiteral("mnuMudaPass"), 2)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
    int shortcuts = 0;
    for (QAction* a : w.findChildren<QAction*>())
        shortcuts += a->shortcut().isEmpty() ? 0 : 1;
    EXPECT_EQ(shortcuts, 2);
    EXPECT_EQ(w.menuAction(QStringLiteral("mnuEstatTransportes"))->text(),
              QStringLiteral("Estatística de  Movimentos de Transportes"));
    EXPECT_EQ(w.menuAction(QStringLiteral("mnuImpListaAnt")), w.findChild<QMenu*>(QStringLiteral("mnuImpDocs"))->actions().last());
}

class MenuRightsTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        WMenu::hooks() = WMenu::Hooks();
        for (const char* name : {"frmPainel", "frmImpMapaCustos", "frmImpGuiaImpostoSelo", "frmImpDeclaraIRSFuncPub",
                                 "frmImpDeclaraIRSFuncPubFP", "frmImpModelo10", "frmImpModelo10FP",
                                 "frmVerificaIncidenciasIRSFP", "frmRelatorioUnico"}) {
            const QString n = QString::fromLatin1(name);
            WindowRegistry::add(WindowDescriptor{n, QStringLiteral("Janela ") + n, {}}, [&created = m_created, n] {
                ++created[n];
                return new QWidget;
            });
            m_registered << n;
        }
        m_window = new WMenu;
        m_window->setAttribute(Qt::WA_DeleteOnClose, false);
        m_window->show();
    }
    void TearDown() override
    {
        delete m_window;
        for (const QString& n : m_registered)
            WindowRegistry::remove(n);
        WMenu::hooks() = WMenu::Hooks();
        InstallationIdentities::set(InstallationIdentities());
        SessionDbTest::TearDown();
    }

    void setRight(const QString& key, int value, const QString& user = QStringLiteral("ana"))
    {
        exec(config, QStringLiteral("DELETE FROM acessos WHERE Chave = ? AND Utilizador = ?"), {key, user});
        exec(config, QStringLiteral("INSERT INTO acessos (Utilizador, Empresa, Chave, Chave1, Value) VALUES (?, '0001', ?, ?, ?)"),
             {user, key, key, value});
    }

    void click(const QString& control) { m_window->menuAction(control)->trigger(); }

    QMdiSubWindow* frontWindow() const { return m_window->workspace()->currentSubWindow(); }
    int openWindows() const { return int(m_window->workspace()->subWindowList().size()); }

    WMenu* m_window = nullptr;
    QHash<QString, int> m_created;
    QStringList m_registered;
};

TEST_P(MenuRightsTest, ARefusingRowDeniesAndNoRowOpensOneInstanceBroughtToFront)
{
    setRight(QStringLiteral("QuorvathfrmPainel"), 0);
    click(QStringLiteral("mnuPainel"));
    EXPECT_EQ(prompt.messages(), QStringList{kDenied});
    EXPECT_EQ(m_created.value(QStringLiteral("frmPainel")), 0);
    EXPECT_EQ(openWindows(), 0);

    exec(config, QStringLiteral("DELETE FROM acessos"));
    prompt.shown.clear();
    click(QStringLiteral("mnuPainel"));
    click(QStringLiteral("mnuMapaCustos"));
    ASSERT_EQ(openWindows(), 2);
    QWidget* painel = m_window->openWindow(QStringLiteral("frmPainel"));
    ASSERT_NE(painel, nullptr);
    EXPECT_EQ(painel->objectName(), QStringLiteral("frmPainel"));
    EXPECT_EQ(painel->windowTitle(), QStringLiteral("Janela frmPainel"));
    EXPECT_NE(frontWindow()->widget(), painel);

    click(QStringLiteral("mnuPainel"));
    EXPECT_EQ(m_created.value(QStringLiteral("frmPainel")), 1);
    EXPECT_EQ(openWindows(), 2);
    EXPECT_EQ(frontWindow()->widget(), painel);
    EXPECT_TRUE(prompt.shown.isEmpty());

    // A right withdrawn later leaves the open window alone; once closed it
    // opens anew when allowed.
    setRight(QStringLiteral("QuorvathfrmPainel"), 0);
    click(QStringLiteral("mnuPainel"));
    EXPECT_EQ(prompt.messages(), QStringList{kDenied});
    EXPECT_EQ(m_window->openWindow(QStringLiteral("frmPainel")), painel);
    painel->close();
    settle();
    EXPECT_EQ(m_window->openWindow(QStringLiteral("frmPainel")), nullptr);
    EXPECT_EQ(openWindows(), 1);
    setRight(QStringLiteral("QuorvathfrmPainel"), 1);
    click(QStringLiteral("mnuPainel"));
    EXPECT_EQ(m_created.value(QStringLiteral("frmPainel")), 2);
}

TEST_P(MenuRightsTest, TheServerAdministratorPassesWhateverTheRightsSay)
{
    gSession().UserLogin = QStringLiteral("SA");
    setRight(QStringLiteral("QuorvathfrmPainel"), 0, QStringLiteral("SA"));
    click(QStringLiteral("mnuPainel"));
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_NE(m_window->openWindow(QStringLiteral("frmPainel")), nullptr);
}

TEST_P(MenuRightsTest, StampDutyGuideIsAButtonOfTheMainWindow)
{
    setRight(QStringLiteral("QuorvathfrmImpGuiaImpostoSelo"), 0);
    click(QStringLiteral("mnuImpGuiaImpostoSelo"));
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_NE(m_window->openWindow(QStringLiteral("frmImpGuiaImpostoSelo")), nullptr);

    m_window->openWindow(QStringLiteral("frmImpGuiaImpostoSelo"))->close();
    settle();
    setRight(QStringLiteral("QuorvathWMenufrmImpGuiaImpostoSelo"), 0);
    click(QStringLiteral("mnuImpGuiaImpostoSelo"));
    EXPECT_EQ(prompt.messages(), QStringList{kDenied});
    EXPECT_EQ(m_window->openWindow(QStringLiteral("frmImpGuiaImpostoSelo")), nullptr);
}

TEST_P(MenuRightsTest, PublicSectorWindowsOpenUnderThePrivateSectorKeys)
{
    struct Case {
        const char* entry;
        const char* key;
        const char* privateWindow;
        const char* publicWindow;
    };
    for (const Case& c : {Case{"mnuimpdecfunpub", "QuorvathfrmImpDeclaraIRSFuncPub", "frmImpDeclaraIRSFuncPub",
                               "frmImpDeclaraIRSFuncPubFP"},
                          Case{"mnuImpModelo10", "QuorvathfrmImpModelo10", "frmImpModelo10", "frmImpModelo10FP"}}) {
        const QString entry = QLatin1String(c.entry);
        gSession().gblnFuncPublica = true;
        click(entry);
        EXPECT_NE(m_window->openWindow(QLatin1String(c.publicWindow)), nullptr) << c.entry;
        EXPECT_EQ(m_window->openWindow(QLatin1String(c.privateWindow)), nullptr) << c.entry;
        gSession().gblnFuncPublica = false;
        click(entry);
        EXPECT_NE(m_window->openWindow(QLatin1String(c.privateWindow)), nullptr) << c.entry;

        setRight(QLatin1String(c.key) + QStringLiteral("FP"), 0);
        gSession().gblnFuncPublica = true;
        m_window->openWindow(QLatin1String(c.publicWindow))->close();
        settle();
        click(entry);
        EXPECT_NE(m_window->openWindow(QLatin1String(c.publicWindow)), nullptr) << c.entry;
        EXPECT_TRUE(prompt.shown.isEmpty()) << c.entry;

        setRight(QLatin1String(c.key), 0);
        m_window->openWindow(QLatin1String(c.publicWindow))->close();
        settle();
        click(entry);
        EXPECT_EQ(m_window->openWindow(QLatin1String(c.publicWindow)), nullptr) << c.entry;
        EXPECT_EQ(prompt.messages(), QStringList{kDenied}) << c.entry;
        prompt.shown.clear();
    }
}

TEST_P(MenuRightsTest, InconsistenciesInIncidencesTakeTheCommonSteps)
{
    setRight(QStringLiteral("QuorvathfrmVerificaIncidenciasIRSFP"), 0);
    click(QStringLiteral("mnuVerificaInconsistIncidenciasFP"));
    EXPECT_EQ(prompt.messages(), QStringList{kDenied});
    EXPECT_EQ(m_window->openWindow(QStringLiteral("frmVerificaIncidenciasIRSFP")), nullptr);
}

TEST_P(MenuRightsTest, AWindowNotYetRegisteredIsNamedAfterTheCheck)
{
    click(QStringLiteral("mnuImpQuadroPessoal"));
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].text.contains(QStringLiteral("\"frmImpQuadroPessoal\"")));
    EXPECT_EQ(openWindows(), 0);

    prompt.shown.clear();
    setRight(QStringLiteral("QuorvathfrmImpQuadroPessoal"), 0);
    click(QStringLiteral("mnuImpQuadroPessoal"));
    EXPECT_EQ(prompt.messages(), QStringList{kDenied});
}

TEST_P(MenuRightsTest, RelatorioUnicoOnTheBarOpensItsWindow)
{
    setRight(QStringLiteral("QuorvathfrmVerificaIncHistProc"), 0);
    click(QStringLiteral("mnuRelatorioUnico"));
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_NE(m_window->openWindow(QStringLiteral("frmRelatorioUnico")), nullptr);
}

TEST_P(MenuRightsTest, ACheckThatFailsRefuses)
{
    exec(config, QStringLiteral("DROP TABLE acessos"));
    click(QStringLiteral("mnuMapaCustos"));
    EXPECT_EQ(prompt.messages(), QStringList{kDenied});
    EXPECT_EQ(openWindows(), 0);
}

TEST_P(MenuRightsTest, UnreachableConfigurationDatabase)
{
    gSession().ServerName = db::ServerSpec::sqlite(QStringLiteral("/nonexistent/quorvath")).toString();
    prompt.answer({1});
    click(QStringLiteral("mnuPainel"));
    ASSERT_EQ(prompt.shown.size(), 2);
    EXPECT_EQ(prompt.shown[0].buttons,
              QStringList({QStringLiteral("Continuar a tentar"), QStringLiteral("Terminar o Programa")}));
    EXPECT_EQ(prompt.shown[1].text, ConnectionErrorText());
    EXPECT_EQ(openWindows(), 0);

    prompt.shown.clear();
    prompt.answer({2});
    EXPECT_THROW(CheckMenuRight(QStringLiteral("frmPainel")), ProgramEnded);
    EXPECT_EQ(prompt.messages(), QStringList());
}

QUORVATH_INSTANTIATE_ENGINES(MenuRightsTest);

}  // namespace
