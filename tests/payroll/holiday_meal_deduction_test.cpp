#include "payroll/absence_fixture.h"
#include "payroll/support/subsrefeicao.h"

#include <gtest/gtest.h>

using sessiontest::exec;

namespace {

// Employee E1 works Monday to Friday; the session month is March 2024.
class HolidayMealDeductionTest : public absencetest::AbsenceTest {
protected:
    void way(int deduzMes, int repartida)
    {
        exec(company, QStringLiteral("UPDATE Configura SET DeduzSubsRefMesFerias = %1, DedSubsRefRepartida = %2").arg(deduzMes).arg(repartida));
    }
    void holiday(const char* ini, const char* fim, int dias, QVariantMap extra = {})
    {
        QVariantMap v{{QStringLiteral("Proveniencia"), 5},
                      {QStringLiteral("DataIni"), QLatin1String(ini)},
                      {QStringLiteral("DataFim"), QLatin1String(fim)},
                      {QStringLiteral("SubsRef_NumDias"), dias},
                      {QStringLiteral("IntegraSubsRefeicao"), 1}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            v.insert(it.key(), it.value());
        line(v);
    }
    int deduction(const char* ano, int mes, bool expectOk = true)
    {
        bool ok = false;
        const qint16 r = CalcDeducaoSubsRefFerias(company, QStringLiteral("E1"), QLatin1String(ano), qint16(mes), &ok);
        EXPECT_EQ(ok, expectOk);
        return r;
    }
};

TEST_P(HolidayMealDeductionTest, SplitHolidayCountsOnlyTheWorkingDaysInsideThePeriod)
{
    way(1, 1);
    holiday("2023-03-28", "2023-04-03", 5);
    EXPECT_EQ(deduction("2023", 3), 4);  // Tuesday 28 to Friday 31
    holiday("2023-03-06", "2023-03-10", 3);
    EXPECT_EQ(deduction("2023", 3), 7);  // a holiday inside the period adds its own days
    holiday("2023-03-13", "2023-03-14", 2, {{QStringLiteral("FeriasAntesConfDed"), 1}});
    EXPECT_EQ(deduction("2023", 3), 7);
}

TEST_P(HolidayMealDeductionTest, WholeHolidaysAddOnlyThePreviousMonthsExcess)
{
    way(1, 0);
    holiday("2023-03-06", "2023-03-08", 3);
    EXPECT_EQ(deduction("2023", 3), 3);
    holiday("2023-02-01", "2023-02-28", 19);  // February 2023 has 20 working days
    EXPECT_EQ(deduction("2023", 3), 3);
    holiday("2023-02-27", "2023-02-28", 3);
    EXPECT_EQ(deduction("2023", 3), 5);
}

TEST_P(HolidayMealDeductionTest, SessionMonthHolidaysNeedAHolidayAllowanceSinceThePreviousMonth)
{
    way(0, 0);
    holiday("2024-03-04", "2024-03-06", 3, {{QStringLiteral("Ano"), QStringLiteral("2024")}, {QStringLiteral("Mes"), 3}});
    EXPECT_EQ(deduction("2024", 3), 0);
    line({{QStringLiteral("TrataRemunDesconto"), QStringLiteral("06")}, {QStringLiteral("DataMov"), QStringLiteral("2024-02-10")},
          {QStringLiteral("Proveniencia"), 1}});
    EXPECT_EQ(deduction("2024", 3), 3);
    // A delayed deduction taking effect in the month is added on top.
    holiday("2024-01-08", "2024-01-09", 2, {{QStringLiteral("DataEfeitoDescontos"), QStringLiteral("2024-03-01")}});
    EXPECT_EQ(deduction("2024", 3), 5);
}

TEST_P(HolidayMealDeductionTest, PreviousMonthAbsenceSpreadOverMoreWorkingDaysAddsTheDifference)
{
    way(0, 0);
    const auto absence = [&](const char* ini, const char* fim, int dias) {
        line({{QStringLiteral("Ano"), QStringLiteral("2024")}, {QStringLiteral("Mes"), 2}, {QStringLiteral("Faltas_TipoLinha"), 1},
              {QStringLiteral("TrataRemunDesconto"), QStringLiteral("05")}, {QStringLiteral("Faltas_Unidade"), QStringLiteral("D")},
              {QStringLiteral("Dias"), dias}, {QStringLiteral("DataIni"), QLatin1String(ini)}, {QStringLiteral("DataFim"), QLatin1String(fim)},
              {QStringLiteral("Faltas_Paga"), 0}});
    };
    absence("2024-02-12", "2024-02-12", 1);
    EXPECT_EQ(deduction("2024", 3), 0);
    absence("2024-02-05", "2024-02-09", 3);
    EXPECT_EQ(deduction("2024", 3), 2);
}

TEST_P(HolidayMealDeductionTest, AFailedReadIsShownAndReported)
{
    exec(company, QStringLiteral("DROP TABLE Configura"));
    EXPECT_EQ(deduction("2024", 3, false), 0);
    ASSERT_FALSE(prompt.messages().isEmpty());
    EXPECT_TRUE(prompt.messages().last().contains(QStringLiteral(" - ")));
}

}  // namespace

QUORVATH_INSTANTIATE_ENGINES(HolidayMealDeductionTest);
