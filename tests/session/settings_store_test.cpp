#include "common/session/session_values.h"
#include "session/session_fixture.h"
#include "common/session/settings_store.h"
#include "session/startup/cregistry.h"

#include <gtest/gtest.h>

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { gSession() = SessionValues(); }
    void TearDown() override { gSession() = SessionValues(); }
    sessiontest::ScratchSettings settings;
};

TEST_F(SettingsStoreTest, ReadsWhatWasSavedAndTheDefaultOtherwise)
{
    EXPECT_EQ(GetSettingApp(QStringLiteral("ignored"), QStringLiteral("Nada"), QStringLiteral("Chave"), QStringLiteral("0")),
              QStringLiteral("0"));
    EXPECT_EQ(GetSettingApp(QString(), QStringLiteral("Nada"), QStringLiteral("Chave")), QString());
    SaveSettingApp(QStringLiteral("other name"), QStringLiteral("PathManual"), QStringLiteral("pathManual"),
                   QStringLiteral("/opt/manual"));
    EXPECT_EQ(GetSettingApp(QStringLiteral("Quorvath"), QStringLiteral("PathManual"), QStringLiteral("pathManual"),
                            QStringLiteral("x")),
              QStringLiteral("/opt/manual"));
    SaveSettingApp(QString(), QStringLiteral("Servers"), QStringLiteral("Name"), 3);
    EXPECT_EQ(GetSettingApp(QString(), QStringLiteral("Servers"), QStringLiteral("Name")), QStringLiteral("3"));
}

TEST_F(SettingsStoreTest, EmptySectionOrKeyGivesEmptyText)
{
    SaveSettingApp(QString(), QString(), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(GetSettingApp(QString(), QString(), QStringLiteral("k"), QStringLiteral("d")), QString());
    EXPECT_EQ(GetSettingApp(QString(), QStringLiteral("s"), QString(), QStringLiteral("d")), QString());
}

TEST_F(SettingsStoreTest, RegistryValuesRoundTripAndMissingOnesAreNothing)
{
    const cRegistry reg;
    const QString path = QStringLiteral("Software\\Mirov\\Quorvath\\Old");
    EXPECT_FALSE(reg.GetString(kHkeyCurrentUser, path, QStringLiteral("txtServerSQL")));
    reg.SaveString(kHkeyCurrentUser, path, QStringLiteral("txtServerSQL"), QStringLiteral("/srv/dados"));
    EXPECT_EQ(reg.GetString(kHkeyCurrentUser, path, QStringLiteral("txtServerSQL")), QStringLiteral("/srv/dados"));
    EXPECT_FALSE(reg.GetString(kHkeyLocalMachine, path, QStringLiteral("txtServerSQL")));
}

TEST_F(SettingsStoreTest, InternationalValuesFollowTheRepairedSession)
{
    const cRegistry reg;
    SessionValues& s = gSession();
    s.SepDecimal = QStringLiteral(".");
    s.SepMilhares = QStringLiteral(",");
    s.GrupoDigitos = QStringLiteral("3");
    const QString path = QStringLiteral("Control Panel\\International");
    EXPECT_EQ(reg.GetString(kHkeyCurrentUser, path, QStringLiteral("sDecimal")), QStringLiteral("."));
    EXPECT_EQ(reg.GetString(kHkeyCurrentUser, path, QStringLiteral("sThousand")), QStringLiteral(","));
    EXPECT_EQ(reg.GetString(kHkeyCurrentUser, path, QStringLiteral("sGrouping")), QStringLiteral("3"));
}

TEST_F(SettingsStoreTest, CleanFileNameBlanksForbiddenCharacters)
{
    const QString in = QStringLiteral("Mapa: 2024/07 <a|b> \"c\"?*\\.txt");
    const QString out = CleanFileName(in);
    EXPECT_EQ(out.size(), in.size());
    EXPECT_EQ(out, QStringLiteral("Mapa  2024 07  a b   c    .txt"));
}

}  // namespace
