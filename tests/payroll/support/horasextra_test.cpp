#include "common/session/session_values.h"
#include "payroll/support/horasextra.h"
#include "payroll/support/sheet_fixture.h"

#include <gtest/gtest.h>

using payrolltest::money;
using sessiontest::exec;

namespace {

using Line = std::pair<Currency, Currency>;

class RoundHorasExtraTest : public payrolltest::SheetDbTest {
protected:
    // An overtime line of the sheet's movement 1: hours at an hourly value.
    qint64 overtime(const char* horas, const char* valHora, int tipoLinha, int numeroMov = 1,
                    const char* valHoraOriginal = nullptr)
    {
        const QVariant h = toVariant(money(horas));
        return addLine({{"NumeroMov", numeroMov}, {"Proveniencia", 1}, {"HorasEx_TipoLinha", tipoLinha},
                        {"HorasEx_NumHoras", h}, {"Quantidade", h}, {"HorasEx_ValHora", toVariant(money(valHora))},
                        {"HorasEx_ValHoraOriginal", toVariant(money(valHoraOriginal ? valHoraOriginal : valHora))},
                        {"ValRemunDesconto", toVariant(money(valHoraOriginal ? valHoraOriginal : valHora))}});
    }
    db::Filter sheet() const { return db::Filter(QStringLiteral("MovRec.NumeroMov"), 1); }

    void SetUp() override
    {
        SheetDbTest::SetUp();
        if (!HasFatalFailure() && !IsSkipped())
            exec(company, QStringLiteral("INSERT INTO Configura (Ano, TipoArredHorasExtra, NumDecHorasExtra) VALUES ('2009', 1, 2)"));
    }
};

TEST_P(RoundHorasExtraTest, LargestLineTakesTheRoundingDifferenceAndRestoreUndoesIt)
{
    const qint64 one = overtime("1", "2.444", 0);
    const qint64 three = overtime("3", "2.444", 0);
    const qint64 five = overtime("5", "2.444", 0);
    // Same hourly value, another kind: a group of its own (joined, the sums would agree).
    const qint64 otherKind = overtime("2", "2.444", 1);
    const qint64 meal = overtime("1", "4.27", 5);
    exec(company, QStringLiteral("UPDATE MovRec SET Quantidade = 3 WHERE NumRegisto = ?"), {meal});
    // A line of another sheet, left as it stands.
    const qint64 elsewhere = overtime("5", "2.444", 0, 2);
    exec(company, QStringLiteral("UPDATE MovRec SET Quantidade = 1, ValRemunDesconto = 9 WHERE NumRegisto = ?"), {elsewhere});

    db::DbError e;
    ASSERT_TRUE(RoundHorasExtra(company, QStringLiteral("00001"), sheet(), false, &e)) << e.text().toStdString();
    EXPECT_EQ(line(one), Line(money("1"), money("2.444")));
    EXPECT_EQ(line(three), Line(money("3"), money("2.444")));
    EXPECT_EQ(line(five), Line(money("1"), money("12.23")));
    EXPECT_EQ(line(otherKind), Line(money("2"), money("2.444")));
    EXPECT_EQ(line(meal), Line(money("3"), money("4.27")));
    EXPECT_EQ(line(elsewhere), Line(money("1"), money("9")));

    // Again: the same result, since every call starts from the restored lines.
    ASSERT_TRUE(RoundHorasExtra(company, QStringLiteral("00001"), sheet(), false));
    EXPECT_EQ(line(five), Line(money("1"), money("12.23")));

    ASSERT_TRUE(RoundHorasExtra(company, QStringLiteral("00001"), sheet(), true));
    EXPECT_EQ(line(five), Line(money("5"), money("2.444")));
    EXPECT_EQ(line(meal), Line(money("3"), money("4.27")));
    EXPECT_EQ(line(elsewhere), Line(money("1"), money("9")));
}

TEST_P(RoundHorasExtraTest, SingleLineGroupsFollowTheGroupingValue)
{
    // Grouped at 10.005 but valued at its own 10: the group's total wins.
    const qint64 differs = overtime("1", "10.005", 2, 1, "10");
    const qint64 same = overtime("4", "7.5", 3);
    const qint64 zero = overtime("0", "3.333", 0);
    ASSERT_TRUE(RoundHorasExtra(company, QStringLiteral("00001"), sheet(), false));
    EXPECT_EQ(line(differs), Line(money("1"), money("10.01")));
    EXPECT_EQ(line(same), Line(money("4"), money("7.5")));
    EXPECT_EQ(line(zero), Line(money("0"), money("3.333")));
}

TEST_P(RoundHorasExtraTest, FailedRestoreReachesTheCallerAndNothingIsAdjusted)
{
    const qint64 five = overtime("5", "2.444", 0);
    overtime("1", "2.444", 0);
    exec(company, QStringLiteral("UPDATE MovRec SET Quantidade = 2 WHERE NumRegisto = ?"), {five});
    const db::Filter filters[] = {
        db::Filter(QStringLiteral("MovRec.NaoExiste"), 1),   // the statement fails
        db::Filter(QStringLiteral("Empregados.Codigo"), 1),  // refused before it runs
    };
    for (const db::Filter& f : filters) {
        db::DbError e;
        EXPECT_FALSE(RoundHorasExtra(company, QStringLiteral("00001"), f, false, &e));
        EXPECT_TRUE(e.isError());
        EXPECT_EQ(line(five), Line(money("2"), money("2.444")));
    }
    EXPECT_EQ(company.transactionDepth(), 0);
}

class LimiteHorasExtraTest : public payrolltest::SheetDbTest {
protected:
    void SetUp() override
    {
        SheetDbTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        gSession().NumDecRemune = 2;
        // Overtime base of 1000 from the employee file; a limit of 10 % caps at 100.
        exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, HExtraValorCalculo, LimiteHorasExtra) VALUES ('00001', 1000, 10)"));
    }
    qint64 overtime(const char* quantidade, const char* valor, int tipoLinha, const char* data, const char* hora)
    {
        return addLine({{"Proveniencia", 1}, {"HorasEx_TipoLinha", tipoLinha}, {"Quantidade", toVariant(money(quantidade))},
                        {"ValRemunDesconto", toVariant(money(valor))}, {"DataOcorre", data}, {"HoraIni", hora},
                        {"NumeroMov", 1}});
    }
    bool apply(db::DbError* e = nullptr)
    {
        return ApplyLimiteHorasExtra(company, QStringLiteral("00001"), QStringLiteral("2009"), 3,
                                     db::Filter(QStringLiteral("MovRec.NumeroMov"), 1), 3, e);
    }
};

