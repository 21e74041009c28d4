#include "platform/db/dialect.h"
#include "session/database/csql.h"
#include "session/session_fixture.h"

#include <QFileInfo>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

using sessiontest::exec;

namespace {

class CSqlAdminTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(config, QStringLiteral("INSERT INTO Empresas (Codigo, Descricao, AcessoPrincipal) VALUES ('0001', 'Demo', 1)"));
        exec(config, QStringLiteral("INSERT INTO Empresas (Codigo, Descricao, AcessoPrincipal) VALUES ('0002', 'Outra', 1)"));
    }

    bool databaseExists(const QString& name) { return config.dialect().databaseExists(config, name); }

    QStringList companies()
    {
        QStringList out;
        db::Recordset rs = config.query(QStringLiteral("SELECT Codigo, AcessoPrincipal, Utilizador FROM Empresas ORDER BY Codigo"));
        for (; rs.ok() && !rs.eof(); rs.moveNext())
            out << rs.field(0).toString() + QLatin1Char(':') + rs.field(1).toString() + QLatin1Char(':') + rs.field(2).toString();
        return out;
    }
};

TEST_P(CSqlAdminTest, CreateAndDeleteACompanyDatabase)
{
    const QString script = QStringLiteral("CREATE TABLE Extra (NumRegisto {IDENTITY}, Nome {TEXT});\r\nGO\r\n"
                                          "INSERT INTO Extra (Nome) VALUES ('GO; não é um separador');\r\ngo\r\n");
    ASSERT_TRUE(gCSql().CreateDatabase(QStringLiteral("Tovrana9999"), script, QStringLiteral("9999"),
                                       QStringLiteral("Teste"), 1, 0))
        << prompt.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(databaseExists(QStringLiteral("Tovrana9999")));
    // Only the new company keeps the principal rights.
    EXPECT_EQ(companies(), (QStringList{QStringLiteral("0001:0:"), QStringLiteral("0002:0:"), QStringLiteral("9999:1:ana")}));
    db::Connection c;
    ASSERT_TRUE(server().open(c, QStringLiteral("Tovrana9999")));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Nome FROM Extra")).toString(), QStringLiteral("GO; não é um separador"));
    EXPECT_TRUE(c.dialect().tableExists(c, QStringLiteral("Empregados")));
    c.close();

    ASSERT_TRUE(gCSql().DeleteDatabase(QStringLiteral("Tovrana9999"), QStringLiteral("9999")));
    EXPECT_FALSE(databaseExists(QStringLiteral("Tovrana9999")));
    EXPECT_EQ(companies().size(), 2);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(CSqlAdminTest, OtherPrincipalValuesLeaveTheOthersAlone)
{
    ASSERT_TRUE(gCSql().CreateDatabase(QStringLiteral("Tovrana0003"), QString(), QStringLiteral("0003"), QStringLiteral("T"), -1, 0));
    EXPECT_EQ(companies(), (QStringList{QStringLiteral("0001:1:"), QStringLiteral("0002:1:"), QStringLiteral("0003:-1:ana")}));
}

TEST_P(CSqlAdminTest, WithoutACodeNoCompanyIsRegistered)
{
    ASSERT_TRUE(gCSql().CreateDatabase(QStringLiteral("Tovrana0004"), QString(), QString(), QString(), 1, 0));
    EXPECT_TRUE(databaseExists(QStringLiteral("Tovrana0004")));
    EXPECT_EQ(companies().size(), 2);
}

TEST_P(CSqlAdminTest, ACreationThatFailsLeavesNothingBehindButNeverDropsWhatExisted)
{
    // A script the server refuses: the new database goes away again.
    EXPECT_FALSE(gCSql().CreateDatabase(QStringLiteral("Tovrana0005"), QStringLiteral("CREATE TABLE Bad (;"),
                                        QStringLiteral("0005"), QStringLiteral("X"), 1, 0));
    EXPECT_FALSE(databaseExists(QStringLiteral("Tovrana0005")));
    EXPECT_EQ(companies().size(), 2);
    EXPECT_EQ(prompt.messages().size(), 1);

    // A database that exists already is not touched.
    exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, Nome) VALUES ('1', 'Ana')"));
    prompt.shown.clear();
    EXPECT_FALSE(gCSql().CreateDatabase(QStringLiteral("Tovrana0001"), QString(), QString(), QString(), 0, 0));
    EXPECT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT Nome FROM Empregados")).toString(), QStringLiteral("Ana"));

    // A registered code, a name that is not the code's, or no company name at all.
    prompt.shown.clear();
    EXPECT_FALSE(gCSql().CreateDatabase(QStringLiteral("Tovrana0002"), QString(), QStringLiteral("0002"), QString(), 0, 0));
    EXPECT_FALSE(gCSql().CreateDatabase(QStringLiteral("Tovrana0006"), QString(), QStringLiteral("0007"), QString(), 0, 0));
    EXPECT_FALSE(gCSql().CreateDatabase(QStringLiteral("Outra; DROP"), QString(), QString(), QString(), 0, 0));
    EXPECT_FALSE(gCSql().CreateDatabase(QStringLiteral("TovranaConfig"), QString(), QString(), QString(), 0, 0));
    EXPECT_EQ(prompt.messages().size(), 4);
    // Grants and rights hold a four-character code.
    prompt.shown.clear();
    EXPECT_FALSE(gCSql().CreateDatabase(QStringLiteral("Tovrana12345"), QString(), QStringLiteral("12345"), QString(), 0, 0));
    EXPECT_FALSE(gCSql().CreateDatabase(QStringLiteral("Tovrana123"), QString(), QString(), QString(), 0, 0));
    ASSERT_EQ(prompt.messages().size(), 2);
    EXPECT_TRUE(prompt.messages()[0].endsWith(QStringLiteral("\nO código da empresa tem de ter 4 caracteres: 12345")));
    EXPECT_TRUE(prompt.messages()[1].endsWith(QStringLiteral("\nO código da empresa tem de ter 4 caracteres: 123")));
    EXPECT_FALSE(databaseExists(QStringLiteral("Tovrana12345")));
    EXPECT_FALSE(databaseExists(QStringLiteral("Tovrana0006")));
}

