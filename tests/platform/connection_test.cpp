#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/procedures.h"
#include "support/scratch_server.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using db::Connection;
using db::DbError;
using testsupport::EngineTest;

namespace {

// Small databases of the test's own, so that these cases do not depend on
// the product schema.
class ConnectionTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char* name : {"TovranaConfig", "Tovrana0001"}) {
            Connection c;
            db::OpenOptions o;
            o.createIfMissing = true;
            DbError e;
            ASSERT_TRUE(c.open(server().spec(), QLatin1String(name), server().login(), server().password(), o, &e))
                << e.text().toStdString();
        }
        DbError e;
        ASSERT_TRUE(server().open(config, QStringLiteral("TovranaConfig"), &e)) << e.text().toStdString();
        ASSERT_TRUE(server().open(company, QStringLiteral("Tovrana0001"), &e)) << e.text().toStdString();
        ASSERT_TRUE(run(config, "CREATE TABLE Categorias (NumRegisto {IDENTITY}, Codigo {TEXT} NOT NULL, "
                                "Descricao {TEXT}, CONSTRAINT uq_cat UNIQUE (Codigo))"));
        ASSERT_TRUE(run(config, "CREATE TABLE RegistoAuditoria (NumRegisto {IDENTITY}, CodEmpresa {TEXT}, Modulo {TEXT}, "
                                "Accao {TEXT}, Registo {TEXT}, FormCaption {TEXT}, Valor {MONEY}, UID {TEXT}, "
                                "DataMov {TEXT}, Hora {TEXT}, DataSys {DATETIME})"));
        ASSERT_TRUE(run(company, "CREATE TABLE Empregados (NumRegisto {IDENTITY}, Codigo {TEXT}, Nome {TEXT}, "
                                 "Categoria {TEXT}, DataAdmissao {DATE}, Vencimento {MONEY})"));
    }

    bool run(Connection& c, const char* ddl)
    {
        const bool ok = c.execute(c.dialect().expandDdl(QString::fromUtf8(ddl)));
        if (!ok)
            ADD_FAILURE() << c.lastError().text().toStdString();
        return ok;
    }
};

TEST_P(ConnectionTest, HostileTextRoundTripsThroughBoundParameters)
{
    const QStringList texts = {QStringLiteral("O'Neil; DROP TABLE x"), QStringLiteral("a\"b\\c?d"),
                               QStringLiteral("Açores ção"), QStringLiteral("--"), QString()};
    for (const QString& t : texts)
        ASSERT_TRUE(company.execute(QStringLiteral("INSERT INTO Empregados (Codigo, Nome) VALUES (?, ?)"),
                                    {QStringLiteral("X"), t}))
            << company.lastError().text().toStdString();
    db::Recordset rs = company.query(QStringLiteral("SELECT Nome FROM Empregados ORDER BY NumRegisto"));
    QStringList back;
    for (; !rs.eof(); rs.moveNext())
        back << rs.field(QStringLiteral("nome")).toString();
    EXPECT_EQ(back, texts);
    EXPECT_TRUE(company.dialect().tableExists(company, QStringLiteral("Empregados")));
}

TEST_P(ConnectionTest, CrossDatabaseJoinGivesTheSameRowsOnBothEngines)
{
    for (const auto& [code, desc] : {std::pair{"01", "Director"}, std::pair{"02", "Técnico"}, std::pair{"10", "Operário"}})
        ASSERT_TRUE(config.execute(QStringLiteral("INSERT INTO Categorias (Codigo, Descricao) VALUES (?, ?)"),
                                   {QLatin1String(code), QString::fromUtf8(desc)}));
    for (const auto& [emp, cat] : {std::pair{"001", "02"}, std::pair{"002", "01"}, std::pair{"003", "99"}, std::pair{"004", "02"}})
        ASSERT_TRUE(company.execute(QStringLiteral("INSERT INTO Empregados (Codigo, Categoria) VALUES (?, ?)"),
                                    {QLatin1String(emp), QLatin1String(cat)}));
    db::Recordset rs = company.query(QStringLiteral(
        "SELECT e.Codigo, c.Descricao FROM Empregados e JOIN TovranaConfig.Categorias c ON c.Codigo = e.Categoria "
        "ORDER BY e.Codigo, e.NumRegisto"));
    ASSERT_TRUE(rs.ok()) << rs.error().text().toStdString();
    QStringList rows;
    for (; !rs.eof(); rs.moveNext())
        rows << rs.field(QStringLiteral("CODIGO")).toString() + QLatin1Char('=') + rs.field(QStringLiteral("Descricao")).toString();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("001=Técnico"), QStringLiteral("002=Director"), QStringLiteral("004=Técnico")}));
    // The configuration connection accepts the qualified name too.
    EXPECT_EQ(config.scalar(QStringLiteral("SELECT COUNT(*) FROM TovranaConfig.Categorias")).toInt(), 3);
    // The older double-dot form is accepted as well.
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT COUNT(*) FROM TovranaConfig..Categorias")).toInt(), 3);
}

