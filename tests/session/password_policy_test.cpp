#include "session/login/password_policy.h"
#include "session/login/user_check.h"
#include "session/session_fixture.h"

#include <QDateTime>
#include <gtest/gtest.h>

using sessiontest::exec;

namespace {

class FakeRatingBox final : public PasswordRatingBox {
public:
    void makeDisplayOnly() override { displayOnly = true; }
    void showStrength(const StrengthDisplay& d) override { shown = d; }
    bool displayOnly = false;
    std::optional<StrengthDisplay> shown;
};

class FakeLabel final : public PasswordAdviceLabel {
public:
    QString caption() const override { return text; }
    void setCaption(const QString& c) override { text = c; }
    void setFontPointSize(int p) override { points = p; }
    QString text = QStringLiteral("old");
    int points = 0;
};

void setPolicy(qint16 length, qint16 upper, qint16 lower, qint16 digits, qint16 symbols)
{
    SessionValues& s = gSession();
    s.PwdCompMin = length;
    s.PwdNumMai = upper;
    s.PwdNumMin = lower;
    s.PwdNumNum = digits;
    s.PwdNumEsp = symbols;
}

qint16 check(const QString& login, const QString& password, QString& message, FakeRatingBox* box = nullptr,
             FakeLabel* label = nullptr, bool append = false)
{
    return CheckPasswordPolicy(login, password, box, label, message, append, false);
}

const QString kFirstLine = QStringLiteral("A password introduzida não obedece aos critérios definidos nas configurações!\n");

TEST(PasswordRating, OnePointForEachRequirementMet)
{
    struct Case {
        const char* password;
        qint16 expected;
    };
    for (const Case& c : {Case{"", 0}, Case{"abcdefghi", 2}, Case{"Abcdefgh1", 4}, Case{"Bge745&637", 5},
                          Case{"€iroV123", 4}, Case{"GojF$709.", 5}, Case{"ÁÉÍóúç12#x", 5}, Case{"a b c d e", 2}})
        EXPECT_EQ(ValidaPass(QString::fromUtf8(c.password), 9, 1, 1, 1, 1), c.expected) << c.password;
    EXPECT_EQ(ValidaPass(QStringLiteral("x"), 0, 0, 0, 0, 0), 5);
}

TEST(PasswordRating, StrengthDisplayByRating)
{
    struct Case {
        qint16 rating;
        const char* text;
        QColor background;
    };
    for (const Case& c : {Case{0, "Fraca", QColor(255, 0, 0)}, Case{2, "Fraca", QColor(255, 0, 0)},
                          Case{3, "Média", QColor(255, 255, 0)}, Case{4, "Média", QColor(255, 255, 0)},
                          Case{5, "Forte", QColor(0, 255, 0)}}) {
        const std::optional<StrengthDisplay> d = PasswordStrengthDisplay(c.rating);
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->text, QString::fromUtf8(c.text));
        EXPECT_EQ(d->background, c.background);
    }
    EXPECT_FALSE(PasswordStrengthDisplay(6).has_value());
}

class PasswordPolicyTest : public ::testing::Test {
protected:
    void SetUp() override { gSession() = SessionValues(); }
    void TearDown() override { gSession() = SessionValues(); }
};

TEST_F(PasswordPolicyTest, TheMessageNamesTheRulesThatAreSet)
{
    struct Case {
        qint16 length, upper, lower, digits, symbols;
        const char* secondLine;
    };
    const Case cases[] = {
        {8, 1, 0, 1, 0,
         "Introduza uma nova password diferente do nome do utilizador e com comprimento mínimo de 8 caracter(es), "
         "1 maiúscula(s), 1 algarismo(s)."},
        {6, 0, 0, 0, 0, "Introduza uma nova password diferente do nome do utilizador e com comprimento mínimo de 6 caracter(es)."},
        {0, 0, 0, 2, 0, "Introduza uma nova password diferente do nome do utilizador e com 2 algarismo(s)."},
        {0, 0, 3, 0, 1, "Introduza uma nova password diferente do nome do utilizador e com 3 minúscula(s), 1 símbolo(s)."},
    };
    for (const Case& c : cases) {
        setPolicy(c.length, c.upper, c.lower, c.digits, c.symbols);
        QString message;
        EXPECT_LT(check(QStringLiteral("ana"), QStringLiteral("x"), message), 5);
        EXPECT_EQ(message, kFirstLine + QString::fromUtf8(c.secondLine));
    }
    setPolicy(8, 1, 0, 1, 0);
    QString message;
    EXPECT_EQ(check(QStringLiteral("ana"), QStringLiteral("Segredo12"), message), 5);
    EXPECT_TRUE(message.isEmpty());
}

