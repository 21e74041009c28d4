#include "common/ciphers/clscrypblowfish.h"
#include "common/ciphers/clscrypgost.h"
#include "common/ediv.h"
#include "common/session/installation_settings.h"
#include "platform/crypto/aead.h"
#include "session/company/password_conversion.h"
#include "common/ciphers/stored_passwords.h"
#include "session/session_fixture.h"

#include <QSettings>
#include <gtest/gtest.h>

using sessiontest::exec;

namespace {

const QString kScrambledAbc = QStringLiteral("éÙÉ");

// Both databases with the conversion's tables, one row each where a test
// needs it; the one-character GOST key set.
class PasswordConversionTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QSettings().setValue(QLatin1String(installation::kCipherGroup) + QStringLiteral("/ChaveGostHex"), QStringLiteral("q"));
        exec(config, QStringLiteral("INSERT INTO Actualiza (Versao, ConvPwd) VALUES ('1', 0)"));
        exec(company, QStringLiteral("INSERT INTO Actualiza (Versao, ConvPwd) VALUES ('1', 0)"));
        exec(config, QStringLiteral("INSERT INTO ConfProcessa (FtpPwd, SMTPPassword) VALUES (?, 'correio')"),
             {gEDiv().OLD_Encrypt(QStringLiteral("ftp"))});
        exec(company, QStringLiteral("INSERT INTO Configura (ContabPwd, SNC_ContabPwd, GundrevelPwd) VALUES (?, NULL, NULL)"),
             {kScrambledAbc});
    }

    QVariant configValue(const QString& sql) { return config.scalar(sql); }
    QVariant companyValue(const QString& sql) { return company.scalar(sql); }
    QString clear(const QVariant& stored)
    {
        const std::optional<QString> c = DecryptPwd(stored);
        EXPECT_TRUE(c.has_value());
        return c.value_or(QStringLiteral("<failed>"));
    }
};

TEST_P(PasswordConversionTest, OlderFormsBecomeTheStoredFormOnce)
{
    clsCrypGost gost;
    clsCrypBlowfish blowfish;
    exec(company, QStringLiteral("INSERT INTO ConfiguraIntegraGest (Password) VALUES (?)"), {gEDiv().OLD_Encrypt(QStringLiteral("ig"))});
    exec(company, QStringLiteral("INSERT INTO Users (Login, SMTPPassword) VALUES ('ana', NULL)"));
    exec(company, QStringLiteral("INSERT INTO InstSegSocial (SegSocPwd) VALUES (?)"), {gEDiv().OLD_BlowFishEncrypt(QStringLiteral("ss"))});
    exec(company, QStringLiteral("INSERT INTO RP_Configura (NacAdminPWD, NitSQLPassword, EscolasPassword, PassEncerra) "
                                 "VALUES (?, '  ', NULL, NULL)"),
         {gost.EncryptString(QStringLiteral("nac"), QStringLiteral("q"), true)});
    // The raw form's random envelope can hold U+0000, which no PostgreSQL text
    // column keeps; such a value cannot be stored there to begin with.
    QString rawGost;
    do
        rawGost = gost.EncryptString(QStringLiteral("hq"), installation::gostTextKey(), false);
    while (rawGost.contains(QChar(u'\0')));
    exec(company, QStringLiteral("INSERT INTO ConfiguraFLOrdenados (HalvquintPassword) VALUES (?)"), {rawGost});
    exec(company, QStringLiteral("INSERT INTO EK_ServerConfig (SQLPassword) VALUES (NULL)"));
    exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, WebPassword) VALUES ('00001', ?)"),
         {gEDiv().OLD_Encrypt(QStringLiteral("web"))});

    ConvertStoredPasswords();
    EXPECT_TRUE(prompt.shown.isEmpty()) << (prompt.shown.isEmpty() ? "" : prompt.shown.first().text.toStdString());
    EXPECT_EQ(configValue(QStringLiteral("SELECT ConvPwd FROM Actualiza")).toInt(), 1);
    EXPECT_EQ(companyValue(QStringLiteral("SELECT ConvPwd FROM Actualiza")).toInt(), 1);
    struct Case {
        bool inConfig;
        const char* sql;
        const char* expected;
    };
    const Case cases[] = {
        {true, "SELECT FtpPwd FROM ConfProcessa", "ftp"},
        {true, "SELECT SMTPPassword FROM ConfProcessa", "correio"},
        {false, "SELECT ContabPwd FROM Configura", "abc"},
        {false, "SELECT SNC_ContabPwd FROM Configura", ""},
        {false, "SELECT Password FROM ConfiguraIntegraGest", "ig"},
        {false, "SELECT SMTPPassword FROM Users", ""},
        {false, "SELECT SegSocPwd FROM InstSegSocial", "ss"},
        {false, "SELECT NacAdminPWD FROM RP_Configura", "nac"},
        {false, "SELECT NitSQLPassword FROM RP_Configura", ""},
        {false, "SELECT HalvquintPassword FROM ConfiguraFLOrdenados", "hq"},
        {false, "SELECT SQLPassword FROM EK_ServerConfig", ""},
        {false, "SELECT WebPassword FROM Empregados", "web"},
    };
    for (const Case& c : cases) {
        const QVariant stored = c.inConfig ? configValue(QLatin1String(c.sql)) : companyValue(QLatin1String(c.sql));
        EXPECT_FALSE(stored.isNull()) << c.sql;
        EXPECT_EQ(clear(stored), QString::fromUtf8(c.expected)) << c.sql;
    }

    // A second run finds both markers set and changes nothing.
    const QVariant before = companyValue(QStringLiteral("SELECT ContabPwd FROM Configura"));
    ConvertStoredPasswords();
    EXPECT_EQ(companyValue(QStringLiteral("SELECT ContabPwd FROM Configura")), before);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(PasswordConversionTest, EachDatabaseFollowsItsOwnMarker)
{
    exec(config, QStringLiteral("UPDATE Actualiza SET ConvPwd = 1"));
    ConvertStoredPasswords();
    EXPECT_EQ(configValue(QStringLiteral("SELECT SMTPPassword FROM ConfProcessa")).toString(), QStringLiteral("correio"));
    EXPECT_EQ(clear(companyValue(QStringLiteral("SELECT ContabPwd FROM Configura"))), QStringLiteral("abc"));

    // A database without a marker row, or with a Null marker, is left alone.
    exec(config, QStringLiteral("UPDATE Actualiza SET ConvPwd = 0"));
    exec(company, QStringLiteral("DELETE FROM Actualiza"));
    exec(company, QStringLiteral("UPDATE Configura SET ContabPwd = ?"), {kScrambledAbc});
    ConvertStoredPasswords();
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(clear(configValue(QStringLiteral("SELECT SMTPPassword FROM ConfProcessa"))), QStringLiteral("correio"));
    EXPECT_EQ(companyValue(QStringLiteral("SELECT ContabPwd FROM Configura")).toString(), kScrambledAbc);
}

