#include "payroll/absence_fixture.h"
#include "payroll/absences/valuation.h"

#include <gtest/gtest.h>

using absencetest::C;
using sessiontest::exec;

namespace {

// Employee E1: 22 working days a month, 40 hours a week, 8 a day; the
// session month is March 2024 (21 working days).
class AbsenceValuationTest : public absencetest::AbsenceTest {
protected:
    void SetUp() override
    {
        AbsenceTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(config, QStringLiteral("INSERT INTO Remuneracoes (Codigo, Descricao, TrataRemune) VALUES ('R00', 'Vencimento', '00'), "
                                    "('R05', 'Subsídio de Refeição', '05'), ('R07', 'Prémio', '07')"));
        ctx.empregado = QStringLiteral("E1");
        ctx.unidade = QStringLiteral("D");
        ctx.quantidade = C("3");
        ctx.dias = C("3");
        ctx.dataIni = QStringLiteral("2024-03-11");
        ctx.dataFim = QStringLiteral("2024-03-13");
        ctx.dataMov = QStringLiteral("2024-03-15");
        ctx.FaltaAfectaOutras = 1;
        ctx.numDiasTrabMes = C("22");
        ctx.numHorasTrabSemana = C("40");
        ctx.numHorasTrabDia = C("8");
    }
    void remuneration(const char* codigo, const char* valor, int tipoVal = 0, int tipoQuantidade = 0, const char* quantidade = "0")
    {
        exec(company, QStringLiteral("INSERT INTO EmpregadoRemuneracoes (Empregado, Remuneracao, TipoRemune, Valor, TipoVal, TipoQuantidade, "
                                     "Quantidade) VALUES ('E1', ?, 'VE', ?, ?, ?, ?)"),
             {QLatin1String(codigo), QString::fromLatin1(valor).toDouble(), tipoVal, tipoQuantidade, QString::fromLatin1(quantidade).toDouble()});
    }
    QList<LinhaRemuneracaoFalta> load(const char* mes = "M", const char* ano = "2024")
    {
        ValorizacaoFalta v(company);
        v.ctx = ctx;
        QList<LinhaRemuneracaoFalta> rows;
        EXPECT_TRUE(v.LoadRemuneracoesFalta(QLatin1String(mes), QLatin1String(ano), false, rows));
        return rows;
    }
    ContextoValorizacao ctx;
};

TEST_P(AbsenceValuationTest, MonthlyAmountsByUnitAndSector)
{
    struct Case {
        const char* what;
        const char* unidade;
        const char* valor;
        bool publico;
        const char* quantidade;
        const char* unit;
    };
    const Case cases[] = {
        {"private day", "D", "1000", false, "3", "45.4545"},
        {"public day, divisors 6 and 30", "D", "1800", true, "3", "10.0000"},
        {"hour of 40-hour weeks", "H", "1040", false, "3", "6.0000"},
        {"minute", "M", "1040", false, "30", "0.1000"},
    };
    for (const Case& c : cases) {
        exec(company, QStringLiteral("DELETE FROM EmpregadoRemuneracoes"));
        remuneration("R00", c.valor);
        gSession().gblnFuncPublica = c.publico;
        ctx.unidade = QLatin1String(c.unidade);
        ctx.quantidade = C(c.quantidade);
        const QList<LinhaRemuneracaoFalta> rows = load();
        ASSERT_EQ(rows.size(), 1) << c.what;
        EXPECT_EQ(rows[0].ValUnitario.toString(), QLatin1String(c.unit)) << c.what;
        EXPECT_TRUE(rows[0].checked) << c.what;
        EXPECT_EQ(rows[0].Valor, rows[0].ValUnitario * C(c.quantidade)) << c.what;
    }
}

TEST_P(AbsenceValuationTest, AnAbsenceCompletingTheMonthTakesTheRestOfTheAmount)
{
    remuneration("R00", "1000");
    line({{QStringLiteral("NumeroMov"), 80}, {QStringLiteral("Unidade"), QStringLiteral("D")}, {QStringLiteral("Faltas_NumDias"), 19}});
    QList<LinhaRemuneracaoFalta> rows = load();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].ValUnitario.toString(), QStringLiteral("45.4548"));
    EXPECT_EQ(rows[0].Valor.toString(), QStringLiteral("136.3644"));
    // A paid remuneration is worth nothing to the absence.
    rows[0].Paga = 1;
    EXPECT_EQ(ValorizacaoFalta::Total(rows), Currency());
}

TEST_P(AbsenceValuationTest, NoDaysOrHoursToDivideByLeavesTheRowUncheckedAtZero)
{
    remuneration("R00", "1000");
    ctx.numDiasTrabMes = Currency();
    QList<LinhaRemuneracaoFalta> rows = load();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_FALSE(rows[0].checked);
    EXPECT_EQ(rows[0].Valor, Currency());
    ctx.unidade = QStringLiteral("H");
    ctx.numHorasTrabSemana = Currency();
    rows = load();
    EXPECT_FALSE(rows[0].checked);
    EXPECT_EQ(rows[0].ValUnitario, Currency());
}

