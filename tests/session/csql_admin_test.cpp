#include "platform/db/backup.h"
#include "platform/db/connection_pool.h"
#include "platform/db/dialect.h"
#include "session/database/csql.h"
#include "session/session_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>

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

    QStringList employees()
    {
        db::Connection c;
        if (!server().open(c, QStringLiteral("Tovrana0001")))
            return {QStringLiteral("cannot open")};
        QStringList rows;
        db::Recordset rs = c.query(QStringLiteral("SELECT Codigo, Nome FROM Empregados ORDER BY Codigo"));
        for (; rs.ok() && !rs.eof(); rs.moveNext())
            rows << rs.field(0).toString() + QLatin1Char('=') + rs.field(1).toString();
        return rows;
    }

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

    EXPECT_EQ(employees(), (QStringList{QStringLiteral("1=Ana"), QStringLiteral("2=Rui")}));
    // Nothing of the replaced contents is left behind, and the copy is private.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(folder + QStringLiteral("BackTovrana0001.dat")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    if (GetParam() == db::Engine::SQLite) {
        const QString file = db::Connection::sqliteFile(server().spec(), QStringLiteral("Tovrana0001"));
        const QStringList left = QDir(server().spec().folder).entryList({QStringLiteral("tovrana0001.db*")}, QDir::Files);
        EXPECT_EQ(left.filter(QStringLiteral(".prev")).size() + left.filter(QStringLiteral(".restore-")).size(), 0)
            << left.join(u' ').toStdString();
        // A restore stopped between its renames: the file set aside takes its name back on open.
        ASSERT_TRUE(QFile::rename(file, file + QStringLiteral(".prev")));
        EXPECT_EQ(employees(), (QStringList{QStringLiteral("1=Ana"), QStringLiteral("2=Rui")}));
    }
}

TEST_P(CSqlAdminTest, ARestoreWhileAnotherConnectionIsOpen)
{
    exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, Nome) VALUES ('1', 'Ana')"));
    const SessionValues& s = gSession();
    gCSql().BackUpDatabase(s.ServerName, QStringLiteral("Tovrana0001"), s.SQLLogin, s.SQLPassword);
    exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, Nome) VALUES ('2', 'Rui')"));
    ASSERT_TRUE(prompt.shown.isEmpty()) << prompt.messages().join(QLatin1Char('|')).toStdString();

    gCSql().RestoreSQLDatabase(s.ServerName, QStringLiteral("Tovrana0001"), s.SQLLogin, s.SQLPassword,
                               CSql::BackupFolder(server().spec(), QStringLiteral("Tovrana0001")));
    ASSERT_EQ(prompt.messages().size(), 1);
    if (GetParam() == db::Engine::SQLite) {
        // The file would be replaced under the open connection, whose later
        // writes would report success and be lost: refused, nothing changed.
        EXPECT_TRUE(prompt.messages().first().contains(QStringLiteral("está a ser usada por outras ligações")))
            << prompt.messages().first().toStdString();
        EXPECT_TRUE(exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, Nome) VALUES ('3', 'Eva')")));
        company.close();
        EXPECT_EQ(employees(), (QStringList{QStringLiteral("1=Ana"), QStringLiteral("2=Rui"), QStringLiteral("3=Eva")}));
    } else {
        // The schemas swap in one transaction; the open connection reads the restored rows.
        EXPECT_EQ(prompt.messages().first(), QStringLiteral("Os Dados Foram Repostos!"));
        EXPECT_EQ(company.scalar(QStringLiteral("SELECT COUNT(*) FROM Empregados")).toInt(), 1);
        EXPECT_EQ(employees(), QStringList{QStringLiteral("1=Ana")});
    }
}

TEST_P(CSqlAdminTest, IdleConnectionsKeptForReuseDoNotStandInTheWay)
{
    exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, Nome) VALUES ('1', 'Ana')"));
    company.close();
    const SessionValues& s = gSession();
    gCSql().BackUpDatabase(s.ServerName, QStringLiteral("Tovrana0001"), s.SQLLogin, s.SQLPassword);
    {
        db::Connection pooled;
        db::OpenOptions o;
        o.pooled = true;
        ASSERT_TRUE(pooled.open(server().spec(), QStringLiteral("Tovrana0001"), server().login(), QString(), o));
        exec(pooled, QStringLiteral("INSERT INTO Empregados (Codigo, Nome) VALUES ('2', 'Rui')"));
    }
    ASSERT_EQ(db::idleConnectionCount(QStringLiteral("Tovrana0001")), 1);
    gCSql().RestoreSQLDatabase(s.ServerName, QStringLiteral("Tovrana0001"), s.SQLLogin, s.SQLPassword,
                               CSql::BackupFolder(server().spec(), QStringLiteral("Tovrana0001")));
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Os Dados Foram Repostos!")});
    EXPECT_EQ(db::idleConnectionCount(QStringLiteral("Tovrana0001")), 0);
    // The next connection taken for reuse reads the restored rows.
    db::Connection next;
    db::OpenOptions o;
    o.pooled = true;
    ASSERT_TRUE(next.open(server().spec(), QStringLiteral("Tovrana0001"), server().login(), QString(), o));
    EXPECT_EQ(next.scalar(QStringLiteral("SELECT COUNT(*) FROM Empregados")).toInt(), 1);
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
    gCSql().RestoreSQLDatabase(s.ServerName, QStringLiteral("Tovrana0001"), s.SQLLogin, s.SQLPassword, folder);
    ASSERT_EQ(prompt.messages().size(), 2);
    for (const QString& m : prompt.messages())
        EXPECT_NE(m, QStringLiteral("Os Dados Foram Repostos!"));
    EXPECT_EQ(employees(), QStringList{QStringLiteral("1=Ana")});

}

