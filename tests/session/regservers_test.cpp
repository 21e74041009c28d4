#include "common/session/installation_settings.h"
#include "common/session/session_values.h"
#include "platform/crypto/aead.h"
#include "session/login/regservers.h"
#include "session/login/regservers_dialog.h"
#include "session/session_fixture.h"
#include "session/window_driver.h"
#include "common/session/settings_store.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>
#include <QSettings>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace sessiontest;

namespace {

QString rawSetting(const QString& key)
{
    return GetSettingApp(QString(), QStringLiteral("RegServers"), key, QStringLiteral("<none>"));
}

TEST(RegServers, EntriesAreWrittenReadAndDeletedWithTheirPasswordEnciphered)
{
    ScratchSettings settings;
    SaveRegServer(3, QStringLiteral("/dados/servidor"), 0, QStringLiteral("sa"), QStringLiteral("p@ss"), false);
    const QString stored = rawSetting(QStringLiteral("Pwd3"));
    EXPECT_NE(stored, QStringLiteral("p@ss"));
    EXPECT_EQ(rawSetting(QStringLiteral("ModoAuth3")), QStringLiteral("0"));

    const RegServer clear = GetRegServer(3, true);
    EXPECT_EQ(clear.server, QStringLiteral("/dados/servidor"));
    EXPECT_EQ(clear.login, QStringLiteral("sa"));
    EXPECT_EQ(clear.password, QStringLiteral("p@ss"));
    EXPECT_EQ(GetRegServer(3, false).password, stored);

    // A password of blanks is kept as none; an already enciphered one as given.
    SaveRegServer(4, QStringLiteral("outro"), 1, QString(), QStringLiteral("   "), false);
    EXPECT_EQ(rawSetting(QStringLiteral("Pwd4")), QString());
    EXPECT_EQ(GetRegServer(4, true).mode, 1);
    SaveRegServer(5, QStringLiteral("copia"), 0, QStringLiteral("u"), stored, true);
    EXPECT_EQ(GetRegServer(5, true).password, QStringLiteral("p@ss"));

    // Unreadable stored values read as their defaults.
    SaveSettingApp(QString(), QStringLiteral("RegServers"), QStringLiteral("Pwd5"), QStringLiteral("ZZ"));
    SaveSettingApp(QString(), QStringLiteral("RegServers"), QStringLiteral("ModoAuth5"), QStringLiteral("x"));
    EXPECT_EQ(GetRegServer(5, true).password, QString());
    EXPECT_EQ(GetRegServer(5, true).mode, 0);

    SaveRegServer(3, QString(), 0, QString(), QString(), false);
    for (const char* key : {"Server3", "ModoAuth3", "Login3", "Pwd3"})
        EXPECT_EQ(rawSetting(QLatin1String(key)), QStringLiteral("<none>")) << key;
    EXPECT_TRUE(GetRegServer(3, true).server.isEmpty());
}

TEST(RegServers, APasswordOpensOnlyWithTheInstallationKeyFile)
{
    ScratchSettings settings;
    ASSERT_TRUE(SaveRegServer(1, QStringLiteral("postgresql://db.example/prod"), 0, QStringLiteral("sa"),
                              QStringLiteral("S3cret-SQL"), false));
    const QString stored = rawSetting(QStringLiteral("Pwd1"));
    const QString settingsFile = QSettings().fileName();
    EXPECT_EQ(sessiontest::FileMode(settingsFile), 0600);
    EXPECT_EQ(sessiontest::FileMode(installation::credentialKeyFile()), 0600);
    // Neither the published key nor the stored text itself opens it.
    bool readable = true;
    BlowFishDecryptPwd(stored, QStringLiteral("BikWunterOsa"), &readable);
    EXPECT_FALSE(readable);
    EXPECT_FALSE(crypto::openText(stored, QStringLiteral("Walrus.FencepostLadle;")).has_value());
    EXPECT_EQ(GetRegServer(1, true).password, QStringLiteral("S3cret-SQL"));
    // Later writes keep the file private.
    SaveSettingApp(QString(), QStringLiteral("Servers"), QStringLiteral("Name"), QStringLiteral("1"));
    EXPECT_EQ(sessiontest::FileMode(settingsFile), 0600);

    QFile::remove(installation::credentialKeyFile());
    EXPECT_EQ(GetRegServer(1, true).password, QString());
}

TEST(RegServers, APasswordKeptUnderTheOldKeyStillReadsAndIsSealedAgain)
{
    ScratchSettings settings;
    const QString old = BlowFishEncryptPwd(QStringLiteral("p@ss"));
    ASSERT_TRUE(SaveRegServer(2, QStringLiteral("/dados"), 0, QStringLiteral("sa"), old, true));
    EXPECT_EQ(GetRegServer(2, true).password, QStringLiteral("p@ss"));
    const QString now = rawSetting(QStringLiteral("Pwd2"));
    EXPECT_NE(now, old);
    EXPECT_TRUE(crypto::isSealedText(now));
    EXPECT_EQ(GetRegServer(2, true).password, QStringLiteral("p@ss"));
}

class RegServersWindowTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        gSession() = SessionValues();
        EngineTest::SetUp();
    }
    void TearDown() override { gSession() = SessionValues(); }

    QStringList storedServers()
    {
        QStringList out;
        for (qint16 n = 1; n <= kMaxRegServers; ++n)
            out << GetRegServer(n, false).server;
        while (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }

    void fillEntry(RegServersDialog& w, const QString& server, const QString& login, const QString& password)
    {
        type(&w, "txtServer", server);
        type(&w, "txtLogin", login);
        type(&w, "txtPassword", password);
    }

    ScratchSettings settings;
    testsupport::PromptRecorder prompt;
};

