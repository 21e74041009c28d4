#include "common/numbers/currency_db.h"
#include "platform/db/connection.h"
#include "platform/db/connection_pool.h"
#include "platform/db/dialect.h"
#include "support/scratch_server.h"

#include <gtest/gtest.h>

using db::Connection;
using db::DbError;
using testsupport::EngineTest;

namespace {

class RowPathTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Connection make;
        db::OpenOptions o;
        o.createIfMissing = true;
        DbError e;
        ASSERT_TRUE(make.open(server().spec(), kDb, server().login(), server().password(), o, &e)) << e.text().toStdString();
        ASSERT_TRUE(make.execute(make.dialect().expandDdl(QStringLiteral(
            "CREATE TABLE Linhas (NumRegisto {IDENTITY}, Codigo {TEXT}, Valor {MONEY}, Dados {BLOB}, "
            "CONSTRAINT uq_linhas UNIQUE (Codigo))"))))
            << make.lastError().text().toStdString();
        for (int i = 1; i <= kRows; ++i)
            ASSERT_TRUE(make.execute(QStringLiteral("INSERT INTO Linhas (Codigo, Valor) VALUES (?, ?)"),
                                     {QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')),
                                      toVariant(Currency::fromRaw(qint64(i) * 12345))}));
    }

    void TearDown() override { db::clearConnectionPool(); }

    bool openPooled(Connection& c, const QString& password = QString())
    {
        db::OpenOptions o;
        o.pooled = true;
        DbError e;
        const bool ok = c.open(server().spec(), kDb, server().login(), password, o, &e);
        if (!ok)
            ADD_FAILURE() << e.text().toStdString();
        return ok;
    }

    static constexpr int kRows = 40;
    const QString kDb = QStringLiteral("Tovrana0001");
};

TEST_P(RowPathTest, RecordsetsOfOneConnectionInterleaveEvenForTheSameStatement)
{
    Connection c;
    ASSERT_TRUE(server().open(c, kDb));
    const QString sql = QStringLiteral("SELECT Codigo, Valor FROM Linhas ORDER BY Codigo, NumRegisto");
    const QString nameBuiltAtRunTime = QStringLiteral("cO") + QStringLiteral("dIgO");
    int outer = 0;
    for (db::Recordset rs = c.query(sql); !rs.eof(); rs.moveNext()) {
        ++outer;
        // The same text again while the first is half read, and a write.
        db::Recordset inner = c.query(sql);
        int innerRows = 0;
        for (; !inner.eof(); inner.moveNext())
            ++innerRows;
        ASSERT_EQ(innerRows, kRows);
        ASSERT_TRUE(c.execute(QStringLiteral("UPDATE Linhas SET Dados = NULL WHERE Codigo = ?"),
                              {rs.field(nameBuiltAtRunTime).toString()}));
        EXPECT_EQ(rs.field(QStringLiteral("CODIGO")).toString(), QStringLiteral("%1").arg(outer, 3, 10, QLatin1Char('0')));
        EXPECT_EQ(currencyFromDb(rs.value(QStringLiteral("valor"))), Currency::fromRaw(qint64(outer) * 12345));
        ASSERT_TRUE(rs.ok()) << rs.error().text().toStdString();
    }
    EXPECT_EQ(outer, kRows);
}