TEST_P(CSqlAdminTest, DeletingAMissingOrForeignDatabaseChangesNothing)
{
    EXPECT_FALSE(gCSql().DeleteDatabase(QStringLiteral("Tovrana0002"), QStringLiteral("0002")));
    EXPECT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(companies().size(), 2);

    prompt.shown.clear();
    EXPECT_FALSE(gCSql().DeleteDatabase(QStringLiteral("Tovrana0001"), QStringLiteral("0002")));
    EXPECT_FALSE(gCSql().DeleteDatabase(QStringLiteral("TovranaConfig"), QString()));
    EXPECT_EQ(prompt.messages().size(), 2);
    EXPECT_TRUE(databaseExists(QStringLiteral("Tovrana0001")));
    EXPECT_TRUE(databaseExists(QStringLiteral("TovranaConfig")));
}

TEST_P(CSqlAdminTest, ABackupRestoresTheSameRows)
{
    exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, Nome) VALUES ('1', 'Ana'), ('2', 'Rui')"));
    company.close();
    const SessionValues& s = gSession();
    gCSql().BackUpDatabase(s.ServerName, QStringLiteral("Tovrana0001"), s.SQLLogin, s.SQLPassword);
    ASSERT_TRUE(prompt.shown.isEmpty()) << prompt.messages().join(QLatin1Char('|')).toStdString();
    const QString folder = CSql::BackupFolder(server().spec(), QStringLiteral("Tovrana0001"));
    ASSERT_TRUE(QFileInfo::exists(folder + QStringLiteral("BackTovrana0001.dat")));

    {
        db::Connection c;
        ASSERT_TRUE(server().open(c, QStringLiteral("Tovrana0001")));
        exec(c, QStringLiteral("DELETE FROM Empregados WHERE Codigo = '1'"));
        exec(c, QStringLiteral("UPDATE Empregados SET Nome = 'Mudado'"));
        exec(c, QStringLiteral("INSERT INTO Empregados (Codigo, Nome) VALUES ('3', 'Eva')"));
    }
    // A second backup replaces the first; restoring it gives back its rows.
    gCSql().RestoreSQLDatabase(s.ServerName, QStringLiteral("Tovrana0001"), s.SQLLogin, s.SQLPassword, folder);
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Os Dados Foram Repostos!")});

    db::Connection c;
    ASSERT_TRUE(server().open(c, QStringLiteral("Tovrana0001")));
    QStringList rows;
    db::Recordset rs = c.query(QStringLiteral("SELECT Codigo, Nome FROM Empregados ORDER BY Codigo"));
    for (; rs.ok() && !rs.eof(); rs.moveNext())
        rows << rs.field(0).toString() + QLatin1Char('=') + rs.field(1).toString();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1=Ana"), QStringLiteral("2=Rui")}));
}

