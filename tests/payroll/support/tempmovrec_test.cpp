#include "common/numbers/currency_db.h"
#include "payroll/support/createmovrec.h"
#include "payroll/support/movement_fixture.h"
#include "payroll/support/tempmovrec.h"

using payrolltest::exec;

namespace {

class TempMovRecTest : public payrolltest::MovementDbTest {
protected:
    void SetUp() override
    {
        MovementDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Movements 1 to 4 of two employees; movement 4 has no deduction
        // lines, and line 99 belongs to no movement.
        struct Row {
            int numRegisto, numeroMov, indice;
            const char* empregado;
            int origem;
        };
        const Row rows[] = {{11, 1, 1, "00001", 8}, {12, 1, 2, "00001", 8}, {15, 2, 1, "00001", 5},
                            {17, 3, 1, "00002", 8}, {20, 4, 1, "00002", 10}};
        for (const Row& r : rows)
            exec(company, QStringLiteral("INSERT INTO MovRec (NumRegisto, NumeroMov, IndiceMov, Empregado, Ano, Mes, Proveniencia, "
                                         "IDRemunDesconto, RemunDesconto, ValRemunDesconto) VALUES (?, ?, ?, ?, '2024', 3, ?, 'R', "
                                         "'0001', 12.5)"),
                 {r.numRegisto, r.numeroMov, r.indice, QLatin1String(r.empregado), r.origem});
        for (const auto& [key, mov] : {std::pair{31, 1}, {32, 1}, {33, 2}, {34, 3}, {35, 99}})
            exec(company, QStringLiteral("INSERT INTO MovRec_Descontos (NumRegisto, NumeroMov, Remuneracao, Desconto, ValEmpregado) "
                                         "VALUES (?, ?, '0001', '0101', 1.25)"),
                 {key, mov});
    }

    QList<int> keys(const QString& table)
    {
        QList<int> out;
        db::Recordset rs = company.query(QStringLiteral("SELECT NumRegisto FROM ") + table + QStringLiteral(" ORDER BY NumRegisto"));
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toInt();
        return out;
    }
};

TEST_P(TempMovRecTest, CopiesHoldTheChosenMovementsWithTheirKeysAndLines)
{
    struct Case {
        const char* name;
        TempMovRecFilter filter;
        QList<int> movRec, descontos;
    };
    const Case cases[] = {
        {"all", {}, {11, 12, 15, 17, 20}, {31, 32, 33, 34}},
        {"one employee", {QStringList{QStringLiteral("00001")}, std::nullopt}, {11, 12, 15}, {31, 32, 33}},
        {"codes as the database compares them", {QStringList{QStringLiteral("00002  ")}, std::nullopt}, {17, 20}, {34}},
        {"a set of employees and origins", {QStringList{QStringLiteral("00001"), QStringLiteral("00002")}, QList<qint32>{5, 10}},
         {15, 20}, {33}},
        {"origins only", {std::nullopt, QList<qint32>{8}}, {11, 12, 17}, {31, 32, 34}},
        {"no employee", {QStringList{}, std::nullopt}, {}, {}},
        {"no origin", {std::nullopt, QList<qint32>{}}, {}, {}},
        {"nobody matches", {QStringList{QStringLiteral("00009")}, std::nullopt}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error = QStringLiteral("left over");
        ASSERT_TRUE(CreateTempMovRec(company, c.filter, &error)) << error.toStdString();
        EXPECT_TRUE(error.isEmpty());
        EXPECT_EQ(keys(QStringLiteral("tmp_MovRec")), c.movRec);
        EXPECT_EQ(keys(QStringLiteral("tmp_MovRec_Descontos")), c.descontos);
    }
    // Every column travels.
    EXPECT_TRUE(CreateTempMovRec(company, {}));
    EXPECT_EQ(currencyOrZero(value(QStringLiteral("SELECT ValRemunDesconto FROM tmp_MovRec WHERE NumRegisto = 17"))),
              Currency::parse(u"12.5"));
    EXPECT_EQ(value(QStringLiteral("SELECT Empregado FROM tmp_MovRec WHERE NumRegisto = 17")).toString(), QStringLiteral("00002"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MovRec")), 5);
}

TEST_P(TempMovRecTest, CopiesBelongToTheirConnectionAndGoWhenDropped)
{
    ASSERT_TRUE(CreateTempMovRec(company, {}));
    exec(company, QStringLiteral("UPDATE tmp_MovRec SET ValRemunDesconto = 99"));
    db::Connection other;
    ASSERT_TRUE(server().open(other, QStringLiteral("Tovrana0001")));
    EXPECT_FALSE(other.dialect().tableExists(other, QStringLiteral("tmp_MovRec")));
    // The simulation's changes never reach the real rows.
    EXPECT_EQ(currencyOrZero(value(QStringLiteral("SELECT MAX(ValRemunDesconto) FROM MovRec"))), Currency::parse(u"12.5"));
    DropTempMovRec(company);
    EXPECT_FALSE(company.dialect().tableExists(company, QStringLiteral("tmp_MovRec")));
    EXPECT_FALSE(company.dialect().tableExists(company, QStringLiteral("tmp_MovRec_Descontos")));
    DropTempMovRec(company);
    EXPECT_FALSE(company.lastError().isError());
}

TEST_P(TempMovRecTest, FailedBuildLeavesNoCopies)
{
    ASSERT_TRUE(CreateTempMovRec(company, {}));
    exec(company, QStringLiteral("DROP TABLE MovRec_Descontos"));
    QString error;
    EXPECT_FALSE(CreateTempMovRec(company, {}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("MovRec_Descontos"), Qt::CaseInsensitive)) << error.toStdString();
    EXPECT_FALSE(company.dialect().tableExists(company, QStringLiteral("tmp_MovRec")));
    EXPECT_FALSE(company.dialect().tableExists(company, QStringLiteral("tmp_MovRec_Descontos")));
    EXPECT_EQ(company.transactionDepth(), 0);
}

TEST_P(TempMovRecTest, TemporaryModeCreationWritesOnlyIntoTheCopies)
{
    exec(config, QStringLiteral("INSERT INTO Descontos (Codigo, Descricao, TrataDesconto, TipoDesconto) VALUES ('0101', 'Penhora', '15', 'V')"));
    ASSERT_TRUE(CreateTempMovRec(company, {QStringList{QStringLiteral("00001")}, std::nullopt}));
    CreateMovRecArgs a;
    a.Temporario = true;
    a.Proveniencia = 9;
    a.Empregado = QStringLiteral("00001");
    a.DataMov = QStringLiteral("2024-03-15");
    a.IdRemunDesconto = QStringLiteral("D");
    a.RemunDesconto = QStringLiteral("0101");
    a.TrataRemunDesconto = QStringLiteral("15");
    a.Quantidade = Currency(1);
    a.ValRemunDesconto = Currency(10);
    qint32 numeroMov = 0;
    const qint32 key = CreateMovRec(company, a, numeroMov);
    ASSERT_GT(key, 0) << prompt.messages().join(u'|').toStdString();
    // New rows of the copies are numbered after the copied ones.
    EXPECT_GT(key, 15);
    EXPECT_EQ(numeroMov, 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tmp_MovRec")), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tmp_MovRec_Descontos WHERE NumeroMov = 3")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MovRec")), 5);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MovRec_Descontos")), 5);
}

QUORVATH_INSTANTIATE_ENGINES(TempMovRecTest);

}  // namespace
