#include "payroll/support/histnumbers.h"
#include "payroll/support/movement_fixture.h"

using payrolltest::exec;

namespace {

class HistNumbersTest : public payrolltest::MovementDbTest {};

TEST_P(HistNumbersTest, PromotionNumbersFollowTheHighestOne)
{
    EXPECT_EQ(GetProxNumHistPromo(company), 1);
    exec(company, QStringLiteral("INSERT INTO HistPromocoes (Empregado, NumeroSeq) VALUES ('00001', 1)"));
    EXPECT_EQ(GetProxNumHistPromo(company), 2);
    exec(company, QStringLiteral("INSERT INTO HistPromocoes (Empregado, NumeroSeq) VALUES ('00002', 7)"));
    EXPECT_EQ(GetProxNumHistPromo(company), 8);
}

TEST_P(HistNumbersTest, DocumentRecordHandsBackItsNumber)
{
    struct Case {
        const char* empregado;
        qint32 numero;
    };
    for (const Case c : {Case{"00001", 1}, Case{"00002", 2}}) {
        SCOPED_TRACE(c.empregado);
        qint32 numeroMov = 0;
        db::DbError e;
        const std::optional<qint32> key =
            InsertHistDocEmpregado(company, QStringLiteral("N"), QLatin1String(c.empregado), QStringLiteral("2024-05-02"),
                                   QStringLiteral("Contrato"), QStringLiteral("Cópia assinada"), 0, numeroMov, &e);
        ASSERT_TRUE(key.has_value()) << e.text().toStdString();
        EXPECT_EQ(numeroMov, c.numero);
        db::Recordset rs = company.query(QStringLiteral("SELECT NumeroMov, Empregado, Data, Assunto, Observacoes, Utilizador "
                                                        "FROM HistDocEmpregado WHERE NumRegisto = ?"),
                                         {*key});
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.field(0).toInt(), c.numero);
        EXPECT_EQ(rs.field(1).toString(), QLatin1String(c.empregado));
        EXPECT_EQ(rs.field(2).toString(), QStringLiteral("2024-05-02"));
        EXPECT_EQ(rs.field(3).toString(), QStringLiteral("Contrato"));
        EXPECT_EQ(rs.field(4).toString(), QStringLiteral("Cópia assinada"));
        EXPECT_EQ(rs.field(5).toString(), QStringLiteral("ana"));
    }
    // A subject longer than the procedure takes is refused, and nothing is written.
    qint32 numeroMov = 0;
    db::DbError e;
    EXPECT_FALSE(InsertHistDocEmpregado(company, QStringLiteral("N"), QStringLiteral("00001"), QString(), QString(71, u'x'),
                                        QString(), 0, numeroMov, &e));
    EXPECT_TRUE(e.isError());
    EXPECT_EQ(numeroMov, 0);
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT COUNT(*) FROM HistDocEmpregado")).toInt(), 2);
}

QUORVATH_INSTANTIATE_ENGINES(HistNumbersTest);

}  // namespace