TEST_P(ConnectionTest, CodesKeepLeadingZerosAndSortByteWise)
{
    const QStringList codes = {QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("01"), QStringLiteral("1"),
                               QStringLiteral("_x"), QStringLiteral("a")};
    for (const QString& c : codes)
        ASSERT_TRUE(config.execute(QStringLiteral("INSERT INTO Categorias (Codigo) VALUES (?)"), {c}));
    db::Recordset rs = config.query(QStringLiteral("SELECT Codigo FROM Categorias ORDER BY Codigo, NumRegisto"));
    QStringList got;
    for (; !rs.eof(); rs.moveNext())
        got << rs.field(0).toString();
    EXPECT_EQ(got, (QStringList{QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("B"), QStringLiteral("_x"),
                                QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_P(ConnectionTest, DatesAndNullsRoundTrip)
{
    const QDate d(2024, 2, 29);
    ASSERT_TRUE(company.execute(QStringLiteral("INSERT INTO Empregados (Codigo, DataAdmissao) VALUES (?, ?)"),
                                {QStringLiteral("1"), d}));
    ASSERT_TRUE(company.execute(QStringLiteral("INSERT INTO Empregados (Codigo, DataAdmissao) VALUES (?, ?)"),
                                {QStringLiteral("2"), QVariant()}));
    db::Recordset rs = company.query(QStringLiteral("SELECT Codigo, DataAdmissao, Nome FROM Empregados "
                                                    "WHERE DataAdmissao >= ? OR DataAdmissao IS NULL ORDER BY Codigo"),
                                     {QDate(2024, 1, 1)});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(QStringLiteral("DataAdmissao")).toDate(), d);
    EXPECT_TRUE(rs.field(QStringLiteral("Nome")).isNull());
    EXPECT_EQ(rs.field(QStringLiteral("Nome")).toString(), QString());
    rs.moveNext();
    ASSERT_FALSE(rs.eof());
    EXPECT_TRUE(rs.field(QStringLiteral("DataAdmissao")).isNull());
    EXPECT_FALSE(rs.field(QStringLiteral("DataAdmissao")).toDate().isValid());
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_FALSE(rs.field(QStringLiteral("NoSuchColumn")).exists());
}

TEST_P(ConnectionTest, NowIsLocalTime)
{
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    const QDateTime now = db::Field::parseDateTime(company.scalar(QStringLiteral("SELECT ") + company.dialect().now()));
    const QDateTime after = QDateTime::currentDateTime().addSecs(2);
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
    EXPECT_EQ(db::Field::parseDate(company.scalar(QStringLiteral("SELECT ") + company.dialect().today())), QDate::currentDate());
}

TEST_P(ConnectionTest, IdentityValuesComeBackFromInsert)
{
    const qint64 a = config.insertReturningId(QStringLiteral("INSERT INTO Categorias (Codigo) VALUES (?)"), {QStringLiteral("A")});
    const qint64 b = config.insertReturningId(QStringLiteral("INSERT INTO Categorias (Codigo) VALUES (?)"), {QStringLiteral("B")});
    EXPECT_GT(a, 0);
    EXPECT_EQ(b, a + 1);
}

TEST_P(ConnectionTest, StatementsRunWhileRowsAreBeingRead)
{
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(config.execute(QStringLiteral("INSERT INTO Categorias (Codigo) VALUES (?)"), {QString::number(i)}));
    int seen = 0;
    for (db::Recordset rs = config.query(QStringLiteral("SELECT Codigo FROM Categorias ORDER BY Codigo")); !rs.eof(); rs.moveNext()) {
        ++seen;
        EXPECT_EQ(config.scalar(QStringLiteral("SELECT COUNT(*) FROM Categorias WHERE Codigo <= ?"), {rs.field(0).toString()}).toInt(), seen);
    }
    EXPECT_EQ(seen, 5);
}

TEST_P(ConnectionTest, TransactionsNestAndRollBackOnScopeExit)
{
    {
        db::Transaction outer(config);
        ASSERT_TRUE(outer.active());
        ASSERT_TRUE(config.execute(QStringLiteral("INSERT INTO Categorias (Codigo) VALUES ('kept')")));
        {
            db::Transaction inner(config);
            ASSERT_TRUE(config.execute(QStringLiteral("INSERT INTO Categorias (Codigo) VALUES ('undone')")));
        }  // inner rolls back to its savepoint
        EXPECT_EQ(config.transactionDepth(), 1);
        EXPECT_TRUE(outer.commit());
    }
    {
        db::Transaction t(config);
        ASSERT_TRUE(config.execute(QStringLiteral("INSERT INTO Categorias (Codigo) VALUES ('lost')")));
    }
    EXPECT_EQ(config.transactionDepth(), 0);
    db::Recordset rs = config.query(QStringLiteral("SELECT Codigo FROM Categorias ORDER BY Codigo"));
    QStringList got;
    for (; !rs.eof(); rs.moveNext())
        got << rs.field(0).toString();
    EXPECT_EQ(got, QStringList{QStringLiteral("kept")});
}

TEST_P(ConnectionTest, ErrorsAreClassed)
{
    ASSERT_TRUE(config.execute(QStringLiteral("INSERT INTO Categorias (Codigo) VALUES ('X')")));
    EXPECT_FALSE(config.execute(QStringLiteral("INSERT INTO Categorias (Codigo) VALUES ('X')")));
    EXPECT_EQ(config.lastError().kind, DbError::Kind::Integrity);
    EXPECT_NE(config.lastError().number, 0);
    EXPECT_FALSE(config.lastError().description.isEmpty());

    db::Recordset rs = config.query(QStringLiteral("SELECT * FROM NoSuchTable"));
    EXPECT_FALSE(rs.ok());
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.error().kind, DbError::Kind::Other);
    // A later good statement clears the connection's last error.
    EXPECT_TRUE(config.execute(QStringLiteral("DELETE FROM Categorias WHERE Codigo = ?"), {QStringLiteral("none")}));
    EXPECT_FALSE(config.lastError().isError());
}

TEST_P(ConnectionTest, LockHeldByOneConnectionMakesAnotherWaitThenFail)
{
    Connection other;
    ASSERT_TRUE(server().open(other, QStringLiteral("TovranaConfig")));
    other.setLockTimeout(200);
    ASSERT_TRUE(config.beginLocked(QStringLiteral("NumMovimento")));
    EXPECT_FALSE(other.beginLocked(QStringLiteral("NumMovimento")));
    EXPECT_EQ(other.lastError().kind, DbError::Kind::Busy) << other.lastError().text().toStdString();
    EXPECT_EQ(other.transactionDepth(), 0);
    ASSERT_TRUE(config.commit());
    EXPECT_TRUE(other.beginLocked(QStringLiteral("NumMovimento")));
    EXPECT_TRUE(other.commit());
}

TEST_P(ConnectionTest, CatalogueQuestions)
{
    const db::Dialect& d = company.dialect();
    EXPECT_TRUE(d.tableExists(company, QStringLiteral("empregados")));
    EXPECT_TRUE(d.tableExists(company, QStringLiteral("TovranaConfig.Categorias")));
    EXPECT_TRUE(d.tableExists(config, QStringLiteral("TovranaConfig.Categorias")));
    EXPECT_FALSE(d.tableExists(company, QStringLiteral("Categorias; DROP TABLE Empregados")));
    EXPECT_FALSE(d.tableExists(company, QStringLiteral("Nada")));
    EXPECT_TRUE(d.columnExists(company, QStringLiteral("Empregados"), QStringLiteral("DATAADMISSAO")));
    EXPECT_FALSE(d.columnExists(company, QStringLiteral("Empregados"), QStringLiteral("Morada")));
    EXPECT_EQ(d.columnNames(company, QStringLiteral("Empregados")).size(), 6);
    ASSERT_TRUE(company.execute(QStringLiteral("CREATE INDEX ix_emp_codigo ON Empregados (Codigo)")));
    EXPECT_TRUE(d.indexExists(company, QStringLiteral("Empregados"), QStringLiteral("IX_Emp_Codigo")));
    EXPECT_FALSE(d.indexExists(company, QStringLiteral("Empregados"), QStringLiteral("ix_other")));
    EXPECT_TRUE(d.databaseExists(company, QStringLiteral("TOVRANA0001")));
    EXPECT_FALSE(d.databaseExists(company, QStringLiteral("Tovrana0002")));
    EXPECT_FALSE(d.serverVersion(company).isEmpty());
    EXPECT_FALSE(d.isReadOnly(company, QStringLiteral("Tovrana0001")));

    const QString tmp = d.tempTableName(QStringLiteral("Hist"));
    ASSERT_TRUE(company.execute(d.createTempTable() + QLatin1Char(' ') + tmp + QStringLiteral(" (Codigo ") +
                                d.typeFor(QStringLiteral("TEXT")) + QLatin1Char(')')));
    EXPECT_TRUE(d.tableExists(company, tmp));
    Connection other;
    ASSERT_TRUE(server().open(other, QStringLiteral("Tovrana0001")));
    EXPECT_FALSE(d.tableExists(other, tmp)) << "temporary tables belong to their connection";
}

TEST_P(ConnectionTest, InsertLogWritesOneAuditRowAndRefusesOversizedValues)
{
    QVariantMap p{{QStringLiteral("@CodEmpresa"), QStringLiteral("0001")}, {QStringLiteral("@Modulo"), QStringLiteral("I")},
                  {QStringLiteral("@Accao"), QStringLiteral("I")},          {QStringLiteral("@Registo"), QStringLiteral("Entrou na Empresa 0001")},
                  {QStringLiteral("@FormCaption"), QStringLiteral("Log In")}, {QStringLiteral("@Valor"), 0},
                  {QStringLiteral("@UID"), QStringLiteral("admin")},         {QStringLiteral("@DataMov"), QString()},
                  {QStringLiteral("@Hora"), QStringLiteral("09:05")}};
    db::ProcedureResult r = db::callProcedure(company, QStringLiteral("insertlog"), p);
    ASSERT_TRUE(r.ok) << r.error.text().toStdString();
    db::Recordset rs = config.query(QStringLiteral("SELECT * FROM RegistoAuditoria"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(QStringLiteral("Registo")).toString(), QStringLiteral("Entrou na Empresa 0001"));
    EXPECT_EQ(rs.field(QStringLiteral("Hora")).toString(), QStringLiteral("09:05"));
    EXPECT_EQ(rs.field(QStringLiteral("UID")).toString(), QStringLiteral("admin"));
    EXPECT_EQ(rs.field(QStringLiteral("DataSys")).toDateTime().date(), QDate::currentDate());

    p[QStringLiteral("@CodEmpresa")] = QStringLiteral("00001");
    r = db::callProcedure(company, QStringLiteral("InsertLog"), p);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(config.scalar(QStringLiteral("SELECT COUNT(*) FROM RegistoAuditoria")).toInt(), 1);

    r = db::callProcedure(company, QStringLiteral("NoSuchProcedure"), {});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.description.contains(QStringLiteral("NoSuchProcedure")));
}

QUORVATH_INSTANTIATE_ENGINES(ConnectionTest);

class OpenTest : public EngineTest {};

TEST_P(OpenTest, FailedOpenReportsNumberAndDescriptionWithoutThePassword)
{
    Connection c;
    DbError e;
    const QString secret = QStringLiteral("s3cr3t;pass=word");
    EXPECT_FALSE(c.open(server().spec(), QStringLiteral("Tovrana9999"), server().login(), secret, {}, &e));
    EXPECT_FALSE(c.isOpen());
    EXPECT_NE(e.number, 0);
    EXPECT_FALSE(e.description.isEmpty());
    EXPECT_FALSE(e.description.contains(secret));
    EXPECT_FALSE(e.text().contains(secret));
    EXPECT_EQ(c.lastError().number, e.number);

    EXPECT_FALSE(c.open(server().spec(), QStringLiteral("x; DROP SCHEMA public"), server().login(), secret, {}, &e));
}

QUORVATH_INSTANTIATE_ENGINES(OpenTest);

TEST(Identifiers, OnlyWholeNamesPass)
{
    const struct {
        const char* name;
        bool valid;
    } cases[] = {
        {"Empregados", true},     {"_tmp1", true},         {"Empregados\n", false}, {"Empregados\r\n", false},
        {"\nEmpregados", false}, {"Emp regados", false},  {"1abc", false},          {"a.b", false},
        {"", false},              {"Outra; DROP", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::Dialect::isValidIdentifier(QString::fromLatin1(c.name)), c.valid) << c.name;
    EXPECT_TRUE(db::Dialect::isValidIdentifier(QString(128, QLatin1Char('a'))));
    EXPECT_FALSE(db::Dialect::isValidIdentifier(QString(129, QLatin1Char('a'))));
}

}  // namespace
