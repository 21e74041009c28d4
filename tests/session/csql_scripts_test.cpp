#include "platform/db/dialect.h"
#include "session/database/csql.h"
#include "session/session_fixture.h"

#include <gtest/gtest.h>

using sessiontest::exec;

namespace {

TEST(ScriptBatches, OnlyLinesHoldingGoSeparate)
{
    struct Case {
        QString script;
        QStringList batches;
    };
    const Case cases[] = {
        {QStringLiteral("SELECT 1\r\nGO\r\nSELECT 2\r\n"), {QStringLiteral("SELECT 1"), QStringLiteral("SELECT 2")}},
        {QStringLiteral("SELECT 1\r\n  go  \r\nSELECT 2"), {QStringLiteral("SELECT 1"), QStringLiteral("SELECT 2")}},
        {QStringLiteral("SELECT 1\nGO\nGO\nSELECT 2\nGO"), {QStringLiteral("SELECT 1"), QStringLiteral("SELECT 2")}},
        // "GO" inside words and lines stays where it is.
        {QStringLiteral("UPDATE CATEGO SET A = 'GO'\r\nSELECT ALGO GO\r\n"),
         {QStringLiteral("UPDATE CATEGO SET A = 'GO'\nSELECT ALGO GO")}},
        {QStringLiteral("  \r\n"), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitScriptBatches(c.script), c.batches) << c.script.toStdString();
}

TEST(ScriptBatches, StatementsSplitOutsideTextsCommentsAndBodies)
{
    EXPECT_EQ(SplitScriptStatements(QStringLiteral("INSERT INTO T VALUES ('a;b'); -- x; y\nSELECT \"c;d\" /* e; */ FROM T;")),
              (QStringList{QStringLiteral("INSERT INTO T VALUES ('a;b')"), QStringLiteral("SELECT \"c;d\"  FROM T")}));
    EXPECT_EQ(SplitScriptStatements(QStringLiteral("CREATE FUNCTION f() RETURNS int AS $$ SELECT 1; $$ LANGUAGE sql; SELECT 2")),
              (QStringList{QStringLiteral("CREATE FUNCTION f() RETURNS int AS $$ SELECT 1; $$ LANGUAGE sql"), QStringLiteral("SELECT 2")}));
    EXPECT_EQ(SplitScriptStatements(QStringLiteral("CREATE TRIGGER t AFTER INSERT ON a BEGIN UPDATE b SET x = 1; END; SELECT 3;")),
              (QStringList{QStringLiteral("CREATE TRIGGER t AFTER INSERT ON a BEGIN UPDATE b SET x = 1; END"), QStringLiteral("SELECT 3")}));
}

class CSqlScriptsTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(config, QStringLiteral("INSERT INTO Empresas (Codigo, Descricao) VALUES ('0001', 'Demo')"));
    }
};

TEST_P(CSqlScriptsTest, FieldListsLeaveOutWholeNamesOnly)
{
    db::Recordset rs = company.query(QStringLiteral("SELECT NumRegisto, Codigo, Morada FROM Empregados"));
    ASSERT_TRUE(rs.ok());
    CSql& sql = gCSql();
    // Names come back as the engine spells them (PostgreSQL: lower case).
    auto list = [&](const db::Recordset& r, const char* sep, const char* exclude) {
        return sql.CreateFieldList(r, QString::fromLatin1(sep), QString::fromLatin1(exclude)).toLower();
    };
    EXPECT_EQ(list(rs, ",", "NumRegisto Codigo"), QStringLiteral("morada"));
    EXPECT_EQ(list(rs, ",", ""), QStringLiteral("numregisto,codigo,morada"));
    EXPECT_EQ(list(rs, ", ", "numregisto"), QStringLiteral("codigo, morada"));
    // A field whose name only lies inside a listed one is kept.
    db::Recordset parts = company.query(QStringLiteral("SELECT Codigo AS Cod, Nome, Seccao AS Divisao FROM Empregados"));
    EXPECT_EQ(list(parts, ",", "NumRegisto Codigo Nome SubDivisao"), QStringLiteral("cod,divisao"));
    EXPECT_EQ(sql.CreateFieldList(rs, QStringLiteral(","), QStringLiteral("NumRegisto Codigo Morada")), QString());
}

TEST_P(CSqlScriptsTest, AScriptRunsWholeOrNotAtAll)
{
    CSql& sql = gCSql();
    ASSERT_TRUE(sql.RunScript(QStringLiteral("Tovrana0001"),
                              QStringLiteral("INSERT INTO Quadros (Codigo) VALUES ('A');\r\nGO\r\n"
                                             "INSERT INTO Quadros (Codigo) VALUES ('B'); INSERT INTO Quadros (Codigo) VALUES ('C')\r\n")));
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT count(*) FROM Quadros")).toInt(), 3);
    EXPECT_TRUE(prompt.shown.isEmpty());

    EXPECT_FALSE(sql.RunScript(QStringLiteral("Tovrana0001"),
                               QStringLiteral("INSERT INTO Quadros (Codigo) VALUES ('D')\r\nGO\r\nINSERT INTO Nada VALUES (1)\r\n")));
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT count(*) FROM Quadros")).toInt(), 3);
    EXPECT_EQ(prompt.messages().size(), 1);

    // Only the suite's databases take scripts.
    EXPECT_FALSE(sql.RunScript(QStringLiteral("Tovrana0002"), QStringLiteral("SELECT 1")));
    EXPECT_EQ(prompt.messages().size(), 2);
}

