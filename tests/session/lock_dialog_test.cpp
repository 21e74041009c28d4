#include "session/company/company_selection_window.h"
#include "session/login/lock_dialog.h"
#include "session/login/login_window.h"
#include "session/login/password_prompt_dialog.h"
#include "session/login/regservers.h"
#include "session/login/user_check.h"
#include "session/session_fixture.h"
#include "session/window_driver.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace sessiontest;

namespace {

class FakeMainWindow final : public QWidget {
public:
    bool closed = false;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        closed = true;
        e->accept();
    }
};

// The session user "ana" is locked out; "rui" is another user.
class LockDialogTest : public SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const auto& [login, password] : {std::pair{"ana", "Chave#123"}, std::pair{"rui", "Outra#456"}})
            exec(config, QStringLiteral("INSERT INTO UserManagement (LoginName, Password, ValidaInterno, AllDatabases) "
                                        "VALUES (?, ?, 1, 1)"),
                 {QLatin1String(login), HashUserPassword(QLatin1String(password))});
    }
    void TearDown() override
    {
        delete CompanySelectionWindow::existing();
        delete LoginWindow::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SessionDbTest::TearDown();
    }

    bool tryUnlock(LockDialog& lock, const QString& password)
    {
        type(&lock, "txtPassword", password);
        click(&lock, "cmdOK");
        return lock.result() == QDialog::Accepted;
    }
};

TEST_P(LockDialogTest, OnlyTheSessionUsersPasswordUnlocks)
{
    LockDialog lock(gSession().ServerName, QStringLiteral("ana"));
    lock.show();
    EXPECT_EQ(child<QLineEdit>(&lock, "txtLogin")->text(), QStringLiteral("ana"));
    EXPECT_EQ(lock.windowTitle(), QStringLiteral("Programa Bloqueado!"));
    for (const QString& wrong : {QStringLiteral("Outra#456"), QStringLiteral("chave#123"), QString()}) {
        prompt.shown.clear();
        EXPECT_FALSE(tryUnlock(lock, wrong));
        EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Password Inválida !")});
        EXPECT_TRUE(child<QLineEdit>(&lock, "txtPassword")->text().isEmpty());
    }
    // Neither Escape nor the title bar unlocks.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&lock, &escape);
    lock.close();
    EXPECT_TRUE(lock.isVisible());
    EXPECT_TRUE(tryUnlock(lock, QStringLiteral("Chave#123")));
    EXPECT_FALSE(lock.isVisible());
}

TEST_P(LockDialogTest, AServerLoginUserIsProvedByTheServer)
{
    exec(config, QStringLiteral("INSERT INTO UserManagement (LoginName, ValidaInterno) VALUES (?, 0)"), {server().login()});
    gSession().UserLogin = server().login();
    LockDialog lock(gSession().ServerName, server().login());
    // The test server lets its role in whatever the password; a data folder
    // cannot prove such a user at all.
    EXPECT_EQ(tryUnlock(lock, QStringLiteral("x")), GetParam() == db::Engine::PostgreSQL);
}

TEST_P(LockDialogTest, LeavingTheSessionEndsAtTheLoginWindow)
{
    SaveRegServer(1, server().spec().toString(), 0, server().login(), QString(), false);
    CompanySelectionWindow* selection = CompanySelectionWindow::instance();
    FakeMainWindow main;
    main.show();
    LockDialog lock(gSession().ServerName, QStringLiteral("ana"), &main);
    lock.show();
    click(&lock, "cmdCancelar");
    settle();
    EXPECT_FALSE(lock.isVisible());
    EXPECT_EQ(lock.result(), QDialog::Rejected);
    EXPECT_TRUE(main.closed);
    EXPECT_EQ(CompanySelectionWindow::existing(), nullptr);
    (void)selection;
    ASSERT_NE(LoginWindow::existing(), nullptr);
    EXPECT_TRUE(LoginWindow::existing()->isVisible());
}

QUORVATH_INSTANTIATE_ENGINES(LockDialogTest);

class PasswordPromptTest : public ::testing::Test {
protected:
    testsupport::PromptRecorder prompt;
};

TEST_F(PasswordPromptTest, AGivenLoginIsKeptAndOnlyItsPasswordAsked)
{
    bool loginEnabled = true;
    auto shown = whenModalShows(QStringLiteral("frmRequestPassword"), [&](QWidget* d) {
        loginEnabled = child<QLineEdit>(d, "txtLogin")->isEnabled();
        type(d, "txtPassword", QStringLiteral("pw"));
        click(d, "cmdOK");
    });
    QString login = QStringLiteral("ana");
    bool cancelled = true;
    EXPECT_EQ(PasswordPromptDialog::ShowPassword(login, cancelled), QStringLiteral("pw"));
    EXPECT_TRUE(*shown);
    EXPECT_FALSE(loginEnabled);
    EXPECT_EQ(login, QStringLiteral("ana"));
    EXPECT_FALSE(cancelled);
}

TEST_F(PasswordPromptTest, WithoutALoginOneMustBeTyped)
{
    auto shown = whenModalShows(QStringLiteral("frmRequestPassword"), [&](QWidget* d) {
        click(d, "cmdOK");
        type(d, "txtLogin", QStringLiteral("rui"));
        click(d, "cmdOK");
    });
    QString login;
    bool cancelled = true;
    EXPECT_EQ(PasswordPromptDialog::ShowPassword(login, cancelled), QString());
    EXPECT_TRUE(*shown);
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Tem Que Introduzir o Login!")});
    EXPECT_EQ(login, QStringLiteral("rui"));
    EXPECT_FALSE(cancelled);
}

TEST_F(PasswordPromptTest, CancelOrTheTitleBarLeaveWithoutAPassword)
{
    for (const bool viaTitleBar : {false, true}) {
        auto shown = whenModalShows(QStringLiteral("frmRequestPassword"), [&](QWidget* d) {
            type(d, "txtPassword", QStringLiteral("pw"));
            if (viaTitleBar)
                d->close();
            else
                click(d, "cmdCancelar");
        });
        QString login = QStringLiteral("ana");
        bool cancelled = false;
        EXPECT_EQ(PasswordPromptDialog::ShowPassword(login, cancelled), QString());
        EXPECT_TRUE(*shown);
        EXPECT_TRUE(cancelled);
    }
}

}  // namespace
