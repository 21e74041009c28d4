#include "common/numbers/currency.h"
#include "session/company/audit.h"
#include "session/session_fixture.h"
#include "session/startup/about_dialog.h"
#include "session/startup/session_end.h"
#include "session/startup/shutdown_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <csignal>
#include <gtest/gtest.h>

using sessiontest::ProgramEnded;

namespace {

class AboutDialogTest : public ::testing::Test {
protected:
    void SetUp() override { gSession() = SessionValues(); }
    void TearDown() override
    {
        if (AboutDialog::instance())
            delete AboutDialog::instance();
        gSession() = SessionValues();
    }
};

TEST_F(AboutDialogTest, TitleCarriesTheServerGeneration)
{
    EXPECT_EQ(AboutDialog::titleText(), QStringLiteral("Quorvath A.E.F - SQL Prov. - 2000"));
    gSession().SQLServerVersion = QStringLiteral("   ");
    EXPECT_EQ(AboutDialog::titleText(), QStringLiteral("Quorvath A.E.F - SQL Prov. - 2000"));
    gSession().SQLServerVersion = QStringLiteral("postgresql-15");
    EXPECT_EQ(AboutDialog::titleText(), QStringLiteral("Quorvath A.E.F - SQL Prov. - postgresql-15"));
    EXPECT_EQ(AboutDialog::versionText(), QStringLiteral("Versão 4.1.0"));
}

TEST_F(AboutDialogTest, OneBoxAtATimeWithItsTexts)
{
    gSession().SQLServerVersion = QStringLiteral("sqlite-3");
    AboutDialog* box = AboutDialog::showAbout(nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isModal());
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Informações Quorvath"));
    EXPECT_EQ(box->lblTitle()->text(), QStringLiteral("Quorvath A.E.F - SQL Prov. - sqlite-3"));
    EXPECT_EQ(box->lblVersion()->text(), QStringLiteral("Versão 4.1.0"));
    EXPECT_EQ(box->lblAssist()->text(), QStringLiteral("Pedido de Assistência Online"));
    EXPECT_EQ(AboutDialog::showAbout(nullptr), box);

    // Over a link its text turns blue; over the box it turns back.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(box->lblAssist(), &enter);
    EXPECT_EQ(box->lblAssist()->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &move);
    EXPECT_NE(box->lblAssist()->palette().color(QPalette::WindowText), QColor(0, 0, 255));

    box->cmdOK()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(AboutDialog::instance(), nullptr);
}

class ShutdownTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterSessionProcedures();
        gSession().HandOverMode = true;
    }
    int logOuts()
    {
        return config.scalar(QStringLiteral("SELECT count(*) FROM RegistoAuditoria WHERE Modulo = 'O' AND Accao = 'O' "
                                            "AND Registo = 'Saíu da Empresa 0001' AND FormCaption = 'Log Out'"))
            .toInt();
    }
};

TEST_P(ShutdownTest, OneLogOutWhetherOrNotTheMainWindowClosed)
{
    int closed = 0;
    // A main window that closes records the log-out itself.
    auto mainWindowCloses = [&] {
        ++closed;
        QString company;
        InsertLogEntry(QStringLiteral("O"), QStringLiteral("O"), QStringLiteral("Saíu da Empresa 0001"),
                       QStringLiteral("Log Out"), QString(), Currency(), company);
        return true;
    };
    EXPECT_THROW(EndHandedOverSession(mainWindowCloses), ProgramEnded);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(logOuts(), 1);

    // One that stays (still loading), or none at all: the entry is written here.
    EXPECT_THROW(EndHandedOverSession([&] { ++closed; return false; }), ProgramEnded);
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(logOuts(), 2);
    EXPECT_THROW(EndHandedOverSession({}), ProgramEnded);
    EXPECT_EQ(logOuts(), 3);
}

TEST(ShutdownWindowTest, HiddenAndListeningForTheEndOfTheSession)
{
    ShutdownWindow window({});
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("CloseApp"));
    EXPECT_EQ(window.objectName(), QStringLiteral("frmClose"));
    ASSERT_NE(window.watcher(), nullptr);
}

TEST(SessionEndWatcherTest, ATerminationSignalBecomesOneEnding)
{
    SessionEndWatcher watcher;
    int endings = 0;
    QObject::connect(&watcher, &SessionEndWatcher::ending, [&] { ++endings; });
    ::raise(SIGTERM);
    for (int i = 0; i < 50 && endings == 0; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(endings, 1);
}

QUORVATH_INSTANTIATE_ENGINES(ShutdownTest);

}  // namespace
