#include "common/numbers/currency_db.h"
#include "payroll/support/movement_fixture.h"
#include "payroll/support/movrecinstsegsoc.h"

using payrolltest::exec;

namespace {

class MovRecInstSegSocTest : public payrolltest::MovementDbTest {
protected:
    void SetUp() override
    {
        MovementDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString insert = QStringLiteral("INSERT INTO MovRec (NumeroMov, Empregado, Ano, Mes) VALUES (?, '1', '2024', 3)");
        for (int numeroMov : {5, 5, 6})
            exec(company, insert, {numeroMov});
    }
    QStringList institutions()
    {
        QStringList out;
        db::Recordset rs = company.query(QStringLiteral("SELECT COALESCE(InstSegSocial, '-') FROM MovRec ORDER BY NumRegisto"));
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString();
        return out;
    }
};

TEST_P(MovRecInstSegSocTest, InstitutionGoesToOneRowOrToAWholeMovement)
{
    db::DbError e;
    ASSERT_TRUE(UpdateMovRecInstSegSoc(company, QStringLiteral("I01"), 0, 3, &e).has_value()) << e.text().toStdString();
    EXPECT_EQ(institutions(), (QStringList{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("I01")}));
    ASSERT_TRUE(UpdateMovRecInstSegSoc(company, QStringLiteral("I02"), 5, 0, &e).has_value());
    EXPECT_EQ(institutions(), (QStringList{QStringLiteral("I02"), QStringLiteral("I02"), QStringLiteral("I01")}));
    // The procedure takes three characters; a longer code is refused, not cut.
    EXPECT_FALSE(UpdateMovRecInstSegSoc(company, QStringLiteral("I0003"), 5, 0, &e).has_value());
    EXPECT_EQ(institutions(), (QStringList{QStringLiteral("I02"), QStringLiteral("I02"), QStringLiteral("I01")}));
}

TEST_P(MovRecInstSegSocTest, MealSubsidyChangeIsRecordedOnTheRow)
{
    db::DbError e;
    ASSERT_TRUE(InsertMovRecSubsRefeicao(company, 2, QStringLiteral("2024"), 3, Currency::parse(u"6.00"), 4, -1, &e))
        << e.text().toStdString();
    db::Recordset rs = company.query(QStringLiteral("SELECT SubsRef_NumDias, SubsRef_ValDia, SubsRef_Sinal FROM MovRec "
                                                    "WHERE NumRegisto = 2"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toInt(), 4);
    EXPECT_EQ(currencyOrZero(rs.field(1)), Currency(6));
    EXPECT_EQ(rs.field(2).toInt(), -1);
    rs.close();
    EXPECT_TRUE(value(QStringLiteral("SELECT SubsRef_NumDias FROM MovRec WHERE NumRegisto = 1")).isNull());
    EXPECT_FALSE(InsertMovRecSubsRefeicao(company, 99, QStringLiteral("2024"), 3, Currency(6), 4, -1, &e));
    EXPECT_TRUE(e.isError());
}

QUORVATH_INSTANTIATE_ENGINES(MovRecInstSegSocTest);

}  // namespace