TEST_P(CSqlScriptsTest, ADuplicatedStructureTakesColumnsKeysAndDefaults)
{
    exec(company, company.dialect().expandDdl(
                      QStringLiteral("CREATE TABLE Origem (NumRegisto {IDENTITY}, Codigo {TEXT} NOT NULL, "
                                     "Valor {MONEY} DEFAULT 0, Quando {DATE}, Qtd {INT})")));
    exec(company, QStringLiteral("INSERT INTO Origem (Codigo, Valor, Quando, Qtd) VALUES ('A', 1.5, '2024-01-31', 3)"));
    const SessionValues& s = gSession();
    CSql& sql = gCSql();
    const QString temp = sql.DuplicateStructure(s.ServerName, s.SQLLogin, s.SQLPassword, QStringLiteral("Tovrana0001"),
                                                QStringLiteral("Origem"), QStringLiteral("#Origem"));
    ASSERT_FALSE(temp.isEmpty());
    EXPECT_TRUE(temp.startsWith(company.dialect().createTempTable())) << temp.toStdString();
    ASSERT_TRUE(company.execute(temp)) << temp.toStdString() << company.lastError().text().toStdString();
    const QString copy = company.dialect().tempTableName(QStringLiteral("Origem"));
    ASSERT_TRUE(company.execute(QStringLiteral("INSERT INTO %1 SELECT * FROM Origem").arg(copy)))
        << company.lastError().text().toStdString();
    // The key fills itself, the default applies, a missing code is refused.
    exec(company, QStringLiteral("INSERT INTO %1 (Codigo) VALUES ('B')").arg(copy));
    db::Recordset rs = company.query(QStringLiteral("SELECT NumRegisto, Codigo, Valor FROM %1 ORDER BY NumRegisto").arg(copy));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(1).toString(), QStringLiteral("A"));
    rs.moveNext();
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toInt(), 2);
    EXPECT_EQ(rs.field(2).toDouble(), 0.0);
    rs.close();
    EXPECT_FALSE(company.execute(QStringLiteral("INSERT INTO %1 (Valor) VALUES (1)").arg(copy)));

    const QString permanent = sql.DuplicateStructure(s.ServerName, s.SQLLogin, s.SQLPassword, QStringLiteral("Tovrana0001"),
                                                     QStringLiteral("Origem"), QStringLiteral("Copia"));
    ASSERT_TRUE(company.execute(permanent)) << permanent.toStdString();
    EXPECT_EQ(company.dialect().columnNames(company, QStringLiteral("Copia")).size(), 5);

    EXPECT_TRUE(sql.DuplicateStructure(s.ServerName, s.SQLLogin, s.SQLPassword, QStringLiteral("Tovrana0001"),
                                       QStringLiteral("Nada"), QStringLiteral("#Nada")).isEmpty());
    EXPECT_TRUE(sql.DuplicateStructure(s.ServerName, s.SQLLogin, s.SQLPassword, QStringLiteral("Tovrana0001"),
                                       QStringLiteral("Origem"), QStringLiteral("#x; DROP TABLE Origem")).isEmpty());
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_TRUE(sql.DuplicateStructure(s.ServerName, s.SQLLogin, s.SQLPassword, QStringLiteral("Tovrana0404"),
                                       QStringLiteral("Origem"), QStringLiteral("#Origem")).isEmpty());
    EXPECT_EQ(prompt.messages().size(), 1);
}

TEST_P(CSqlScriptsTest, StoredObjectsAreReplacedOneByOne)
{
    exec(company, QStringLiteral("CREATE VIEW VistaA AS SELECT 1 AS x"));
    exec(company, QStringLiteral("CREATE VIEW VistaB AS SELECT 2 AS x"));
    EXPECT_TRUE(gCSql().CreateStoredProcedures(company, QStringLiteral("-- replaces A\r\nCREATE VIEW VistaA AS SELECT 10 AS x\r\nGO\r\n"
                                                                       "no statement here\r\nGO\r\n"
                                                                       "create view VistaC as select 30 as x\r\n")));
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT x FROM VistaA")).toInt(), 10);
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT x FROM VistaB")).toInt(), 2);
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT x FROM VistaC")).toInt(), 30);

    // A create the server refuses leaves every object as it was, and says so.
    db::DbError e;
    EXPECT_FALSE(gCSql().CreateStoredProcedures(company, QStringLiteral("CREATE VIEW VistaA AS SELECT 11 AS x\r\nGO\r\n"
                                                                        "CREATE VIEW VistaB AS nada\r\n"),
                                                &e));
    EXPECT_TRUE(e.isError());
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT x FROM VistaA")).toInt(), 10);
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT x FROM VistaB")).toInt(), 2);
    EXPECT_EQ(company.transactionDepth(), 0);
}

TEST_P(CSqlScriptsTest, TheOlderProcedureScriptReportsWhatHappened)
{
    CSql& sql = gCSql();
    EXPECT_TRUE(sql.OLD_CreateStoredProcedures(QStringLiteral("Tovrana0001"), QStringLiteral("CREATE VIEW VistaD AS SELECT 4 AS x")));
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT x FROM VistaD")).toInt(), 4);
    EXPECT_FALSE(sql.OLD_CreateStoredProcedures(QStringLiteral("Tovrana0001"), QStringLiteral("CREATE VIEW x AS nada")));
    EXPECT_FALSE(sql.OLD_CreateStoredProcedures(QStringLiteral("Tovrana0009"), QStringLiteral("SELECT 1")));
}

QUORVATH_INSTANTIATE_ENGINES(CSqlScriptsTest);

}  // namespace