TEST_P(PasswordConversionTest, AMissingTableRollsBothDatabasesBack)
{
    exec(company, QStringLiteral("DROP TABLE EK_ServerConfig"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        prompt.shown.clear();
        ConvertStoredPasswords();
        EXPECT_EQ(prompt.messages().size(), 1);
        EXPECT_EQ(configValue(QStringLiteral("SELECT ConvPwd FROM Actualiza")).toInt(), 0);
        EXPECT_EQ(companyValue(QStringLiteral("SELECT ConvPwd FROM Actualiza")).toInt(), 0);
        EXPECT_EQ(configValue(QStringLiteral("SELECT SMTPPassword FROM ConfProcessa")).toString(), QStringLiteral("correio"));
        EXPECT_EQ(companyValue(QStringLiteral("SELECT ContabPwd FROM Configura")).toString(), kScrambledAbc);
    }
}

TEST_P(PasswordConversionTest, AnOldValueThatCannotBeReadConvertsNothing)
{
    // One unreadable value of each form that can fail to decipher.
    struct Case {
        const char* why;
        const char* table;
        const char* column;
        const char* value;
    };
    const Case cases[] = {
        {"GOST hexadecimal form", "RP_EmpRelPonto", "Pin", "0A0B0C0D0E0F0102"},
        {"old Blowfish form", "InstSegSocial", "SegSocPwd", "segsoc-clear"},
        {"GOST text form", "ConfiguraFLOrdenados", "HalvquintPassword", "hq-clear"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        prompt.shown.clear();
        exec(company, QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(QLatin1String(c.table), QLatin1String(c.column)),
             {QLatin1String(c.value)});
        ConvertStoredPasswords();
        EXPECT_EQ(prompt.messages().size(), 1);
        EXPECT_EQ(configValue(QStringLiteral("SELECT ConvPwd FROM Actualiza")).toInt(), 0);
        EXPECT_EQ(companyValue(QStringLiteral("SELECT ConvPwd FROM Actualiza")).toInt(), 0);
        EXPECT_EQ(companyValue(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(c.column), QLatin1String(c.table))).toString(),
                  QLatin1String(c.value));
        EXPECT_EQ(configValue(QStringLiteral("SELECT SMTPPassword FROM ConfProcessa")).toString(), QStringLiteral("correio"));
        exec(company, QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.table)));
    }
}

TEST_P(PasswordConversionTest, ValuesSealedUnderTheEarlierPhraseAreSealedAgainUnderTheInstallationKey)
{
    exec(config, QStringLiteral("UPDATE Actualiza SET ConvPwd = 1"));
    exec(company, QStringLiteral("UPDATE Actualiza SET ConvPwd = 1"));
    const QString old = *crypto::sealText(QStringLiteral("smtp-pass"), QStringLiteral("Walrus.FencepostLadle;"));
    const QString fresh = *EncryptPwd(QStringLiteral("web"));
    exec(config, QStringLiteral("UPDATE ConfProcessa SET SMTPPassword = ?"), {old});
    exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, WebPassword) VALUES ('00001', ?)"), {fresh});
    exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, WebPassword) VALUES ('00002', 'qv1:estragado')"));
    ConvertStoredPasswords();
    EXPECT_TRUE(prompt.shown.isEmpty()) << (prompt.shown.isEmpty() ? "" : prompt.shown.first().text.toStdString());
    const QString now = configValue(QStringLiteral("SELECT SMTPPassword FROM ConfProcessa")).toString();
    EXPECT_NE(now, old);
    bool oldKey = true;
    EXPECT_EQ(DecryptPwd(now, &oldKey), QStringLiteral("smtp-pass"));
    EXPECT_FALSE(oldKey);
    // What already holds the installation's key, or opens with no key, stays.
    EXPECT_EQ(companyValue(QStringLiteral("SELECT WebPassword FROM Empregados WHERE Codigo = '00001'")).toString(), fresh);
    EXPECT_EQ(companyValue(QStringLiteral("SELECT WebPassword FROM Empregados WHERE Codigo = '00002'")).toString(),
              QStringLiteral("qv1:estragado"));
}

QUORVATH_INSTANTIATE_ENGINES(PasswordConversionTest);

}  // namespace
