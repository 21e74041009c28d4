#include "common/numbers/currency_db.h"
#include "payroll/support/createmovrec.h"
#include "payroll/support/importmovrec.h"
#include "payroll/support/movement_fixture.h"
#include "payroll/support/movementnumbers.h"
#include "platform/db/schema.h"

#include <QThread>
#include <atomic>

using payrolltest::exec;

namespace {

class ImportMovRecTest : public payrolltest::MovementDbTest {
protected:
    void SetUp() override
    {
        MovementDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QString error;
        ASSERT_TRUE(server().createDatabase(QStringLiteral("Tovrana0002"), db::DatabaseKind::Company, &error))
            << error.toStdString();
        ASSERT_TRUE(server().open(destino, QStringLiteral("Tovrana0002")));
        // Employee 00001: movement 10 (rows 3, 5 and 9, two deduction lines),
        // movement 20 without lines, a holiday and two absences; 00002's
        // movement stays behind.
        movement(10, 3, "00001", 8, "0001");
        movement(10, 5, "00001", 8, "0002");
        movement(10, 9, "00001", 8, "0003");
        movement(20, 1, "00001", 9, "0101");
        movement(30, 1, "00001", 5, "");
        movement(40, 1, "00001", 7, "");
        movement(41, 1, "00001", 10, "");
        movement(50, 1, "00002", 8, "0001");
        line(10, "0201", "4.5");
        line(10, "0202", "6");
        line(50, "0201", "1");
    }

    void movement(int numeroMov, int indice, const char* empregado, int origem, const char* codigo)
    {
        exec(company, QStringLiteral("INSERT INTO MovRec (NumeroMov, IndiceMov, ChaveMov, Empregado, Ano, Mes, Proveniencia, "
                                     "IDRemunDesconto, RemunDesconto, ValRemunDesconto, Observacoes) "
                                     "VALUES (?, ?, 'old', ?, '2024', 3, ?, 'R', ?, ?, 'nota')"),
             {numeroMov, indice, QLatin1String(empregado), origem, QLatin1String(codigo), indice * 100});
    }
    void line(int numeroMov, const char* desconto, const char* valor)
    {
        exec(company, QStringLiteral("INSERT INTO MovRec_Descontos (NumeroMov, Remuneracao, Desconto, ValEmpregado) "
                                     "VALUES (?, '0001', ?, ?)"),
             {numeroMov, QLatin1String(desconto), toVariant(Currency::parse(QString::fromLatin1(valor)))});
    }

    bool import(const std::optional<QList<qint32>>& origens, db::Connection* para)
    {
        errNumber = -7;
        errDescription = QStringLiteral("left over");
        return ImportMovRecTemp(company, QStringLiteral("00001"), QStringLiteral("00777"), origens, errNumber,
                                errDescription, para);
    }

    int rows(db::Connection& c, const QString& sql) { return c.scalar(sql).toInt(); }

    db::Connection destino;
    qint32 errNumber = 0;
    QString errDescription;
};

TEST_P(ImportMovRecTest, MovementsComeUnderNewNumbersWithTheirRowsRenumbered)
{
    ASSERT_TRUE(import(ProvenienciasDoGrupo(GrupoMovimentos::Movimentos), &destino)) << errDescription.toStdString();
    EXPECT_EQ(errNumber, 0);
    EXPECT_TRUE(errDescription.isEmpty());
    db::Recordset rs = destino.query(QStringLiteral("SELECT NumeroMov, IndiceMov, ChaveMov, Empregado, RemunDesconto, "
                                                    "ValRemunDesconto, Observacoes FROM MovRec ORDER BY NumeroMov, IndiceMov"));
    struct Row {
        int numeroMov, indice;
        const char* chave;
        const char* codigo;
        int valor;
    };
    const Row expected[] = {{1, 1, "00000000010000000001", "0001", 300},
                            {1, 2, "00000000010000000002", "0002", 500},
                            {1, 3, "00000000010000000003", "0003", 900},
                            {2, 1, "00000000020000000001", "0101", 100}};
    for (const Row& r : expected) {
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.field(0).toInt(), r.numeroMov);
        EXPECT_EQ(rs.field(1).toInt(), r.indice);
        EXPECT_EQ(rs.field(2).toString(), QLatin1String(r.chave));
        EXPECT_EQ(rs.field(3).toString(), QStringLiteral("00777"));
        EXPECT_EQ(rs.field(4).toString(), QLatin1String(r.codigo));
        EXPECT_EQ(currencyOrZero(rs.field(5)), Currency(r.valor));
        EXPECT_EQ(rs.field(6).toString(), QStringLiteral("nota"));
        rs.moveNext();
    }
    EXPECT_TRUE(rs.eof());
    rs.close();
    // The lines follow their movement; movement 2 has none.
    db::Recordset lines = destino.query(QStringLiteral("SELECT NumeroMov, Desconto, ValEmpregado FROM MovRec_Descontos ORDER BY Desconto"));
    ASSERT_FALSE(lines.eof());
    EXPECT_EQ(lines.field(0).toInt(), 1);
    EXPECT_EQ(lines.field(1).toString(), QStringLiteral("0201"));
    EXPECT_EQ(currencyOrZero(lines.field(2)), Currency::parse(u"4.5"));
    lines.moveNext();
    ASSERT_FALSE(lines.eof());
    EXPECT_EQ(lines.field(0).toInt(), 1);
    lines.moveNext();
    EXPECT_TRUE(lines.eof());
    lines.close();
    // The source is as it was, copies gone.
    EXPECT_EQ(rows(company, QStringLiteral("SELECT COUNT(*) FROM MovRec")), 8);
    EXPECT_FALSE(company.dialect().tableExists(company, QStringLiteral("tmp_MovRec")));
    EXPECT_EQ(GetNextNumeroMov(destino), 3);
}