TEST_F(PasswordPolicyTest, EmptyPasswordsFailWhateverThePolicy)
{
    for (const QString& password : {QString(), QStringLiteral("   ")}) {
        QString message;
        FakeLabel label;
        EXPECT_EQ(check(QStringLiteral("ana"), password, message, nullptr, &label, true), 0);
        EXPECT_EQ(message, QStringLiteral("Acessos sem password são considerados uma falha de segurança.\n"
                                          "Para manter o seu sistema seguro deve indicar uma password considerada forte!"));
        // The advice is shown, and nothing is appended to it.
        EXPECT_EQ(label.text, message);
        EXPECT_EQ(label.points, 8);
    }
    setPolicy(0, 0, 0, 0, 0);
    QString message;
    EXPECT_EQ(check(QStringLiteral("ana"), QStringLiteral("a"), message), 5);
    EXPECT_TRUE(message.isEmpty());
}

TEST_F(PasswordPolicyTest, APasswordEqualToTheLoginRatesWeakAndLosesAPoint)
{
    FakeRatingBox box;
    QString message;
    EXPECT_EQ(check(QStringLiteral("Bge745&637"), QStringLiteral("Bge745&637"), message, &box), 5);
    EXPECT_TRUE(box.displayOnly);
    ASSERT_TRUE(box.shown.has_value());
    EXPECT_EQ(box.shown->text, QStringLiteral("Fraca"));

    setPolicy(4, 0, 0, 0, 0);
    EXPECT_EQ(check(QStringLiteral("Bge745&637"), QStringLiteral("Bge745&637"), message, &box), 4);
    EXPECT_FALSE(message.isEmpty());
    // The comparison keeps case: another spelling of the login is not caught.
    EXPECT_EQ(check(QStringLiteral("bge745&637"), QStringLiteral("Bge745&637"), message, &box), 5);
    ASSERT_TRUE(box.shown.has_value());
    EXPECT_EQ(box.shown->text, QStringLiteral("Forte"));
}

TEST_F(PasswordPolicyTest, TheChangeWindowsLabelGetsAdviceThenThePolicy)
{
    setPolicy(12, 0, 0, 0, 0);
    FakeLabel label;
    QString message;
    check(QStringLiteral("ana"), QStringLiteral("abc"), message, nullptr, &label, true);
    EXPECT_TRUE(label.text.startsWith(QStringLiteral("A password introduzida não é considerada segura.")));
    EXPECT_TRUE(label.text.endsWith(QStringLiteral("GojF$709.\n\n") + message));
    // A strong password that fails the policy: only the policy.
    check(QStringLiteral("ana"), QStringLiteral("Bge745&637"), message, nullptr, &label, true);
    EXPECT_EQ(label.text, message);
}

class PasswordRecordsTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(config, QStringLiteral("INSERT INTO ConfProcessa (Pwd_CompMin, Pwd_NumMai, Pwd_NumNum, Pwd_Expira, "
                                    "Pwd_ExpiraObriga) VALUES (8, 1, 1, 30, 1)"));
        exec(config, QStringLiteral("INSERT INTO UserManagement (LoginName, ValidaInterno, AdminTasks) VALUES ('ana', 1, 1)"));
    }
    void changedDaysAgo(int days)
    {
        exec(config, QStringLiteral("UPDATE UserManagement SET LastDtAlteraPass = ?"),
             {QDateTime(QDate::currentDate().addDays(-days), QTime(23, 59, 0))});
    }
};

TEST_P(PasswordRecordsTest, ThePolicyIsReadFromTheSettingsTable)
{
    LoadPasswordPolicy();
    const SessionValues& s = gSession();
    EXPECT_EQ(s.PwdCompMin, 8);
    EXPECT_EQ(s.PwdNumMai, 1);
    EXPECT_EQ(s.PwdNumMin, 0);
    EXPECT_EQ(s.PwdNumNum, 1);
    gSession().ServerName = QStringLiteral("/nao/existe");
    LoadPasswordPolicy();
    EXPECT_EQ(gSession().PwdCompMin, 0);
}

