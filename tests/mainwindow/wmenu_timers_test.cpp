#include "common/lists/coded_lists.h"
#include "common/widgets/ediv_widgets.h"
#include "mainwindow/agenda/frmagendaavisos_window.h"
#include "mainwindow/agenda/frmlembreteavisos_window.h"
#include "mainwindow/wmenu_window.h"
#include "session/company/audit.h"
#include "session/fake_updater.h"
#include "session/session_fixture.h"
#include "session/startup/program_identity.h"
#include "session/startup/session_end.h"
#include "session/startup/shutdown_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QPointer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using sessiontest::exec;
using sessiontest::ProgramEnded;

namespace {

// Records what is shown and lets a test act while a message or a question
// is open, as a timer would.
class ScriptedPrompt final : public UserPrompt {
public:
    ScriptedPrompt() { install(this); }
    ~ScriptedPrompt() override { install(nullptr); }
    void message(const QString& text, const QString&, Icon) override
    {
        shown << text;
        if (whileShown)
            whileShown();
    }
    int question(const QString& text, const QStringList&, const QString&, int, Icon) override
    {
        shown << text;
        if (whileShown)
            whileShown();
        return 1;  // "Continuar a tentar"
    }
    void setBusy(bool busy) override { busyOn += busy ? 1 : 0; }
    void progress(const QString&, int, int) override {}