TEST_P(AbsenceValuationTest, PartOfADayBelowHalfIsNotTakenFromADailyRemuneration)
{
    remuneration("R05", "7.5", 1, 0);
    ctx.unidade = QStringLiteral("H");
    ctx.TpDedRemDiasUt = 1;
    ctx.dataFim = ctx.dataIni;
    for (const auto& [horas, checked] : {std::pair{"3", false}, std::pair{"4", true}}) {
        ctx.quantidade = C(horas);
        const QList<LinhaRemuneracaoFalta> rows = load();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].checked, checked) << horas;
        EXPECT_EQ(rows[0].QuantidadeRecolher, checked ? C("1") : Currency()) << horas;
        EXPECT_EQ(rows[0].Quantidade, C("21")) << horas;  // March's working days
    }
}

TEST_P(AbsenceValuationTest, TreatmentFlagsLeaveRowsUncheckedAndPaid)
{
    remuneration("R00", "1000");
    remuneration("R07", "100");
    ctx.tratamentos = {QStringLiteral("00|1|1")};
    const QList<LinhaRemuneracaoFalta> rows = load();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_FALSE(rows[0].checked);
    EXPECT_EQ(rows[0].Paga, 1);
    EXPECT_TRUE(rows[1].checked);
    EXPECT_EQ(rows[1].Paga, 0);
}

TEST_P(AbsenceValuationTest, SpecialTreatmentTakesWholeBlocksOnly)
{
    remuneration("R07", "100");
    ctx.ListaTrataRemEspecial = QStringLiteral("07|3|25");
    struct Case {
        int posted;
        const char* q;
        bool checked;
    };
    for (const Case& c : {Case{2, "2", true}, Case{4, "1", false}, Case{1, "1", false}}) {
        exec(company, QStringLiteral("DELETE FROM MovRec"));
        line({{QStringLiteral("NumeroMov"), 90}, {QStringLiteral("Faltas_TipoLinha"), 1}, {QStringLiteral("Faltas_NumDias"), c.posted}});
        ctx.quantidade = C(c.q);
        const QList<LinhaRemuneracaoFalta> rows = load();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].checked, c.checked) << c.posted;
        EXPECT_EQ(rows[0].ValUnitario.toString(), QStringLiteral("25.0000")) << c.posted;
        if (c.checked) {
            EXPECT_EQ(rows[0].QuantidadeRecolher, C("1"));
        }
    }
    // A block of 0 is no rule at all.
    ctx.ListaTrataRemEspecial = QStringLiteral("07|0|25");
    const QList<LinhaRemuneracaoFalta> rows = load();
    EXPECT_EQ(rows[0].ValUnitario.toString(), QStringLiteral("4.5455"));
}

TEST_P(AbsenceValuationTest, MealSubsidyStopsAtTheDaysStillDue)
{
    // April 2024 has 22 working days; 20 were already deducted.
    gSession().MesTrabalho = QStringLiteral("4");
    remuneration("R05", "7.5", 1, 0);
    ctx.dataIni = QStringLiteral("2024-04-15");
    ctx.dataFim = QStringLiteral("2024-04-19");
    ctx.dataMov = QStringLiteral("2024-04-22");
    ctx.quantidade = C("5");
    line({{QStringLiteral("NumeroMov"), 91}, {QStringLiteral("Mes"), 4}, {QStringLiteral("TrataRemunDesconto"), QStringLiteral("05")},
          {QStringLiteral("Faltas_Unidade"), QStringLiteral("D")}, {QStringLiteral("Quantidade"), 20}});
    const QList<LinhaRemuneracaoFalta> rows = load();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].QuantidadeRecolher, C("2"));
    EXPECT_TRUE(rows[0].checked);
}

TEST_P(AbsenceValuationTest, MonthModeReadsTheMonthsMovementsAndAFailedReadListsNothing)
{
    remuneration("R00", "1000");
    line({{QStringLiteral("Mes"), 2}, {QStringLiteral("Proveniencia"), 13}, {QStringLiteral("RemunDesconto"), QStringLiteral("R00")},
          {QStringLiteral("ValRemunDesconto"), 880}, {QStringLiteral("Quantidade"), 1}});
    QList<LinhaRemuneracaoFalta> rows = load("2", "2024");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].Incidencia, C("880"));
    EXPECT_TRUE(load("1", "2024").isEmpty());

    exec(company, QStringLiteral("DROP TABLE EmpregadoRemuneracoes"));
    ValorizacaoFalta v(company);
    v.ctx = ctx;
    EXPECT_FALSE(v.LoadRemuneracoesFalta(QStringLiteral("M"), QStringLiteral("2024"), false, rows));
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_FALSE(prompt.messages().isEmpty());
}

}  // namespace

QUORVATH_INSTANTIATE_ENGINES(AbsenceValuationTest);
