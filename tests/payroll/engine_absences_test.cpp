#include "payroll/engine_fixture.h"

#include <gtest/gtest.h>

using enginetest::C;
using enginetest::Engine;

namespace {

class EngineAbsencesTest : public enginetest::EngineTest {
protected:
    Currency valor(const QString& codigo, bool marca, qint32& dias, qint32 trataDesconto = -1, bool soIRS = false)
    {
        return engine->GetValorFaltas(codigo, soIRS, -1, marca, dias, false, 1, false, false, false, trataDesconto);
    }
};

TEST_P(EngineAbsencesTest, ThePercentageAppliedIsKeptBetweenZeroAndAHundred)
{
    const struct {
        QVariant stored;
        const char* expected;
    } cases[] = {{QVariant(), "100"}, {-5, "100"}, {0, "100"}, {150, "100"}, {40, "40"}};
    qint32 n = 1;
    for (const auto& c : cases)
        falta({{QStringLiteral("Faltas_PerAplic"), c.stored}, {QStringLiteral("NumeroMov"), n++}});
    ASSERT_TRUE(engine->LoadFaltas());
    ASSERT_EQ(faltas().size(), qsizetype(std::size(cases)));
    for (qsizetype i = 0; i < faltas().size(); ++i)
        EXPECT_EQ(faltas()[i].PerAplic, C(cases[i].expected)) << i;
}

TEST_P(EngineAbsencesTest, LoadKeepsTheListedProcessingsAndLeavesSubsidyLinesToTheSubsidyPass)
{
    falta({{QStringLiteral("Processamento"), QStringLiteral("01")}, {QStringLiteral("NumeroMov"), 1}});
    falta({{QStringLiteral("Processamento"), QStringLiteral(" 02 ")}, {QStringLiteral("NumeroMov"), 2}});
    falta({{QStringLiteral("Processamento"), QStringLiteral("03")}, {QStringLiteral("NumeroMov"), 3}});
    falta({{QStringLiteral("Processamento"), QStringLiteral("01")}, {QStringLiteral("NumeroMov"), 4},
           {QStringLiteral("Faltas_TipoLinha"), 2}});
    falta({{QStringLiteral("Processamento"), QStringLiteral("01")}, {QStringLiteral("NumeroMov"), 5},
           {QStringLiteral("Mes"), 4}, {QStringLiteral("MesCalculo"), 4}});
    engine->ListaProcessamentos = QStringLiteral("01; 02;");
    ASSERT_TRUE(engine->LoadFaltas());
    ASSERT_EQ(faltas().size(), 2);
    EXPECT_EQ(faltas()[0].NumeroMov, 1);
    EXPECT_EQ(faltas()[1].NumeroMov, 2);

    // A holiday subsidy in the period brings the type-2 line, with line type 0.
    line({{QStringLiteral("Proveniencia"), 13}, {QStringLiteral("TrataRemunDesconto"), QStringLiteral("06")},
          {QStringLiteral("NumeroMov"), 9}});
    ASSERT_TRUE(engine->CheckSubsidiosPeriodo());
    EXPECT_TRUE(engine->HaSubsidioFerias);
    ASSERT_TRUE(engine->LoadFaltas());
    ASSERT_EQ(faltas().size(), 3);
    EXPECT_EQ(faltas()[2].TipoLinhaFaltas, 0);
    EXPECT_EQ(faltas()[2].Valor, C("50"));
    EXPECT_EQ(faltas()[2].PerAplic, Currency());
}

TEST_P(EngineAbsencesTest, DaysAreCountedAsAWholeNumberRoundedHalfToEvenAtEachRecord)
{
    const struct {
        const char* dias;
        int records;
        qint32 expected;
    } cases[] = {{"0.5", 3, 0}, {"1.5", 1, 2}, {"1.5", 2, 4}};
    for (const auto& c : cases) {
        company.execute(QStringLiteral("DELETE FROM MovRec"));
        for (int i = 0; i < c.records; ++i)
            falta({{QStringLiteral("Dias"), toVariant(C(c.dias))}, {QStringLiteral("NumeroMov"), i + 1}});
        ASSERT_TRUE(engine->LoadFaltas());
        qint32 dias = -1;
        valor(QString(), false, dias);
        EXPECT_EQ(dias, c.expected) << c.dias << " x" << c.records;
    }
}

TEST_P(EngineAbsencesTest, ACodeWithMarkingCountsOnceUntilTheMarksAreCleared)
{
    falta({});
    falta({{QStringLiteral("NumeroMov"), 2}, {QStringLiteral("Faltas_Paga"), 1}});
    ASSERT_TRUE(engine->LoadFaltas());
    qint32 dias = 0;
    EXPECT_EQ(valor(QStringLiteral("R01"), true, dias), C("50"));
    EXPECT_EQ(dias, 1);
    EXPECT_EQ(valor(QStringLiteral("R01"), true, dias), Currency());
    EXPECT_EQ(dias, 0);
    // Without a code the marks are neither tested nor set.
    EXPECT_EQ(valor(QString(), true, dias), C("50"));
    EXPECT_EQ(valor(QString(), true, dias), C("50"));
    engine->ResetFaltas(true);
    EXPECT_EQ(valor(QStringLiteral("R01"), true, dias), Currency());
    engine->ResetFaltas(false);
    EXPECT_EQ(valor(QStringLiteral("R01"), true, dias), C("50"));
    EXPECT_EQ(engine->GetValorFaltasRemAnoMes(QStringLiteral("R01"), QStringLiteral("2024"), 3), C("50"));
    EXPECT_EQ(engine->GetValorFaltasRemAnoMes(QStringLiteral("R01"), QStringLiteral("2024"), 3), Currency());
    engine->MarcaFaltasJaProcessadas();
    EXPECT_FALSE(faltas()[0].Processada);
}

TEST_P(EngineAbsencesTest, IgnoreListsAreSearchedAsTextInTheValuationAndAsWholeCodesInTheSpecialOne)
{
    falta({{QStringLiteral("Faltas_ListaTrataDescontoIgnorar"), QStringLiteral("105;")}});
    ASSERT_TRUE(engine->LoadFaltas());
    qint32 dias = 0;
    EXPECT_EQ(valor(QString(), false, dias, 5), Currency());
    EXPECT_EQ(valor(QString(), false, dias, 10), Currency());
    EXPECT_EQ(valor(QString(), false, dias, 7), C("50"));
    Currency d, q, vp, qp, ip;
    EXPECT_EQ(engine->GetValorFaltasEspecial(QString(), false, -1, false, d, 5, 1, false, false, QString(), q, vp, qp, ip),
              C("50"));
    EXPECT_EQ(engine->GetValorFaltasEspecial(QString(), false, -1, false, d, 105, 1, false, false, QString(), q, vp, qp,
                                             ip),
              Currency());
}

TEST_P(EngineAbsencesTest, IncomeTaxAbsencesFollowTheirDeductionSetting)
{
    falta({{QStringLiteral("Faltas_Paga"), 1}});
    sessiontest::exec(company, QStringLiteral("INSERT INTO MovRec_Descontos (NumeroMov, Remuneracao, Desconto, TrataDesconto, "
                                              "IncideFalta) VALUES (1, 'R01', 'IRS', '00', 'L')"));
    // Valued on a retroactive deduction whose origin line ignores 00.
    const qint64 origem = line({{QStringLiteral("NumeroMov"), 7}, {QStringLiteral("IndiceMov"), 3},
                                {QStringLiteral("RemunDesconto"), QStringLiteral("R09")},
                                {QStringLiteral("Faltas_ListaTrataDescontoIgnorar"), QStringLiteral("05;00;")}});
    Q_UNUSED(origem);
    sessiontest::exec(company, QStringLiteral("INSERT INTO MovRec_Descontos (NumeroMov, Remuneracao, Desconto, TrataDesconto, "
                                              "IncideFalta) VALUES (7, 'R09', 'IRS', '00', 'N')"));
    falta({{QStringLiteral("NumeroMov"), 8}, {QStringLiteral("TrataRemunDesconto"), QStringLiteral("50")},
           {QStringLiteral("ChaveRectro"), QStringLiteral("00000000070000000003")}});
    falta({{QStringLiteral("NumeroMov"), 9}, {QStringLiteral("TrataRemunDesconto"), QStringLiteral("51")},
           {QStringLiteral("ChaveRectro"), QStringLiteral("00000000990000000001")}});
    ASSERT_TRUE(engine->LoadFaltas());
    ASSERT_EQ(faltas().size(), 3);
    EXPECT_TRUE(faltas()[0].TemIRS);
    EXPECT_EQ(faltas()[0].IncideFaltaIRS, QStringLiteral("L"));
    EXPECT_FALSE(faltas()[1].TemIRS);
    engine->MarcaFaltasDescontoIRS();
    EXPECT_TRUE(faltas()[1].TemIRS);
    EXPECT_FALSE(faltas()[2].TemIRS);
    // The paid absence counts for income tax; the deduction-valued one lacks "L".
    qint32 dias = 0;
    EXPECT_EQ(valor(QString(), false, dias, -1, true), C("50"));
}

TEST_P(EngineAbsencesTest, HourTotalsCountRecordsWithACode)
{
    falta({{QStringLiteral("Horas"), 4}});
    falta({{QStringLiteral("Horas"), 3}, {QStringLiteral("NumeroMov"), 2}, {QStringLiteral("TrataRemunDesconto"), QStringLiteral("05")},
           {QStringLiteral("AnoRefere"), QStringLiteral(" 2024")}});
    ASSERT_TRUE(engine->LoadFaltas());
    EXPECT_EQ(engine->GetNumHorasFaltas(-1), C("7"));
    EXPECT_EQ(engine->GetNumHorasFaltas(5), C("3"));
    EXPECT_EQ(engine->GetNumHorasFaltasQuadroPessoal(-1, 3, QStringLiteral("2024")), C("4"));
}

TEST_P(EngineAbsencesTest, AnHourAbsenceIsTurnedIntoDaysThroughTheMonthsHours)
{
    falta({{QStringLiteral("Unidade"), QStringLiteral("H")}, {QStringLiteral("Quantidade"), 16}, {QStringLiteral("Dias"), 0}});
    ASSERT_TRUE(engine->LoadFaltas());
    engine->m_NumHorasSemanais = C("40");
    engine->m_NumDiasTrabalhoMensal = 22;
    gSession().NumDecQuant = 4;
    Currency dias, quant, vp, qp, ip;
    // 52 x 40 / 12 = 173.3333 hours a month, 7.8788 a day, 2.0308 days, rounded to 2.
    EXPECT_EQ(engine->GetValorFaltasEspecial(QStringLiteral("R01"), false, -1, true, dias, 0, 1, false, false, QString(),
                                             quant, vp, qp, ip),
              C("800"));
    EXPECT_EQ(quant, C("2"));
    EXPECT_TRUE(faltas()[0].TempProcessada);
    EXPECT_EQ(engine->GetValorFaltasEspecial(QStringLiteral("R01"), false, -1, true, dias, 0, 1, false, false, QString(),
                                             quant, vp, qp, ip),
              Currency());

    engine->ResetFaltas(false);
    engine->m_NumDiasTrabalhoMensal = 0;
    EXPECT_EQ(engine->GetValorFaltasEspecial(QStringLiteral("R01"), false, -1, true, dias, 0, 1, false, false, QString(),
                                             quant, vp, qp, ip),
              Currency());
    ASSERT_FALSE(prompt.shown.isEmpty());
    EXPECT_EQ(prompt.shown.last().title, QStringLiteral("GetValorFaltas:"));
    EXPECT_TRUE(prompt.shown.last().text.startsWith(QStringLiteral("11 - ")));
}

TEST_P(EngineAbsencesTest, APublicSectorCompanyRoundsTheTotalOnceAndOthersEachValue)
{
    falta({{QStringLiteral("ValRemunDesconto"), toVariant(C("10.005"))}});
    falta({{QStringLiteral("ValRemunDesconto"), toVariant(C("10.005"))}, {QStringLiteral("NumeroMov"), 2}});
    ASSERT_TRUE(engine->LoadFaltas());
    const struct {
        bool publico;
        const char* expected;
    } cases[] = {{true, "20.01"}, {false, "20.02"}};
    for (const auto& c : cases) {
        gSession().gblnFuncPublica = c.publico;
        Currency d, q, vp, qp, ip;
        EXPECT_EQ(engine->GetValorFaltasEspecial(QString(), false, -1, false, d, -1, 0, false, false, QString(), q, vp,
                                                 qp, ip),
                  C(c.expected))
            << c.publico;
    }
}

TEST_P(EngineAbsencesTest, PartlyDeductedAbsencesAddTheIncidencePerUnitOfTheirLine)
{
    falta({{QStringLiteral("Faltas_PerAplic"), 50}, {QStringLiteral("Faltas_Paga"), 1},
           {QStringLiteral("IncidenciaRemunDesconto"), 1100}, {QStringLiteral("Quantidade"), 2}});
    line({{QStringLiteral("Proveniencia"), 13}, {QStringLiteral("RemunDesconto"), QStringLiteral("R01")},
          {QStringLiteral("NumeroMov"), 5}, {QStringLiteral("Cadastro_TipoVal"), 0},
          {QStringLiteral("NumDiasTrabalhoMensal"), 22}, {QStringLiteral("MesRefere"), 2}});
    line({{QStringLiteral("Proveniencia"), 13}, {QStringLiteral("RemunDesconto"), QStringLiteral("R01")},
          {QStringLiteral("NumeroMov"), 6}, {QStringLiteral("Cadastro_TipoVal"), 1},
          {QStringLiteral("Cadastro_TipoQuantidade"), 2}});
    ASSERT_TRUE(engine->LoadFaltas());
    engine->m_NumHorasSemanais = C("40");
    engine->m_NumDiasTrabalhoMensal = 22;
    Currency d, q, vp, qp, ip;
    EXPECT_EQ(engine->GetValorFaltasEspecial(QStringLiteral("R01"), false, -1, true, d, 0, 1, false, false, QString(), q,
                                             vp, qp, ip),
              Currency());
    // The paid absence is not counted, yet enters the partial totals; the
    // line of its own reference month (the second) gives the incidence.
    EXPECT_FALSE(faltas()[0].TempProcessada);
    EXPECT_EQ(vp, C("100"));
    EXPECT_EQ(qp, C("2"));
    EXPECT_EQ(ip, C("1100"));
}

QUORVATH_INSTANTIATE_ENGINES(EngineAbsencesTest);

}  // namespace
