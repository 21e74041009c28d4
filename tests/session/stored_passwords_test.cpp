#include "common/ciphers/clscrypgost.h"
#include "common/session/installation_settings.h"
#include "platform/crypto/aead.h"
#include "common/ciphers/stored_passwords.h"
#include "session/session_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

class StoredPasswordsTest : public ::testing::Test {
protected:
    sessiontest::ScratchSettings settings;

    void setCipherSetting(const char* key, const QString& value)
    {
        QSettings s;
        s.setValue(QLatin1String(installation::kCipherGroup) + QLatin1Char('/') + QLatin1String(key), value);
    }
};

TEST_F(StoredPasswordsTest, DecryptingGivesBackWhatWasEncrypted)
{
    for (const QString& clear : {QString(), QStringLiteral("abc"), QStringLiteral("pálavra 'com' €uros"),
                                 QStringLiteral("  blanks kept  ")}) {
        const std::optional<QString> stored = EncryptPwd(clear);
        ASSERT_TRUE(stored.has_value());
        EXPECT_NE(*stored, clear);
        const std::optional<QString> back = DecryptPwd(*stored);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, clear);
    }
    // Null is taken as the empty text, and every value gets a fresh nonce.
    const std::optional<QString> fromNull = EncryptPwd(QVariant());
    ASSERT_TRUE(fromNull.has_value());
    EXPECT_EQ(DecryptPwd(*fromNull), QString());
    EXPECT_NE(*EncryptPwd(QStringLiteral("abc")), *EncryptPwd(QStringLiteral("abc")));
}

TEST_F(StoredPasswordsTest, NothingButOurOwnFormUnderTheInstallationKeyDecrypts)
{
    const QString stored = *EncryptPwd(QStringLiteral("segredo"));
    QString tampered = stored;
    tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    for (const QString& foreign : {tampered, QStringLiteral("segredo"), QStringLiteral("qv1:"), QStringLiteral("qv1:@@@")})
        EXPECT_FALSE(DecryptPwd(foreign).has_value()) << foreign.toStdString();
    // The published phrase no longer seals anything: the value is not
    // readable with it, nor with any phrase the settings name.
    EXPECT_FALSE(crypto::openText(stored, QStringLiteral("Walrus.FencepostLadle;")).has_value());
    setCipherSetting("FraseSenhasGuardadas", QStringLiteral("outra frase"));
    EXPECT_EQ(DecryptPwd(stored), QStringLiteral("segredo"));
    // No stored value is a password kept empty, not a failure.
    EXPECT_EQ(DecryptPwd(QVariant()), QString());
    EXPECT_EQ(DecryptPwd(QString()), QString());
}

TEST_F(StoredPasswordsTest, TheKeyIsTheInstallationsOwnFileReadableByItsUserOnly)
{
    const QString stored = *EncryptPwd(QStringLiteral("smtp-pass"));
    const QString keyFile = installation::credentialKeyFile();
    ASSERT_TRUE(QFileInfo::exists(keyFile));
    EXPECT_EQ(sessiontest::FileMode(keyFile), 0600);
    EXPECT_EQ(DecryptPwd(stored), QStringLiteral("smtp-pass"));

    // Another installation (another key file) cannot read it.
    ASSERT_TRUE(QFile::rename(keyFile, keyFile + QStringLiteral(".guardada")));
    EXPECT_TRUE(EncryptPwd(QStringLiteral("x")).has_value());
    EXPECT_FALSE(DecryptPwd(stored).has_value());

    // A file that holds no key is neither used nor replaced.
    QFile::remove(keyFile);
    {
        QFile damaged(keyFile);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write("estragada\n");
    }
    QString why;
    EXPECT_FALSE(installation::credentialKey(&why).has_value());
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(EncryptPwd(QStringLiteral("x")).has_value());
    QFile damaged(keyFile);
    ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
    EXPECT_EQ(damaged.readAll(), QByteArray("estragada\n"));
}

TEST_F(StoredPasswordsTest, AValueSealedUnderTheEarlierPhraseStillReadsAndSaysSo)
{
    // The published default, then a phrase the installation had set.
    const QString phrases[] = {QStringLiteral("Walrus.FencepostLadle;"), QStringLiteral("frase da casa")};
    for (const QString& phrase : phrases) {
        if (phrase != phrases[0])
            setCipherSetting("FraseSenhasGuardadas", phrase);
        const QString old = *crypto::sealText(QStringLiteral("ftp-pass"), phrase);
        bool oldKey = false;
        EXPECT_EQ(DecryptPwd(old, &oldKey), QStringLiteral("ftp-pass")) << phrase.toStdString();
        EXPECT_TRUE(oldKey);
        const QString fresh = *EncryptPwd(QStringLiteral("ftp-pass"));
        EXPECT_EQ(DecryptPwd(fresh, &oldKey), QStringLiteral("ftp-pass"));
        EXPECT_FALSE(oldKey);
    }
}

TEST_F(StoredPasswordsTest, OlderGostValuesAreReadUnderTheInstallationKeys)
{
    clsCrypGost gost;
    const QString textForm = gost.EncryptString(QStringLiteral("folhas"), installation::gostTextKey(), false);
    EXPECT_EQ(GostDecryptPwd(textForm), QStringLiteral("folhas"));
    EXPECT_FALSE(GostDecryptPwd(QStringLiteral("not a cipher text")).has_value());
    EXPECT_EQ(GostDecryptPwd(QString()), QString());

    // Blank text is empty without any key; without a key nothing else is read.
    EXPECT_EQ(GostDecryptHexPwd(QStringLiteral("   ")), QString());
    clsCrypGost hex;
    const QString hexForm = hex.EncryptString(QStringLiteral("1234"), QStringLiteral("k"), true);
    EXPECT_FALSE(GostDecryptHexPwd(hexForm).has_value());
    setCipherSetting("ChaveGostHex", QStringLiteral("k"));
    EXPECT_EQ(GostDecryptHexPwd(hexForm), QStringLiteral("1234"));
    EXPECT_FALSE(GostDecryptHexPwd(QStringLiteral("0102")).has_value());
}

}  // namespace