TEST_P(CSqlAdminTest, ARestoreFromAMissingOrWrongFileKeepsTheData)
{
    exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, Nome) VALUES ('1', 'Ana')"));
    company.close();
    const SessionValues& s = gSession();
    // A copy of the configuration database is no copy of the company's.
    gCSql().BackUpDatabase(s.ServerName, QStringLiteral("TovranaConfig"), s.SQLLogin, s.SQLPassword);
    const QString folder = CSql::BackupFolder(server().spec(), QStringLiteral("TovranaConfig"));
    ASSERT_TRUE(QFile::copy(folder + QStringLiteral("BackTovranaConfig.dat"), folder + QStringLiteral("BackTovrana0001.dat")));
    prompt.shown.clear();
    gCSql().RestoreSQLDatabase(s.ServerName, QStringLiteral("Tovrana0001"), s.SQLLogin, s.SQLPassword,
                               folder + QStringLiteral("nada/"));
    if (GetParam() == db::Engine::PostgreSQL)
        gCSql().RestoreSQLDatabase(s.ServerName, QStringLiteral("Tovrana0001"), s.SQLLogin, s.SQLPassword, folder);
    for (const QString& m : prompt.messages())
        EXPECT_NE(m, QStringLiteral("Os Dados Foram Repostos!"));
    db::Connection c;
    ASSERT_TRUE(server().open(c, QStringLiteral("Tovrana0001")));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Nome FROM Empregados")).toString(), QStringLiteral("Ana"));
}

TEST_P(CSqlAdminTest, MaintenanceVisitsEveryTableInOrder)
{
    QStringList seen;
    QList<int> bar;
    SelEmpresasFeedback::current().progress = [&](int value, int, int maximum, bool visible) {
        if (visible)
            bar << value;
        else
            bar << -maximum;
    };
    gCSql().VerificaBaseDadosTableName = [&](QString& name) { seen << name.toLower(); };
    gCSql().VerificaBaseDados(QStringLiteral("Tovrana0001"));
    gCSql().VerificaBaseDadosTableName = nullptr;
    SelEmpresasFeedback::current() = SelEmpresasFeedback();
    EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(seen.contains(QStringLiteral("empregados")));
    EXPECT_EQ(seen, [&] { QStringList sorted = seen; sorted.sort(); return sorted; }());
    ASSERT_EQ(bar.size(), seen.size() + 1);
    EXPECT_EQ(bar.first(), 1);
    EXPECT_EQ(bar.at(seen.size() - 1), seen.size());
    EXPECT_EQ(bar.last(), 0);
}

