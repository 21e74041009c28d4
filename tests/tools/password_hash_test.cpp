#include "platform/crypto/password_hash.h"

#include <gtest/gtest.h>

namespace {

TEST(PasswordHash, VerifiesOnlyTheSamePassword)
{
    struct Case {
        QString password;
        QString other;  // a near miss that must be refused
    };
    const Case cases[] = {
        {QStringLiteral("Demo#2025"), QStringLiteral("demo#2025")},
        {QStringLiteral("Pässwörd €"), QStringLiteral("Passwörd €")},
        {QStringLiteral(" blanks kept "), QStringLiteral("blanks kept")},
        {QString(200, QLatin1Char('x')), QString(199, QLatin1Char('x'))},
        {QString(), QStringLiteral(" ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password.toStdString());
        const QString hash = crypto::hashPassword(c.password);
        ASSERT_TRUE(hash.startsWith(QLatin1String("$argon2id$"))) << hash.toStdString();
        EXPECT_FALSE(hash.contains(c.password) && !c.password.isEmpty());
        EXPECT_TRUE(crypto::verifyPassword(hash, c.password));
        EXPECT_FALSE(crypto::verifyPassword(hash, c.other));
    }
}

TEST(PasswordHash, TwoHashesOfOnePasswordDiffer)
{
    const QString a = crypto::hashPassword(QStringLiteral("same"));
    const QString b = crypto::hashPassword(QStringLiteral("same"));
    EXPECT_NE(a, b);
    EXPECT_TRUE(crypto::verifyPassword(a, QStringLiteral("same")));
    EXPECT_TRUE(crypto::verifyPassword(b, QStringLiteral("same")));
}

TEST(PasswordHash, MalformedHashesAreMismatches)
{
    const QString good = crypto::hashPassword(QStringLiteral("pw"));
    for (const QString& bad : {QString(), QStringLiteral("pw"), good.left(good.size() - 5), good + QString(200, QLatin1Char('A')),
                               QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$")})
        EXPECT_FALSE(crypto::verifyPassword(bad, QStringLiteral("pw"))) << bad.toStdString();
}

}  // namespace