TEST_P(RegServersWindowTest, CredentialsThatFailAreNeverStored)
{
    RegServersDialog w;
    click(&w, "cmdAdicionar");
    ASSERT_TRUE(w.isEditing());
    const bool sqlite = GetParam() == db::Engine::SQLite;
    const QString badServer = sqlite ? server().spec().folder + QStringLiteral("/nao-existe") : server().spec().toString();
    fillEntry(w, badServer, sqlite ? QStringLiteral("u") : QStringLiteral("qvt_no_such_role"), QStringLiteral("x"));
    click(&w, "cmdGravar");
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages().first().startsWith(QStringLiteral("Não foi possível validar as credenciais introduzidas.\n")))
        << prompt.messages().first().toStdString();
    EXPECT_TRUE(w.isEditing());
    EXPECT_TRUE(storedServers().isEmpty());

    // The server's own credentials pass and are stored, the password enciphered.
    prompt.shown.clear();
    fillEntry(w, QStringLiteral("  ") + server().spec().toString(), server().login(), QStringLiteral("segredo"));
    click(&w, "cmdGravar");
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_FALSE(w.isEditing());
    EXPECT_EQ(storedServers(), QStringList{QStringLiteral("  ") + server().spec().toString()});
    EXPECT_EQ(GetRegServer(1, true).password, QStringLiteral("segredo"));
    EXPECT_NE(GetRegServer(1, false).password, QStringLiteral("segredo"));
    EXPECT_FALSE(gSession().WindowsAuth);
}

TEST_P(RegServersWindowTest, AddingRefusesWhatIsMissingOrRegisteredAlready)
{
    SaveRegServer(1, server().spec().toString(), 0, server().login(), QString(), false);
    RegServersDialog w;
    struct Case {
        QString server, login;
        QString message;
    };
    const Case cases[] = {
        {QStringLiteral("   "), QStringLiteral("u"), QStringLiteral("Não pode continuar sem indicar o Servidor de SQL!")},
        {QStringLiteral(" ") + server().spec().toString().toUpper() + QStringLiteral(" "), QStringLiteral("u"),
         QStringLiteral("O servidor indicado já foi registado!")},
        {QStringLiteral("outro"), QString(), QStringLiteral("Não pode continuar sem indicar o Login!")},
    };
    for (const Case& c : cases) {
        prompt.shown.clear();
        click(&w, "cmdAdicionar");
        fillEntry(w, c.server, c.login, QString());
        click(&w, "cmdGravar");
        EXPECT_EQ(prompt.messages(), QStringList{c.message}) << c.server.toStdString();
        click(&w, "cmdCancelar");
    }
    EXPECT_EQ(storedServers().size(), 1);

    // Integrated authentication needs no login; a change never meets the duplicate check.
    IntegratedLoginAs account(server().login());
    prompt.shown.clear();
    click(&w, "cmdAlterar");
    EXPECT_FALSE(child<QLineEdit>(&w, "txtServer")->isEnabled());
    child<QRadioButton>(&w, "optWindowsAthentication")->setChecked(true);
    EXPECT_FALSE(child<QLineEdit>(&w, "txtLogin")->isEnabled());
    click(&w, "cmdGravar");
    EXPECT_TRUE(prompt.shown.isEmpty()) << (prompt.shown.isEmpty() ? "" : prompt.shown.first().text.toStdString());
    EXPECT_EQ(GetRegServer(1, false).mode, 1);
    EXPECT_TRUE(gSession().WindowsAuth);
}

TEST_P(RegServersWindowTest, DeletingAnEntryRenumbersTheOthers)
{
    for (qint16 n : {2, 5, 9})
        SaveRegServer(n, QStringLiteral("servidor-%1").arg(n), 0, QStringLiteral("login-%1").arg(n),
                      QStringLiteral("pw-%1").arg(n), false);
    RegServersDialog w;
    auto* list = child<QTreeWidget>(&w, "lvwServers");
    ASSERT_EQ(list->topLevelItemCount(), 3);
    list->setCurrentItem(list->topLevelItem(1));

    // Answered "Não": nothing changes.
    auto asked = whenModalShows(QStringLiteral("WEliminar"), [](QWidget* d) { click(d, "cmdCancelar"); });
    click(&w, "cmdEliminar");
    EXPECT_TRUE(*asked);
    EXPECT_EQ(storedServers(), (QStringList{QString(), QStringLiteral("servidor-2"), QString(), QString(),
                                            QStringLiteral("servidor-5"), QString(), QString(), QString(),
                                            QStringLiteral("servidor-9")}));

    QString caption, text;
    asked = whenModalShows(QStringLiteral("WEliminar"), [&](QWidget* d) {
        caption = d->windowTitle();
        text = child<QLabel>(d, "lblConfirma")->text();
        click(d, "cmdOK");
    });
    click(&w, "cmdEliminar");
    EXPECT_TRUE(*asked);
    EXPECT_EQ(caption, QStringLiteral("Confirmar Eliminação :"));
    EXPECT_EQ(text, QStringLiteral("Eliminação do Registo do Servidor servidor-5"));
    EXPECT_EQ(storedServers(), (QStringList{QStringLiteral("servidor-2"), QStringLiteral("servidor-9")}));
    EXPECT_EQ(GetRegServer(2, true).login, QStringLiteral("login-9"));
    EXPECT_EQ(GetRegServer(2, true).password, QStringLiteral("pw-9"));
}

QUORVATH_INSTANTIATE_ENGINES(RegServersWindowTest);

}  // namespace
