#include "common/db/connections.h"
#include "platform/db/connection_pool.h"
#include "platform/db/dialect.h"
#include "session/database/csql.h"
#include "session/session_fixture.h"

#include <QTreeWidget>
#include <QUuid>
#include <gtest/gtest.h>

using sessiontest::exec;

namespace {

TEST(CSqlRoleNames, ByIndexAndEmptyOutside)
{
    EXPECT_EQ(CSql::DatabaseRoleName(0), QStringLiteral("db_owner "));
    EXPECT_EQ(CSql::DatabaseRoleName(2), QStringLiteral("db_datareader"));
    EXPECT_EQ(CSql::DatabaseRoleName(8), QStringLiteral("db_denydatawriter"));
    EXPECT_EQ(CSql::ServerRoleName(0), QStringLiteral("sysadmin"));
    EXPECT_EQ(CSql::ServerRoleName(6), QStringLiteral("diskadmin"));
    for (int i : {-1, 7, 9, 100})
        EXPECT_TRUE(CSql::ServerRoleName(i).isEmpty()) << i;
    EXPECT_TRUE(CSql::DatabaseRoleName(9).isEmpty());
    EXPECT_TRUE(CSql::DatabaseRoleName(-1).isEmpty());
}

class CSqlLoginsTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(config, QStringLiteral("INSERT INTO Empresas (Codigo, Descricao) VALUES ('0001', 'Demo')"));
    }

    void TearDown() override
    {
        for (const QString& role : m_roles) {
            config.execute(QStringLiteral("DROP OWNED BY ") + role);
            config.execute(QStringLiteral("DROP ROLE ") + role);
        }
        SessionDbTest::TearDown();
    }

    // A login of the server's, removed again after the case.
    QString makeRole()
    {
        const QString role = QStringLiteral("qvt_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        exec(config, QStringLiteral("CREATE ROLE ") + role + QStringLiteral(" LOGIN"));
        m_roles << role;
        return role;
    }

    bool postgres() const { return GetParam() == db::Engine::PostgreSQL; }

private:
    QStringList m_roles;
};