TEST_P(PasswordRecordsTest, APasswordExpiresAfterItsLifetimeInCalendarDays)
{
    QString message;
    bool mandatory = true;
    changedDaysAgo(29);
    EXPECT_TRUE(CheckPasswordExpiry(config, QStringLiteral("ANA"), message, mandatory));
    EXPECT_FALSE(mandatory);

    changedDaysAgo(30);
    EXPECT_FALSE(CheckPasswordExpiry(config, QStringLiteral("ana"), message, mandatory));
    EXPECT_TRUE(mandatory);
    EXPECT_EQ(message, QStringLiteral("A sua password já não é alterada à 30 dias.\n"
                                      "É obrigatória a alteração de passwords a cada 30 dia(s).\n"
                                      "Altere-a para poder entrar na aplicação."));

    exec(config, QStringLiteral("UPDATE ConfProcessa SET Pwd_ExpiraObriga = 0"));
    EXPECT_FALSE(CheckPasswordExpiry(config, QStringLiteral("ana"), message, mandatory));
    EXPECT_FALSE(mandatory);
    EXPECT_EQ(message, QStringLiteral("A sua password já não é alterada à 30 dias.\n"
                                      "Recomendamos a alteração de passwords a cada 30 dia(s)."));

    // Never changed counts as changed today; no lifetime never expires.
    exec(config, QStringLiteral("UPDATE UserManagement SET LastDtAlteraPass = NULL"));
    EXPECT_TRUE(CheckPasswordExpiry(config, QStringLiteral("ana"), message, mandatory));
    changedDaysAgo(3000);
    exec(config, QStringLiteral("UPDATE ConfProcessa SET Pwd_Expira = 0"));
    EXPECT_TRUE(CheckPasswordExpiry(config, QStringLiteral("ana"), message, mandatory));
}

TEST_P(PasswordRecordsTest, WhatCannotBeReadExpiresThePassword)
{
    QString message;
    bool mandatory = false;
    changedDaysAgo(1);
    // A date that is no date (only SQLite's loose columns can hold one).
    if (GetParam() == db::Engine::SQLite) {
        exec(config, QStringLiteral("UPDATE UserManagement SET LastDtAlteraPass = 'ontem'"));
        EXPECT_FALSE(CheckPasswordExpiry(config, QStringLiteral("ana"), message, mandatory));
        EXPECT_TRUE(mandatory);
        EXPECT_TRUE(message.startsWith(QStringLiteral("A data da última alteração da sua password não pode ser lida.")))
            << message.toStdString();
    }
    // A user row that cannot be read.
    changedDaysAgo(1);
    EXPECT_FALSE(CheckPasswordExpiry(config, QStringLiteral("ninguem"), message, mandatory));
    // A policy that cannot be read, whatever the date.
    exec(config, QStringLiteral("DROP TABLE ConfProcessa"));
    mandatory = false;
    EXPECT_FALSE(CheckPasswordExpiry(config, QStringLiteral("ana"), message, mandatory));
    EXPECT_TRUE(mandatory);
    EXPECT_EQ(message, QStringLiteral("As regras de expiração das passwords não podem ser lidas.\n"
                                      "Altere a password para poder entrar na aplicação."));
}

TEST_P(PasswordRecordsTest, AUserRecordKeepsOneRowWithTheHashOfItsPassword)
{
    ASSERT_TRUE(SaveUserRecord(config, QStringLiteral(" rui "), QStringLiteral("Primeira1"), 0, 1, 1));
    ASSERT_TRUE(SaveUserRecord(config, QStringLiteral("rui"), QStringLiteral("Segunda22"), 1, 0, 0));
    EXPECT_EQ(config.scalar(QStringLiteral("SELECT COUNT(*) FROM UserManagement WHERE LoginName = 'rui'")).toInt(), 1);
    db::Recordset rs = config.query(QStringLiteral("SELECT * FROM UserManagement WHERE LoginName = 'rui'"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(QStringLiteral("AdminTasks")).toInt(), 1);
    EXPECT_EQ(rs.field(QStringLiteral("AllDatabases")).toInt(), 0);
    EXPECT_EQ(rs.field(QStringLiteral("ValidaInterno")).toInt(), 1);
    EXPECT_EQ(rs.field(QStringLiteral("AlteraPwd")).toInt(), 0);
    EXPECT_EQ(rs.field(QStringLiteral("LastDtAlteraPass")).toDate(), QDate::currentDate());
    const QVariant stored = rs.value(QStringLiteral("Password"));
    EXPECT_NE(stored.toString(), QStringLiteral("Segunda22"));
    EXPECT_EQ(VerifyStoredPassword(stored, QStringLiteral("Segunda22")), PasswordVerdict::Match);
    EXPECT_EQ(VerifyStoredPassword(stored, QStringLiteral("Primeira1")), PasswordVerdict::Mismatch);

    EXPECT_EQ(HasAdminTasks(&config, QStringLiteral("RUI")), std::optional<bool>(true));
    EXPECT_EQ(HasAdminTasks(&config, QStringLiteral("ninguem")), std::optional<bool>(false));
}

QUORVATH_INSTANTIATE_ENGINES(PasswordRecordsTest);

}  // namespace