// A pg_restore that passes its listing on and dies half-way through the
// restore itself. Before it dies it writes down what another session reads
// of the company at that moment: what a killed program would leave behind.
class DyingRestoreClient {
public:
    DyingRestoreClient(const db::ServerSpec& server, const QString& login)
    {
        const QString real = db::postgresClientFolder();
        m_ok = m_dir.isValid() && !real.isEmpty();
        for (const char* name : {"pg_dump", "psql"})
            m_ok = m_ok && QFile::link(QDir(real).filePath(QLatin1String(name)), m_dir.filePath(QLatin1String(name)));
        QFile script(m_dir.filePath(QStringLiteral("pg_restore")));
        m_ok = m_ok && script.open(QIODevice::WriteOnly)
               && script.write(QStringLiteral("#!/bin/sh\n"
                                              "for a in \"$@\"; do [ \"$a\" = --list ] && exec '%1' \"$@\"; done\n"
                                              "'%1' \"$@\" | head -c 4000\n"
                                              "PGOPTIONS='-c lock_timeout=5000' '%2' --no-psqlrc --tuples-only --no-align "
                                              "--host '%3' --port %4 --dbname '%5' --username '%7' "
                                              "--command 'SELECT COUNT(*) FROM tovrana0001.empregados' > '%6' 2>&1\n"
                                              "kill -9 $$\n")
                                   .arg(QDir(real).filePath(QStringLiteral("pg_restore")),
                                        QDir(real).filePath(QStringLiteral("psql")), server.host,
                                        QString::number(server.port), server.database, probeFile(), login)
                                   .toUtf8())
                      > 0;
        script.close();
        m_ok = m_ok && script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_path);
    }
    ~DyingRestoreClient() { qputenv("PATH", m_path); }
    bool ok() const { return m_ok; }
    QString probeFile() const { return m_dir.filePath(QStringLiteral("probe.txt")); }
    QString probe() const
    {
        QFile f(probeFile());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
    bool m_ok = false;
};

TEST_P(CSqlAdminTest, APostgresRestoreCutShortLeavesTheCompanyAsItWas)
{
    if (GetParam() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "schemas are PostgreSQL's";
    for (int i = 1; i <= 300; ++i)
        exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, Nome) VALUES (?, 'Nome bastante comprido para encher')"),
             {QString::number(i)});
    const SessionValues& s = gSession();
    gCSql().BackUpDatabase(s.ServerName, QStringLiteral("Tovrana0001"), s.SQLLogin, s.SQLPassword);
    exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, Nome) VALUES ('X', 'Depois da cópia')"));
    ASSERT_TRUE(prompt.shown.isEmpty()) << prompt.messages().join(QLatin1Char('|')).toStdString();
    {
        DyingRestoreClient dying(server().spec(), server().login());
        ASSERT_TRUE(dying.ok());
        gCSql().RestoreSQLDatabase(s.ServerName, QStringLiteral("Tovrana0001"), s.SQLLogin, s.SQLPassword,
                                   CSql::BackupFolder(server().spec(), QStringLiteral("Tovrana0001")));
        // Half-way, the company was still there for everybody else.
        EXPECT_EQ(dying.probe().toStdString(), "301");
    }
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_NE(prompt.messages().first(), QStringLiteral("Os Dados Foram Repostos!"));
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT COUNT(*) FROM Empregados")).toInt(), 301);
    EXPECT_EQ(config.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_namespace WHERE nspname LIKE 'tovrana0001%'")).toInt(), 1);

    // A schema that an earlier version set aside and never put back takes its name again on open.
    company.close();
    exec(config, QStringLiteral("ALTER SCHEMA tovrana0001 RENAME TO tovrana0001_prev_0123456789ab"));
    EXPECT_EQ(employees().size(), 301);
    EXPECT_EQ(config.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_namespace WHERE nspname LIKE 'tovrana0001%'")).toInt(), 1);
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