TEST_P(CSqlLoginsTest, DatabasesAreFoundInAnyCaseAndAnUnreachableServerIsUnknown)
{
    bool unknown = true;
    EXPECT_TRUE(gCSql().CheckDatabase(QStringLiteral("TOVRANA0001"), unknown));
    EXPECT_TRUE(gCSql().CheckDatabase(QStringLiteral("tovranaconfig"), unknown));
    EXPECT_FALSE(gCSql().CheckDatabase(QStringLiteral("Tovrana0002"), unknown));
    EXPECT_FALSE(unknown);

    gSession().ServerName = postgres() ? QStringLiteral("postgresql://127.0.0.1:1/nada")
                                       : QStringLiteral("/nao/existe/pasta");
    EXPECT_FALSE(gCSql().CheckDatabase(QStringLiteral("Tovrana0001"), unknown));
    EXPECT_TRUE(unknown);
    EXPECT_NE(gSession().LastErrNumber, 0);
    EXPECT_FALSE(gCSql().ValidarLoginSysAdmin());
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(CSqlLoginsTest, TheTestLoginAdministersTheServer)
{
    EXPECT_TRUE(gCSql().ValidarLoginSysAdmin());
    EXPECT_TRUE(gCSql().SQL_CheckLoginSysAdmin(config));
    QString account = QStringLiteral("x");
    EXPECT_EQ(gCSql().SQL_GetLoginName(config, account), server().login());
    EXPECT_EQ(account, server().login());
    EXPECT_TRUE(gCSql().ValidateLogin(server().login(), QString(), QStringLiteral("Tovrana0001"), true));
    EXPECT_FALSE(gCSql().ValidateLogin(server().login(), QString(), QStringLiteral("Tovrana0404"), true));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(CSqlLoginsTest, OneOrTwoSessionsAreNotLoggedOn)
{
    QString info = QStringLiteral("kept");
    EXPECT_FALSE(gCSql().isLoggedOn(QStringLiteral("ninguem_") + QUuid::createUuid().toString(QUuid::Id128).left(8), info));
    EXPECT_TRUE(info.isEmpty());
    if (!postgres())
        return;
    // The fixture holds two sessions; a third makes the login logged on.
    info = QStringLiteral("kept");
    db::Connection third;
    ASSERT_TRUE(server().open(third, QStringLiteral("Tovrana0001")));
    EXPECT_TRUE(gCSql().isLoggedOn(server().login(), info));
    EXPECT_EQ(info, QStringLiteral("kept"));
}

TEST_P(CSqlLoginsTest, AccessIsGivenCheckedAndTakenPerDatabase)
{
    if (!postgres()) {
        EXPECT_FALSE(gCSql().GrantAcess(QStringLiteral("Tovrana0001"), QStringLiteral("ana")));
        EXPECT_FALSE(gCSql().CheckUserInDB(QStringLiteral("Tovrana0001"), QStringLiteral("ana")));
        EXPECT_FALSE(gCSql().RevokeAccess(QStringLiteral("Tovrana0001"), QStringLiteral("ana")));
        return;
    }
    const QString role = makeRole();
    EXPECT_FALSE(gCSql().CheckUserInDB(QStringLiteral("Tovrana0001"), role));
    ASSERT_TRUE(gCSql().GrantAcess(QStringLiteral("Tovrana0001"), role.toUpper()));
    EXPECT_TRUE(gCSql().CheckUserInDB(QStringLiteral("TOVRANA0001"), role));
    EXPECT_TRUE(config.scalar(QStringLiteral("SELECT has_table_privilege(?, 'tovrana0001.empregados', 'INSERT')"), {role}).toBool());
    // No table of the user's own can shadow a configuration table.
    EXPECT_TRUE(config.scalar(QStringLiteral("SELECT has_schema_privilege(?, 'tovrana0001', 'USAGE')"), {role}).toBool());
    EXPECT_FALSE(config.scalar(QStringLiteral("SELECT has_schema_privilege(?, 'tovrana0001', 'CREATE')"), {role}).toBool());

    ASSERT_TRUE(gCSql().RevokeAccess(QStringLiteral("Tovrana0001"), role));
    EXPECT_FALSE(gCSql().CheckUserInDB(QStringLiteral("Tovrana0001"), role));
    EXPECT_FALSE(config.scalar(QStringLiteral("SELECT has_table_privilege(?, 'tovrana0001.empregados', 'SELECT')"), {role}).toBool());

    ASSERT_TRUE(gCSql().GrantAcess(QStringLiteral("Tovrana0001"), role));
    ASSERT_TRUE(gCSql().DropUserFromDB(QStringLiteral("Tovrana0001"), role));
    EXPECT_FALSE(gCSql().CheckUserInDB(QStringLiteral("Tovrana0001"), role));

    // A login or database the server does not know is a failed step.
    EXPECT_FALSE(gCSql().GrantAcess(QStringLiteral("Tovrana0001"), QStringLiteral("nao_existe_x")));
    EXPECT_FALSE(gCSql().GrantAcess(QStringLiteral("Tovrana0002"), role));
    EXPECT_FALSE(gCSql().GrantAcess(QStringLiteral("Tovrana0001; DROP SCHEMA x"), role));
}

TEST_P(CSqlLoginsTest, ALoginLeavesEveryDatabaseAndHandsOverWhatItOwned)
{
    if (!postgres())
        return;
    const QString leaving = makeRole();
    const QString owner = makeRole();
    ASSERT_TRUE(gCSql().GrantAcess(QStringLiteral("Tovrana0001"), leaving));
    ASSERT_TRUE(gCSql().GrantAcess(QStringLiteral("TovranaConfig"), leaving));
    // The configuration database belongs to the leaving login.
    ASSERT_TRUE(gCSql().ChangeDatabaseOwner(config, QStringLiteral("TovranaConfig"), owner, leaving));
    EXPECT_EQ(config.dialect().databaseOwner(config, QStringLiteral("TovranaConfig")), leaving);

    QStringList visited;
    EXPECT_TRUE(gCSql().DeleteUserFromAllDatabases(leaving, [&](const QString& name) { visited << name.toLower(); }));
    EXPECT_EQ(visited, (QStringList{QStringLiteral("tovrana0001"), QStringLiteral("tovranaconfig")}));
    EXPECT_FALSE(gCSql().CheckUserInDB(QStringLiteral("Tovrana0001"), leaving));
    EXPECT_FALSE(gCSql().CheckUserInDB(QStringLiteral("TovranaConfig"), leaving));
    EXPECT_EQ(config.dialect().databaseOwner(config, QStringLiteral("TovranaConfig")), server().login());
    EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.messages().join(QLatin1Char('|')).toStdString();
}

TEST_P(CSqlLoginsTest, OwnershipChangesOnlyWhenItMeansSomething)
{
    // The same login on both sides changes nothing and sends nothing.
    EXPECT_FALSE(gCSql().ChangeDatabaseOwner(config, QStringLiteral("TovranaConfig"), QStringLiteral("SA "), QStringLiteral("sa")));
    EXPECT_TRUE(prompt.shown.isEmpty());
    if (!postgres()) {
        EXPECT_FALSE(gCSql().ChangeDatabaseOwner(config, QStringLiteral("TovranaConfig"), QStringLiteral("a"), QStringLiteral("b")));
        EXPECT_EQ(prompt.messages().size(), 1);
        return;
    }
    // The owner already owns it.
    EXPECT_FALSE(gCSql().ChangeDatabaseOwner(config, QStringLiteral("TovranaConfig"), QStringLiteral("x"), server().login()));
    // The original server's own databases keep their owner.
    EXPECT_TRUE(gCSql().ChangeDatabaseOwner(config, QStringLiteral("msdb"), QStringLiteral("x"), makeRole()));
    EXPECT_EQ(config.dialect().databaseOwner(config, QStringLiteral("TovranaConfig")), server().login());
    // An unknown login is refused with its error.
    EXPECT_FALSE(gCSql().ChangeDatabaseOwner(config, QStringLiteral("TovranaConfig"), QStringLiteral("x"), QStringLiteral("nao_existe_y")));
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages().first().contains(QStringLiteral(" - ")));
}

TEST_P(CSqlLoginsTest, PasswordChanges)
{
    if (!postgres()) {
        EXPECT_FALSE(gCSql().ChangePassword(QStringLiteral("ana"), QString(), QStringLiteral("nova"), true));
        EXPECT_EQ(prompt.messages().size(), 1);
        return;
    }
    const QString role = makeRole();
    // Sessions of this database would keep a clear password as md5: what is
    // stored shows that only a verifier made by the client was sent.
    exec(config, QStringLiteral("ALTER DATABASE %1 SET password_encryption = 'md5'").arg(server().spec().database));
    {
        db::Connection kept;
        ASSERT_TRUE(OpenConfigConnection(kept));
    }
    ASSERT_GT(db::idleConnectionCount(), 0);
    // A blank old password sets the login's password outright.
    ASSERT_TRUE(gCSql().ChangePassword(role, QStringLiteral("   "), QStringLiteral("nova';-- x"), false))
        << prompt.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(db::idleConnectionCount(), 0) << "no connection of the old password is handed out again";
    const QString stored = config.scalar(QStringLiteral("SELECT rolpassword FROM pg_authid WHERE rolname = ?"), {role}).toString();
    EXPECT_TRUE(stored.startsWith(QStringLiteral("SCRAM-SHA-256$"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("nova")));
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_FALSE(gCSql().ChangePassword(QStringLiteral("nao_existe_z"), QString(), QStringLiteral("x"), true));
    EXPECT_EQ(prompt.messages().size(), 1);
}

TEST_P(CSqlLoginsTest, UsersAreListedInLowerCase)
{
    exec(config, QStringLiteral("INSERT INTO UserManagement (LoginName, AllDatabases) VALUES (' Ana ', 1), ('RUI', 0)"));
    QTreeWidget list;
    list.setProperty("CheckBoxes", true);
    ASSERT_TRUE(gCSql().LoadUsersToListView(&list));
    EXPECT_TRUE(list.isHeaderHidden());
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("ana"));
    EXPECT_EQ(list.topLevelItem(0)->text(1), QStringLiteral("1"));
    EXPECT_EQ(list.topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(list.topLevelItem(1)->text(0), QStringLiteral("rui"));
    EXPECT_EQ(list.topLevelItem(1)->checkState(0), Qt::Unchecked);
}

TEST_P(CSqlLoginsTest, StatementsRunOnlyOnSuiteDatabases)
{
    EXPECT_TRUE(gCSql().ExecutaSQL(QStringLiteral("Tovrana0001"), QStringLiteral("INSERT INTO Quadros (Codigo) VALUES ('Q1')")));
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT count(*) FROM Quadros")).toInt(), 1);
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_FALSE(gCSql().ExecutaSQL(QStringLiteral("Tovrana0001"), QStringLiteral("INSERT INTO Nada VALUES (1)")));
    EXPECT_FALSE(gCSql().ExecutaSQL(QStringLiteral("Tovrana0003"), QStringLiteral("SELECT 1")));
    EXPECT_EQ(prompt.messages().size(), 2);
}

QUORVATH_INSTANTIATE_ENGINES(CSqlLoginsTest);

}  // namespace