TEST_P(RowPathTest, PreparedStatementReadsRowsAndALaterRunEndsTheEarlierOne)
{
    Connection c;
    ASSERT_TRUE(server().open(c, kDb));
    db::Statement st = c.prepare(QStringLiteral("SELECT Codigo FROM Linhas WHERE Codigo >= ? ORDER BY Codigo"));
    ASSERT_TRUE(st.isValid()) << st.error().text().toStdString();
    db::Recordset first = st.query({QStringLiteral("039")});
    ASSERT_FALSE(first.eof());
    EXPECT_EQ(first.field(0).toString(), QStringLiteral("039"));
    db::Recordset second = st.query({QStringLiteral("040")});
    ASSERT_FALSE(second.eof());
    EXPECT_EQ(second.field(0).toString(), QStringLiteral("040"));
    second.moveNext();
    EXPECT_TRUE(second.eof());
    if (c.engine() == db::Engine::SQLite) {
        // One engine statement: the earlier rows end where the new run starts.
        first.moveNext();
        EXPECT_TRUE(first.eof());
    }

    db::Statement update = c.prepare(QStringLiteral("UPDATE Linhas SET Valor = ? WHERE Codigo <= ?"));
    qint64 changed = 0;
    ASSERT_TRUE(update.exec({toVariant(Currency(7)), QStringLiteral("003")}, &changed)) << update.error().text().toStdString();
    EXPECT_EQ(changed, 3);
    EXPECT_EQ(currencyFromDb(c.scalar(QStringLiteral("SELECT Valor FROM Linhas WHERE Codigo = '002'"))), Currency(7));
}

TEST_P(RowPathTest, BytesAndExactAmountsComeBackAsWritten)
{
    Connection c;
    ASSERT_TRUE(server().open(c, kDb));
    const QByteArray bytes("\x00\x01'\\\xff\x00z", 7);
    const Currency amount = Currency::fromRaw(Q_INT64_C(123456789012345));  // 12345678901.2345
    ASSERT_TRUE(c.execute(QStringLiteral("UPDATE Linhas SET Dados = ?, Valor = ? WHERE Codigo = '001'"),
                          {bytes, toVariant(amount)}))
        << c.lastError().text().toStdString();
    db::Recordset rs = c.query(QStringLiteral("SELECT Dados, Valor, Codigo FROM Linhas WHERE Codigo = ?"), {QStringLiteral("001")});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(QStringLiteral("Dados")).toByteArray(), bytes);
    EXPECT_EQ(currencyFromDb(rs.value(QStringLiteral("Valor"))), amount);
    EXPECT_FALSE(rs.field(QStringLiteral("Nada")).exists());
    EXPECT_EQ(rs.fieldCount(), 3);
    EXPECT_EQ(rs.fieldName(2).toLower(), QStringLiteral("codigo"));
}

TEST_P(RowPathTest, NullTextBytesAndDatesAreBoundAsNull)
{
    Connection c;
    ASSERT_TRUE(server().open(c, kDb));
    ASSERT_TRUE(c.execute(QStringLiteral("UPDATE Linhas SET Codigo = ?, Dados = ? WHERE Codigo = '040'"),
                          {QString(), QByteArray()}))
        << c.lastError().text().toStdString();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Linhas WHERE Codigo IS NULL AND Dados IS NULL")).toInt(), 1);
    // An empty text is not Null.
    ASSERT_TRUE(c.execute(QStringLiteral("UPDATE Linhas SET Codigo = ? WHERE Codigo = '039'"), {QStringLiteral("")}));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Linhas WHERE Codigo = ''")).toInt(), 1);
}

TEST_P(RowPathTest, AFailureOnTheFirstRowIsTheRecordsetsError)
{
    Connection c;
    ASSERT_TRUE(server().open(c, kDb));
    db::Recordset rs = c.query(QStringLiteral("INSERT INTO Linhas (Codigo) VALUES (?) RETURNING NumRegisto"),
                               {QStringLiteral("001")});
    EXPECT_FALSE(rs.ok());
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.error().kind, DbError::Kind::Integrity);
    EXPECT_EQ(c.lastError().kind, DbError::Kind::Integrity);
    // The connection goes on.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Linhas")).toInt(), kRows);
}

TEST_P(RowPathTest, RowsLeftOpenEndWhenTheirConnectionCloses)
{
    db::Recordset rs;
    db::Statement st;
    {
        Connection c;
        ASSERT_TRUE(server().open(c, kDb));
        rs = c.query(QStringLiteral("SELECT Codigo FROM Linhas ORDER BY Codigo"));
        st = c.prepare(QStringLiteral("SELECT 1"));
        ASSERT_FALSE(rs.eof());
    }
    EXPECT_TRUE(rs.field(0).isNull());
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_FALSE(st.isValid());
    EXPECT_FALSE(st.exec({}));
}

