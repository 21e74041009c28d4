#include "payroll/absence_fixture.h"
#include "payroll/support/subsrefeicao.h"

#include <gtest/gtest.h>

using absencetest::C;
using sessiontest::exec;

namespace {

class AbsenceQueriesTest : public absencetest::AbsenceTest {
protected:
    void SetUp() override
    {
        AbsenceTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(config, QStringLiteral("INSERT INTO Faltas (Codigo, Descricao, Unidade, TipoLancaDias, FaltaLimiteQuant, FaltaLimiteCod) "
                                    "VALUES ('01', 'Doença', 'D', 1, 30, '09'), ('02', 'Horas', 'H', 1, NULL, NULL), "
                                    "('09', 'Doença acima do limite', 'D', 1, 0, '')"));
    }
    // One posting written on several remunerations.
    void posting(int numeroMov, const char* falta, const char* unidade, const char* quantidade, const char* dataMov,
                 int remuneracoes = 1, QVariantMap extra = {})
    {
        const QString column = QLatin1String(unidade) == QLatin1String("D")   ? QStringLiteral("Faltas_NumDias")
                               : QLatin1String(unidade) == QLatin1String("H") ? QStringLiteral("Faltas_NumHoras")
                                                                               : QStringLiteral("Faltas_NumMinutos");
        for (int i = 0; i < remuneracoes; ++i) {
            QVariantMap v{{QStringLiteral("NumeroMov"), numeroMov},
                          {QStringLiteral("Faltas_Codigo"), QLatin1String(falta)},
                          {QStringLiteral("Faltas_Unidade"), QLatin1String(unidade)},
                          {QStringLiteral("Faltas_TipoLinha"), 1},
                          {QStringLiteral("Faltas_Justificada"), 1},
                          {QStringLiteral("DataMov"), QLatin1String(dataMov)},
                          {QStringLiteral("TrataRemunDesconto"), QStringLiteral("0%1").arg(i)},
                          {column, QString::fromLatin1(quantidade).toDouble()}};
            for (auto it = extra.begin(); it != extra.end(); ++it)
                v.insert(it.key(), it.value());
            line(v);
        }
    }
    QString end(const char* falta, const char* ini, const char* d, const char* h, const char* m, Currency* out = nullptr)
    {
        Currency dias = C(d), horas = C(h), minutos = C(m);
        bool ok = false;
        const QString r = faltas.GetFaltasDataFinal(QStringLiteral("E1"), QLatin1String(falta), QLatin1String(ini), dias, horas, minutos, &ok);
        EXPECT_TRUE(ok);
        if (out) {
            out[0] = dias;
            out[1] = horas;
            out[2] = minutos;
        }
        return r;
    }
};

TEST_P(AbsenceQueriesTest, LastDayOfAnAbsence)
{
    EXPECT_EQ(end("01", "2024-03-04", "1", "0", "0"), QStringLiteral("2024-03-04"));
    EXPECT_EQ(end("02", "2024-03-04", "0", "4", "0"), QStringLiteral("2024-03-04"));  // 0.5077 days: one
    EXPECT_EQ(end("01", "2024-01-30", "3", "0", "0"), QStringLiteral("2024-02-01"));
    EXPECT_EQ(end("01", "2024-03-15", "22", "0", "0"), QStringLiteral("2024-04-14"));  // a whole working month
    Currency q[3];
    EXPECT_EQ(end("02", "2024-03-04", "0", "16", "0", q), QStringLiteral("2024-03-05"));
    EXPECT_EQ(q[0], C("2"));
    EXPECT_EQ(q[2], C("960"));
    // Working days: Friday plus two working days ends on Tuesday.
    exec(config, QStringLiteral("UPDATE Faltas SET TipoLancaDias = 2 WHERE Codigo = '01'"));
    EXPECT_EQ(end("01", "2024-03-01", "3", "0", "0"), QStringLiteral("2024-03-05"));
    EXPECT_EQ(end("", "2024-03-01", "3", "0", "0"), QString());
    EXPECT_EQ(end("01", "2024-03-01", "0", "0", "0"), QString());
}

TEST_P(AbsenceQueriesTest, EmployeeTotalsAndAveragesCountEachPostingOnce)
{
    posting(1, "01", "D", "3", "2024-03-04", 3);
    posting(2, "01", "D", "4", "2024-03-11");
    posting(3, "02", "H", "8", "2024-03-12");
    posting(4, "01", "D", "5", "2024-05-02");  // outside the dates
    Currency d, h, m;
    ASSERT_TRUE(faltas.GetFaltasEmpregado(QStringLiteral("E1"), QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"), d, h, m,
                                          QStringLiteral("01"), 2));
    EXPECT_EQ(d, C("3.5"));
    ASSERT_TRUE(faltas.GetFaltasEmpregado(QStringLiteral("E1"), QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"), d, h, m,
                                          QString(), 1));
    EXPECT_EQ(d, C("7") + faltas.ConvertUnidades(C("8"), QStringLiteral("H"), QStringLiteral("D")));
    EXPECT_EQ(h, C("8") + faltas.ConvertUnidades(C("7"), QStringLiteral("D"), QStringLiteral("H")));

    Currency limite;
    QString codigo, descricao;
    bool ok = false;
    EXPECT_EQ(faltas.GetTotalUnidadesFaltaAno(QStringLiteral("E1"), QStringLiteral("2024"), QStringLiteral("01"), limite, codigo, descricao, &ok),
              C("12"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(limite, C("30"));
    EXPECT_EQ(codigo, QStringLiteral("09"));
    EXPECT_EQ(descricao, QStringLiteral("Doença acima do limite"));
    faltas.GetTotalUnidadesFaltaAno(QStringLiteral("E1"), QStringLiteral("2024"), QStringLiteral("02"), limite, codigo, descricao);
    EXPECT_EQ(codigo, QString());
    EXPECT_EQ(descricao, QString());

    EXPECT_EQ(faltas.GetFaltasEmDias(QStringLiteral("E1"), QString(), QString(), 0), C("12"));
    exec(company, QStringLiteral("UPDATE MovRec SET Faltas_Justificada = 0 WHERE NumeroMov = 4"));
    EXPECT_EQ(faltas.GetFaltasEmDias(QStringLiteral("E1"), QString(), QString(), 2), C("7"));
    EXPECT_EQ(faltas.GetFaltasEmDias(QStringLiteral("E1"), QString(), QString(), 1), C("5"));
}

TEST_P(AbsenceQueriesTest, MealSubsidyAlreadyDeductedLeavesTheGivenMovementOut)
{
    for (int mov : {7, 8})
        line({{QStringLiteral("NumeroMov"), mov}, {QStringLiteral("TrataRemunDesconto"), QStringLiteral("05")},
              {QStringLiteral("DataMov"), QStringLiteral("2024-03-05")}, {QStringLiteral("Quantidade"), 2}});
    bool ok = false;
    EXPECT_EQ(faltas.GetDiasSubsRefDescontados(QStringLiteral("E1"), QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"), 8, &ok),
              C("2"));
    EXPECT_TRUE(ok);
}

class MealSubsidyTest : public absencetest::AbsenceTest {
protected:
    void absence(int mov, const char* ano, int mes, const char* ini, const char* fim, int forma, const char* quantidade = "1")
    {
        line({{QStringLiteral("NumeroMov"), mov}, {QStringLiteral("Ano"), QLatin1String(ano)}, {QStringLiteral("Mes"), mes},
              {QStringLiteral("Faltas_TipoLinha"), 1}, {QStringLiteral("Faltas_SubsRefeicao"), 1},
              {QStringLiteral("Faltas_SubsRefeicaoFormaDesconta"), forma}, {QStringLiteral("DataIni"), QLatin1String(ini)},
              {QStringLiteral("DataFim"), QLatin1String(fim)}, {QStringLiteral("DataMov"), QLatin1String(ini)},
              {QStringLiteral("Quantidade"), QString::fromLatin1(quantidade).toDouble()}});
    }
    void holiday(const char* ini, int dias, const char* efeito = "2024-01-01", double numDias = 1)
    {
        line({{QStringLiteral("Proveniencia"), 5}, {QStringLiteral("IntegraSubsRefeicao"), 1}, {QStringLiteral("DataIni"), QLatin1String(ini)},
              {QStringLiteral("SubsRef_NumDias"), dias}, {QStringLiteral("DataEfeitoDescontos"), QLatin1String(efeito)},
              {QStringLiteral("Ferias_NumDias"), numDias}, {QStringLiteral("NumeroMov"), ++mov}});
    }
    Currency delayed(const char* ano, qint16 mes)
    {
        bool ok = false;
        const Currency r = CalcDiasSubsRefFeriasAtraso(QStringLiteral("E1"), QLatin1String(ano), mes, &ok);
        EXPECT_TRUE(ok);
        return r;
    }
    int mov = 100;
};

TEST_P(MealSubsidyTest, AbsencesOfTheMonthBeforeDeductTheirRemainingWorkingDays)
{
    absence(1, "2023", 12, "2023-12-04", "2023-12-08", 1);  // five working days
    line({{QStringLiteral("NumeroMov"), 1}, {QStringLiteral("Faltas_TipoLinha"), 4}, {QStringLiteral("SubsRef_NumDias"), 2}});
    absence(2, "2023", 12, "2023-12-11", "2023-12-12", 0);   // deducted in its own month
    absence(3, "2023", 11, "2023-11-06", "2023-11-07", 1);   // another month
    bool ok = false;
    EXPECT_EQ(CalcDiasSubsRefFaltas(company, QStringLiteral("E1"), QStringLiteral("2024"), 1, &ok), 3);
    EXPECT_TRUE(ok);
}

TEST_P(MealSubsidyTest, HolidaysDeductedWithADelay)
{
    holiday("2023-12-11", 4);
    holiday("2024-01-08", 3);
    holiday("2024-03-04", 5);
    EXPECT_EQ(delayed("2024", 3), C("5"));  // no delay: the month itself
    exec(company, QStringLiteral("UPDATE Configura SET AtrasoSubsRefFerias = 1"));
    EXPECT_EQ(delayed("2024", 1), C("4"));  // December, and November before it
    // Two months: January's holidays, and December's beyond February's 21 working days.
    exec(company, QStringLiteral("UPDATE Configura SET AtrasoSubsRefFerias = 2"));
    holiday("2023-12-18", 20);
    EXPECT_EQ(delayed("2024", 3), C("3") + C("3"));
    exec(company, QStringLiteral("UPDATE Configura SET AtrasoSubsRefFerias = 12"));
    bool ok = true;
    EXPECT_EQ(CalcDiasSubsRefFeriasAtraso(QStringLiteral("E1"), QStringLiteral("2024"), 3, &ok), Currency());
    EXPECT_FALSE(ok);
    EXPECT_EQ(prompt.messages().size(), 1);
}

TEST_P(MealSubsidyTest, HalfDaysLeaveAHalfWhenOdd)
{
    const auto halves = [&](bool ferias) { return CountMeiosDiasSubsRef(company, QStringLiteral("E1"), QStringLiteral("2024-06-30"), ferias); };
    EXPECT_EQ(halves(false), Currency());
    absence(1, "2024", 3, "2024-03-04", "2024-03-04", 0, "0.5");
    EXPECT_EQ(halves(false), C("0.5"));
    absence(2, "2024", 3, "2024-03-05", "2024-03-05", 0, "0.5");
    EXPECT_EQ(halves(false), Currency());
    absence(3, "2024", 3, "2024-03-06", "2024-03-06", 0, "0.5");
    EXPECT_EQ(halves(false), C("0.5"));
    holiday("2024-04-01", 0, "2024-04-01", 0.5);
    EXPECT_EQ(halves(false), C("0.5"));
    EXPECT_EQ(halves(true), Currency());
}

QUORVATH_INSTANTIATE_ENGINES(AbsenceQueriesTest);
QUORVATH_INSTANTIATE_ENGINES(MealSubsidyTest);

}  // namespace