    QStringList shown;
    int busyOn = 0;
    std::function<void()> whileShown;
};

class WMenuTimersTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterSessionProcedures();
        InitListasOpcoes();
        WMenu::hooks() = WMenu::Hooks();
        exec(company, QStringLiteral("INSERT INTO Configura (Ano, Mes, MultiMes) VALUES ('2024', '7', 0)"));
        exec(company, QStringLiteral("INSERT INTO Empresa (Designacao) VALUES ('Demo')"));
        exec(company, QStringLiteral("INSERT INTO Actualiza (Versao) VALUES (?)"), {ProgramVersionText()});
        exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, Nome) VALUES ('001', 'Maria')"));
    }
    void TearDown() override
    {
        for (QWidget* w : {static_cast<QWidget*>(FrmAgendaAvisos::instance()),
                           static_cast<QWidget*>(FrmLembreteAvisos::instance())})
            delete w;
        WMenu::hooks() = WMenu::Hooks();
        SessionDbTest::TearDown();
    }

    void addAgendaItem()
    {
        exec(company, QStringLiteral("INSERT INTO Agenda (DataAviso, Empregado, Assunto, TipoAgenda, UtilAviso, Situacao) "
                                     "VALUES (?, '001', 'Curso', 1, 'ana', 0)"),
             {QDate::currentDate()});
    }
    void addReminder()
    {
        exec(config, QStringLiteral("INSERT INTO Lembrete (DataAviso, Assunto, UtilAviso, Situacao) VALUES (?, 'x', '', 0)"),
             {QDate::currentDate()});
    }
    static void closeWindow(QWidget* w)
    {
        if (!w)
            return;
        WorkspaceClose(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void WorkspaceClose(QWidget* w)
    {
        if (auto* agenda = qobject_cast<FrmAgendaAvisos*>(w))
            agenda->frameWindow()->close();
        else if (auto* reminders = qobject_cast<FrmLembreteAvisos*>(w))
            reminders->frameWindow()->close();
    }
    int auditRows()
    {
        return config.scalar(QStringLiteral("SELECT COUNT(*) FROM RegistoAuditoria WHERE Registo = 'Saíu da Empresa 0001' "
                                            "AND Modulo = 'O' AND Accao = 'O' AND FormCaption = 'Log Out' AND Valor = 0"))
            .toInt();
    }
};

TEST_P(WMenuTimersTest, AgendaTicksRefreshThePeriodAndCheckOnEveryFifth)
{
    ScriptedPrompt script;
    WMenu w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    addAgendaItem();
    exec(company, QStringLiteral("UPDATE Configura SET Mes = '8'"));
    EXPECT_FALSE(w.reminderTimerActive());
    for (int i = 1; i <= 4; ++i) {
        w.agendaTick();
        EXPECT_EQ(w.agendaTickCount(), i);
    }
    EXPECT_EQ(w.panelText(6), QStringLiteral("Mês: Agosto"));
    EXPECT_EQ(w.panelText(5), QStringLiteral("Ano: 2024"));
    EXPECT_TRUE(w.reminderTimerActive());
    EXPECT_EQ(FrmAgendaAvisos::instance(), nullptr);
    EXPECT_EQ(script.busyOn, 0);

    w.agendaTick();
    EXPECT_EQ(w.agendaTickCount(), 0);
    ASSERT_NE(FrmAgendaAvisos::instance(), nullptr);
    EXPECT_EQ(FrmAgendaAvisos::instance()->list()->topLevelItemCount(), 1);

    // While the window is open the fifth tick asks nothing (no hourglass) and
    // leaves its list.
    const int busyBefore = script.busyOn;
    addAgendaItem();
    for (int i = 0; i < 5; ++i)
        w.agendaTick();
    EXPECT_EQ(script.busyOn, busyBefore);
    EXPECT_EQ(FrmAgendaAvisos::instance()->list()->topLevelItemCount(), 1);

    // Nothing opens over a modal preview; the next chance is five ticks on.
    closeWindow(FrmAgendaAvisos::instance());
    gSession().PreviewModalOpen = true;
    for (int i = 0; i < 5; ++i)
        w.agendaTick();
    EXPECT_EQ(FrmAgendaAvisos::instance(), nullptr);
    gSession().PreviewModalOpen = false;
    for (int i = 0; i < 4; ++i)
        w.agendaTick();
    EXPECT_EQ(FrmAgendaAvisos::instance(), nullptr);
    w.agendaTick();
    ASSERT_NE(FrmAgendaAvisos::instance(), nullptr);
    EXPECT_EQ(FrmAgendaAvisos::instance()->list()->topLevelItemCount(), 2);
    EXPECT_TRUE(script.shown.isEmpty());
}

TEST_P(WMenuTimersTest, AFailingFifthTickStillStartsTheCountAgain)
{
    ScriptedPrompt script;
    WMenu w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    addAgendaItem();
    gSession().BaseDadosEmpresa = QStringLiteral("Tovrana9999");
    for (int i = 0; i < 5; ++i)
        w.agendaTick();
    EXPECT_EQ(w.agendaTickCount(), 0);
    EXPECT_FALSE(w.reminderTimerActive());
    EXPECT_EQ(script.shown.size(), 10);  // the connection's choice, then the error, every tick
    EXPECT_EQ(FrmAgendaAvisos::instance(), nullptr);
}

TEST_P(WMenuTimersTest, ATickWhileTheLastOneStillAsksDoesNothing)
{
    ScriptedPrompt script;
    WMenu w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    gSession().BaseDadosEmpresa = QStringLiteral("Tovrana9999");
    script.whileShown = [&w] {
        w.agendaTick();
        w.reminderTick();
    };
    w.agendaTick();
    EXPECT_EQ(script.shown.size(), 2);
    EXPECT_EQ(w.agendaTickCount(), 1);
    EXPECT_EQ(w.reminderTickCount(), 2);  // the reminder timer is another timer
}

TEST_P(WMenuTimersTest, ReminderTicksCheckOnEveryFifth)
{
    ScriptedPrompt script;
    WMenu w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    addReminder();
    for (int i = 0; i < 4; ++i)
        w.reminderTick();
    EXPECT_EQ(FrmLembreteAvisos::instance(), nullptr);
    gSession().PreviewModalOpen = true;
    w.reminderTick();
    EXPECT_EQ(FrmLembreteAvisos::instance(), nullptr);
    EXPECT_EQ(w.reminderTickCount(), 0);
    gSession().PreviewModalOpen = false;
    for (int i = 0; i < 5; ++i)
        w.reminderTick();
    ASSERT_NE(FrmLembreteAvisos::instance(), nullptr);
    const int busyBefore = script.busyOn;
    for (int i = 0; i < 5; ++i)
        w.reminderTick();
    EXPECT_EQ(script.busyOn, busyBefore);
}

TEST_P(WMenuTimersTest, AtStartTheRemindersStandBelowTheAgenda)
{
    addReminder();
    {
        WMenu w;
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.startupAgendaCheck();
        w.startupReminderCheck();
        EXPECT_EQ(FrmAgendaAvisos::instance(), nullptr);
        ASSERT_NE(FrmLembreteAvisos::instance(), nullptr);
        EXPECT_EQ(FrmLembreteAvisos::instance()->frameWindow()->pos(), QPoint(0, 0));
        EXPECT_EQ(w.workspace()->subWindowList().size(), 1);
        closeWindow(FrmLembreteAvisos::instance());
    }
    addAgendaItem();
    QPointer<WMenu> w = new WMenu;
    w->showAndLoad();
    ASSERT_NE(FrmAgendaAvisos::instance(), nullptr);
    ASSERT_NE(FrmLembreteAvisos::instance(), nullptr);
    EXPECT_EQ(FrmLembreteAvisos::instance()->frameWindow()->y(), FrmAgendaAvisos::instance()->frameWindow()->height());
    EXPECT_EQ(w->workspace()->subWindowList().size(), 2);
    delete w.data();
    EXPECT_EQ(FrmAgendaAvisos::instance(), nullptr);
}

TEST_P(WMenuTimersTest, ANewerDatabaseIsToldOnceAndEndsTheProgram)
{
    sessiontest::FakeUpdaterScript updaterScript;
    sessiontest::FakeUpdaterInstall install(updaterScript);
    ScriptedPrompt script;
    WMenu w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    w.versionTick();
    EXPECT_TRUE(script.shown.isEmpty());

    exec(company, QStringLiteral("UPDATE Actualiza SET Versao = '999900000000'"));
    w.showMinimized();
    bool restoredFirst = false;
    script.whileShown = [&] {
        restoredFirst = !w.isMinimized();
        w.versionTick();  // the timer goes on while the message is open
    };
    EXPECT_THROW(w.versionTick(), ProgramEnded);
    EXPECT_TRUE(restoredFirst);
    EXPECT_EQ(script.shown, QStringList({QStringLiteral("Atenção que a base de dados foi actualizada por uma versão "
                                                        "do aplicativo superior à sua !")}));
    EXPECT_EQ(updaterScript.calls, QStringList({QStringLiteral("check ") + ProgramIdentity::current().filePath()}));
}

TEST_P(WMenuTimersTest, TheWindowKeepsItsMinimumSize)
{
    WMenu w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    w.resize(200, 100);
    EXPECT_EQ(w.width(), EDivWidgets::TwipsToPixels(11000));
    EXPECT_EQ(w.height(), EDivWidgets::TwipsToPixels(7000));
    w.showMinimized();
    w.resize(200, 100);
    EXPECT_TRUE(w.isMinimized());
}

TEST_P(WMenuTimersTest, LogOffClosesTheSearchWindowAndWritesOneAuditRow)
{
    QPointer<WMenu> w = new WMenu;
    int loggedOff = 0;
    QObject::connect(w.data(), &WMenu::loggedOff, [&] { ++loggedOff; });
    w->showAndLoad();
    QPointer<QWidget> search = new QWidget;
    search->setObjectName(QStringLiteral("frmWPesq"));
    search->setAttribute(Qt::WA_DeleteOnClose);
    search->show();

    w->logOffEntry()->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(search.isNull());
    EXPECT_EQ(loggedOff, 1);
    EXPECT_EQ(auditRows(), 1);
}

TEST_P(WMenuTimersTest, InfoShowsTheAboutWindow)
{
    int shown = 0;
    WMenu::hooks().showAbout = [&](QWidget*) { ++shown; };
    WMenu w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    QAction* info = w.menuAction(QStringLiteral("mnuInfo"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->text(), QStringLiteral("In&fo"));
    w.showAndLoad();
    ASSERT_TRUE(info->isEnabled());
    info->trigger();
    EXPECT_EQ(shown, 1);
}

TEST_P(WMenuTimersTest, TheHandOverModeLoadsTheHiddenShutdownWindow)
{
    gSession().HandOverMode = true;
    QPointer<WMenu> w = new WMenu;
    w->showAndLoad();
    ShutdownWindow* shutdown = w->shutdownWindow();
    ASSERT_NE(shutdown, nullptr);
    EXPECT_EQ(shutdown->objectName(), QStringLiteral("frmClose"));
    EXPECT_FALSE(shutdown->isVisible());

    // The desktop's session ends: the main window's own close logs off, once.
    EXPECT_THROW(EndHandedOverSession([&w] { return w->close(); }), ProgramEnded);
    EXPECT_EQ(auditRows(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST_P(WMenuTimersTest, AnOrdinarySessionHasNoShutdownWindow)
{
    WMenu w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.showAndLoad();
    EXPECT_EQ(w.shutdownWindow(), nullptr);
}

QUORVATH_INSTANTIATE_ENGINES(WMenuTimersTest);

}  // namespace