TEST_P(CSqlAdminTest, NothingToKillReportsEachStep)
{
    QStringList shown;
    SelEmpresasFeedback::current().message = [&](const QString& text, bool visible) {
        if (visible)
            shown << text;
    };
    gCSql().KillAllProcessesInCurrentMachine(QStringLiteral("Tovrana0002"));  // registered but missing
    EXPECT_TRUE(shown.isEmpty());
    gCSql().KillAllProcessesInCurrentMachine(QStringLiteral("Tovrana0001"));
    gCSql().SetInfoInSelEmpresas(QStringLiteral("   "));
    SelEmpresasFeedback::current() = SelEmpresasFeedback();
    QStringList expected{QStringLiteral("Kill Proc - Open Processes"), QStringLiteral("Kill Proc - Open Success")};
    if (GetParam() == db::Engine::PostgreSQL) {
        // This test's own connection to the company counts as one of the workstation's.
        expected << QStringLiteral("Kill Proc - Procs To Kill");
        ASSERT_GE(shown.size(), 5);
        EXPECT_TRUE(shown.at(3).startsWith(QStringLiteral("Kill Proc - Load Proc ID= ")));
        EXPECT_TRUE(shown.last().startsWith(QStringLiteral("Kill Proc - Killing Proc: ")));
        EXPECT_FALSE(company.execute(QStringLiteral("SELECT 1")));
    } else {
        expected << QStringLiteral("Kill Proc - Kill Procs");
        EXPECT_EQ(shown, expected);
    }
    EXPECT_EQ(shown.mid(0, 3), expected);
}

TEST_P(CSqlAdminTest, SingleUserModeRefusesWhileOthersUseTheDatabase)
{
    db::Connection mine;
    ASSERT_TRUE(server().open(mine, QStringLiteral("Tovrana0001")));
    qint32 code = 0;
    QString description;
    // The fixture's own company connection is another user of the database.
    if (GetParam() == db::Engine::SQLite)
        exec(company, QStringLiteral("BEGIN IMMEDIATE"));
    EXPECT_FALSE(gCSql().TrySingleUserMode(mine, QStringLiteral("Tovrana0001"), code, description));
    EXPECT_NE(code, 0);
    EXPECT_FALSE(description.isEmpty());
    if (GetParam() == db::Engine::SQLite)
        exec(company, QStringLiteral("ROLLBACK"));
    company.close();

    // A closed PostgreSQL session leaves the server's activity list a moment
    // after the client lets go of it.
    bool single = false;
    for (QElapsedTimer t; !single && (!t.isValid() || t.elapsed() < 10000); QThread::msleep(50)) {
        if (!t.isValid())
            t.start();
        single = gCSql().TrySingleUserMode(mine, QStringLiteral("Tovrana0001"), code, description);
    }
    EXPECT_TRUE(single) << description.toStdString();
    ASSERT_TRUE(gCSql().SetSingleUserMode(mine, QStringLiteral("Tovrana0001"), true, code, description))
        << description.toStdString();
    if (GetParam() == db::Engine::SQLite) {
        // Nobody else gets in while the mode holds, and everybody may again after.
        db::OpenOptions quick;
        quick.openTimeoutSeconds = 1;
        db::Connection other;
        const bool opened = other.open(server().spec(), QStringLiteral("Tovrana0001"), server().login(), QString(), quick);
        EXPECT_FALSE(opened && other.execute(QStringLiteral("INSERT INTO Quadros (Codigo) VALUES ('Q')")));
        other.close();
        // The configuration database stays free meanwhile.
        exec(config, QStringLiteral("INSERT INTO Empresas (Codigo) VALUES ('0009')"));
    }
    EXPECT_TRUE(gCSql().SetSingleUserMode(mine, QStringLiteral("Tovrana0001"), false, code, description));
    db::Connection after;
    ASSERT_TRUE(server().open(after, QStringLiteral("Tovrana0001")));
    EXPECT_TRUE(after.execute(QStringLiteral("INSERT INTO Quadros (Codigo) VALUES ('Q')"))) << after.lastError().text().toStdString();
}

QUORVATH_INSTANTIATE_ENGINES(CSqlAdminTest);

}  // namespace