TEST_P(ImportMovRecTest, EachGroupBringsItsOrigins)
{
    struct Case {
        const char* name;
        std::optional<QList<qint32>> origens;
        int movRec;
    };
    const Case cases[] = {
        {"holidays", ProvenienciasDoGrupo(GrupoMovimentos::Ferias), 1},
        {"absences", ProvenienciasDoGrupo(GrupoMovimentos::Faltas), 2},
        {"every other origin", ProvenienciasDoGrupo(GrupoMovimentos::Movimentos), 4},
        {"all", std::nullopt, 7},
        {"a group the employee has nothing in", QList<qint32>{13}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(destino, QStringLiteral("DELETE FROM MovRec"));
        exec(destino, QStringLiteral("DELETE FROM MovRec_Descontos"));
        ASSERT_TRUE(import(c.origens, &destino)) << errDescription.toStdString();
        EXPECT_EQ(rows(destino, QStringLiteral("SELECT COUNT(*) FROM MovRec")), c.movRec);
        EXPECT_EQ(rows(destino, QStringLiteral("SELECT COUNT(*) FROM MovRec WHERE Empregado <> '00777'")), 0);
    }
}

TEST_P(ImportMovRecTest, WithoutADestinationTheMovementsComeBackUnderTheNewCode)
{
    ASSERT_TRUE(import(ProvenienciasDoGrupo(GrupoMovimentos::Faltas), nullptr)) << errDescription.toStdString();
    EXPECT_EQ(rows(company, QStringLiteral("SELECT COUNT(*) FROM MovRec WHERE Empregado = '00777'")), 2);
    EXPECT_EQ(rows(company, QStringLiteral("SELECT MIN(NumeroMov) FROM MovRec WHERE Empregado = '00777'")), 51);
    EXPECT_EQ(rows(company, QStringLiteral("SELECT MAX(NumeroMov) FROM MovRec WHERE Empregado = '00777'")), 52);
    EXPECT_EQ(rows(company, QStringLiteral("SELECT COUNT(*) FROM MovRec WHERE Empregado = '00001'")), 7);
}

TEST_P(ImportMovRecTest, IntegrityViolationFailsAndTheRollbackLeavesNothing)
{
    // Two lines of one code in one movement break the destination's rule.
    exec(destino, QStringLiteral("CREATE UNIQUE INDEX Ux_Teste ON MovRec_Descontos (NumeroMov, Desconto)"));
    line(10, "0201", "2");
    for (const bool callersTransaction : {true, false}) {
        SCOPED_TRACE(callersTransaction);
        if (callersTransaction) {
            ASSERT_TRUE(destino.beginLocked(MovementNumberLockKey(destino)));
        }
        EXPECT_FALSE(import(std::nullopt, &destino));
        EXPECT_NE(errNumber, 0);
        EXPECT_FALSE(errDescription.isEmpty());
        EXPECT_EQ(gSession().LastErrNumber, errNumber);
        if (callersTransaction) {
            ASSERT_TRUE(destino.rollback());
        }
        EXPECT_EQ(destino.transactionDepth(), 0);
        EXPECT_EQ(rows(destino, QStringLiteral("SELECT COUNT(*) FROM MovRec")), 0);
        EXPECT_EQ(rows(destino, QStringLiteral("SELECT COUNT(*) FROM MovRec_Descontos")), 0);
    }
}

TEST_P(ImportMovRecTest, CreationInTheDestinationWaitsForTheTransferAndTakesTheNextNumber)
{
    exec(destino, QStringLiteral("INSERT INTO Empregados (Codigo, Nome) VALUES ('00777', 'Ana')"));
    ASSERT_TRUE(destino.beginLocked(MovementNumberLockKey(destino)));
    ASSERT_TRUE(import(ProvenienciasDoGrupo(GrupoMovimentos::Ferias), &destino)) << errDescription.toStdString();
    std::atomic<qint32> created{-100};
    std::atomic<qint32> number{0};
    QThread* writer = QThread::create([&] {
        db::Connection other;
        if (!server().open(other, QStringLiteral("Tovrana0002")))
            return;
        CreateMovRecArgs a;
        a.Proveniencia = 8;
        a.Empregado = QStringLiteral("00777");
        a.DataMov = QStringLiteral("2024-04-02");
        a.IdRemunDesconto = QStringLiteral("R");
        a.RemunDesconto = QStringLiteral("0001");
        a.TrataRemunDesconto = QStringLiteral("00");
        qint32 n = 0;
        created = CreateMovRec(other, a, n);
        number = n;
    });
    writer->start();
    EXPECT_FALSE(writer->wait(700));
    EXPECT_EQ(created.load(), -100);
    ASSERT_TRUE(destino.commit());
    ASSERT_TRUE(writer->wait(10000));
    delete writer;
    EXPECT_GT(created.load(), 0) << prompt.messages().join(u'|').toStdString();
    EXPECT_EQ(number.load(), 2);
    EXPECT_EQ(rows(destino, QStringLiteral("SELECT COUNT(DISTINCT NumeroMov) FROM MovRec")), 2);
}

QUORVATH_INSTANTIATE_ENGINES(ImportMovRecTest);

}  // namespace