TEST_P(LimiteHorasExtraTest, LinesAreCappedInDateAndTimeOrder)
{
    // Written out of order: the cap follows the date and starting time.
    const qint64 twenty = overtime("2", "10", 1, "2009-03-20", "18:00");
    const qint64 thirty = overtime("3", "10", 2, "2009-03-12", "20:00");
    const qint64 holiday = overtime("1", "30", 4, "2009-03-11", "09:00");
    const qint64 fifty = overtime("5", "10", 0, "2009-03-10", "19:00");
    const qint64 forty = overtime("4", "10", 0, "2009-03-10", "08:00");
    db::DbError e;
    ASSERT_TRUE(apply(&e)) << e.text().toStdString();
    EXPECT_EQ(line(forty), Line(money("4"), money("10")));
    EXPECT_EQ(line(fifty), Line(money("5"), money("10")));
    EXPECT_EQ(line(holiday), Line(money("1"), money("30")));
    EXPECT_EQ(line(thirty), Line(money("1"), money("10")));
    EXPECT_EQ(line(twenty), Line(money("2"), money("0")));
}

TEST_P(LimiteHorasExtraTest, FirstLineAboveTheLimitBecomesTheLimit)
{
    const qint64 big = overtime("15", "10", 0, "2009-03-02", "08:00");
    const qint64 after = overtime("1", "10", 0, "2009-03-03", "08:00");
    ASSERT_TRUE(apply());
    EXPECT_EQ(line(big), Line(money("1"), money("100")));
    EXPECT_EQ(line(after), Line(money("1"), money("0")));
}

TEST_P(LimiteHorasExtraTest, ExemptOrUnlimitedEmployeesKeepTheirLines)
{
    const qint64 big = overtime("15", "10", 0, "2009-03-02", "08:00");
    const struct {
        const char* what;
        QVariant naoRespeita;
        QVariant limite;
    } cases[] = {
        {"exempt", 1, 10},
        {"limit 0", 0, 0},
        {"limit Null", QVariant(), QVariant()},
    };
    for (const auto& c : cases) {
        exec(company, QStringLiteral("UPDATE Empregados SET HorasExNaoRespeitaLimites = ?, LimiteHorasExtra = ?"),
             {c.naoRespeita, c.limite});
        db::DbError e;
        EXPECT_TRUE(apply(&e)) << c.what;
        EXPECT_FALSE(e.isError()) << c.what;
        EXPECT_EQ(line(big), Line(money("15"), money("10"))) << c.what;
    }
}

QUORVATH_INSTANTIATE_ENGINES(RoundHorasExtraTest);
QUORVATH_INSTANTIATE_ENGINES(LimiteHorasExtraTest);

}  // namespace