TEST_P(RowPathTest, APooledConnectionComesBackCleanAndIsReused)
{
    {
        Connection c;
        ASSERT_TRUE(openPooled(c));
        ASSERT_TRUE(c.execute(QStringLiteral("CREATE TEMP TABLE tmp_left (x INTEGER)")));
        ASSERT_TRUE(c.begin());
        ASSERT_TRUE(c.execute(QStringLiteral("DELETE FROM Linhas")));
        c.setLockTimeout(10);
        db::Recordset halfRead = c.query(QStringLiteral("SELECT Codigo FROM Linhas ORDER BY Codigo"));
    }  // closed with the transaction, the temporary table and a recordset still open
    EXPECT_EQ(db::idleConnectionCount(kDb), 1);
    Connection again;
    ASSERT_TRUE(openPooled(again));
    EXPECT_EQ(db::idleConnectionCount(kDb), 0);
    EXPECT_EQ(again.transactionDepth(), 0);
    EXPECT_EQ(again.scalar(QStringLiteral("SELECT COUNT(*) FROM Linhas")).toInt(), kRows);
    EXPECT_FALSE(again.execute(QStringLiteral("SELECT x FROM tmp_left")));
    // A second pooled connection at the same time is a connection of its own.
    Connection other;
    ASSERT_TRUE(openPooled(other));
    ASSERT_TRUE(other.begin());
    EXPECT_TRUE(other.execute(QStringLiteral("UPDATE Linhas SET Valor = 1 WHERE Codigo = '001'")));
    other.rollback();
    again.close();
    other.close();
    EXPECT_EQ(db::idleConnectionCount(kDb), 2);
    db::discardIdleConnections(QStringLiteral("TOVRANA0001"));
    EXPECT_EQ(db::idleConnectionCount(), 0);
}

TEST_P(RowPathTest, TheKeptConnectionOfOnePasswordIsNotHandedToAnother)
{
    {
        Connection c;
        ASSERT_TRUE(openPooled(c));
    }
    ASSERT_EQ(db::idleConnectionCount(kDb), 1);
    Connection other;
    db::OpenOptions o;
    o.pooled = true;
    const bool opened = other.open(server().spec(), kDb, server().login(), QStringLiteral("another"), o);
    // A new open is made (SQLite has no passwords; the test server trusts
    // its login): the kept one stays idle.
    EXPECT_EQ(db::idleConnectionCount(kDb), 1);
    other.close();
    EXPECT_EQ(db::idleConnectionCount(kDb), opened ? 2 : 1);
    db::clearConnectionPool();
    EXPECT_EQ(db::idleConnectionCount(), 0);
}

TEST_P(RowPathTest, ABrokenOrLockHoldingConnectionIsNotKeptAsItWas)
{
    if (GetParam() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "server sessions and session locks are PostgreSQL's";
    {
        Connection c;
        ASSERT_TRUE(openPooled(c));
        ASSERT_TRUE(c.scalar(QStringLiteral("SELECT pg_try_advisory_lock(4242)")).toBool());
    }
    ASSERT_EQ(db::idleConnectionCount(kDb), 1);
    {
        // The lock went with the caller: another session takes it.
        Connection probe;
        ASSERT_TRUE(server().open(probe, kDb));
        EXPECT_TRUE(probe.scalar(QStringLiteral("SELECT pg_try_advisory_lock(4242)")).toBool());
    }
    {
        Connection c;
        ASSERT_TRUE(openPooled(c));
        EXPECT_FALSE(c.execute(QStringLiteral("SELECT pg_terminate_backend(pg_backend_pid())")));
    }
    EXPECT_EQ(db::idleConnectionCount(kDb), 0);
}

QUORVATH_INSTANTIATE_ENGINES(RowPathTest);

}  // namespace
