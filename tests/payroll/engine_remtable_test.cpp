#include "payroll/engine_fixture.h"

#include <gtest/gtest.h>

using enginetest::C;

namespace {

class EngineRemTableTest : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        rem(1, "R01", "00", "1", "1000.555", "1", 8);
        rem(2, "R02", "05", "2", "10.10", "10", 8);
        rem(3, "R03", "55", "1", "7", "", 8);
        rem(4, "R04", "00", "1", "3", "", 13, 1);
        ASSERT_EQ(engine->CarregaRemuneracoesEmpregado(), 0);
    }

    void rem(qint32 numeroMov, const char* code, const char* trata, const char* qty, const char* value,
             const char* processamento, qint32 proveniencia, qint32 autonomo = 0)
    {
        line({{QStringLiteral("NumeroMov"), numeroMov}, {QStringLiteral("RemunDesconto"), QLatin1String(code)},
              {QStringLiteral("TrataRemunDesconto"), QLatin1String(trata)},
              {QStringLiteral("Quantidade"), toVariant(C(qty))}, {QStringLiteral("ValRemunDesconto"), toVariant(C(value))},
              {QStringLiteral("Processamento"), QLatin1String(processamento)},
              {QStringLiteral("Proveniencia"), proveniencia}, {QStringLiteral("RemuneTrataAutonomo"), autonomo}});
    }
};

TEST_P(EngineRemTableTest, LinesComeHighestValueFirstWithTheirProductInCurrency)
{
    const WorkTable<LinhaRemuneracaoValor>& t = engine->Tabelas().gmvRemuneracoesVE;
    ASSERT_EQ(t.size(), 4);
    EXPECT_EQ(t[0].Remuneracao, QStringLiteral("R01"));
    EXPECT_EQ(t[0].Valor, C("1000.555"));
    EXPECT_EQ(t[1].Valor, C("20.2"));
    EXPECT_EQ(t[1].TrataRemune, 5);
    EXPECT_EQ(t[2].Remuneracao, QStringLiteral("R03"));
}

TEST_P(EngineRemTableTest, ProcessingListsCompareWholeTrimmedCodesAndABlankProcessingCounts)
{
    const struct {
        qint32 tipo;
        const char* processamento;
        const char* lista;
        const char* expected;
    } cases[] = {
        {-1, "", "", "1030.755"},
        {0, "", "", "1003.555"},
        {-1, "1", "", "1000.555"},
        {-1, "", "10;", "30.2"},   // lines 10 and the two blank ones, not "1"
        {-1, "1", "1", "1010.555"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine->GetValoresRemuneracoesEmpregado(c.tipo, QLatin1String(c.processamento), QLatin1String(c.lista)),
                  C(c.expected))
            << c.tipo << " '" << c.processamento << "' '" << c.lista << "'";
}

TEST_P(EngineRemTableTest, PartialSumsCountEachLineOncePerEngine)
{
    EXPECT_EQ(engine->GetValoresRemuneracoesEmpregadoComFiltProc(0, 1, 0, 0), C("1003.555"));
    EXPECT_EQ(engine->GetValoresRemuneracoesEmpregadoComFiltProc(0, 1, 0, 0), Currency());
    EXPECT_EQ(engine->GetValoresRemuneracoesEmpregadoComFiltProc(-1, 1, 0, 0), C("27.2"));
    EXPECT_EQ(engine->GetValoresRemuneracoesEmpregadoComFiltProc(-1, 0, 1, 1), C("3"));
    engine->ListaProcessamentos = QStringLiteral("10;");
    EXPECT_EQ(engine->GetValoresRemuneracoesEmpregadoComFiltProc(-1, 0, 0, 0), C("30.2"));
}

TEST_P(EngineRemTableTest, OriginSumsLeaveOutRetroactiveTreatmentsAndMayTakeAbsencesOff)
{
    EXPECT_EQ(engine->GetValoresRemuneracoesEmpregadoProveniencia(8, QString(), 0), C("1020.755"));
    EXPECT_EQ(engine->GetValoresRemuneracoesEmpregadoProveniencia(13, QString(), 0), C("3"));
    falta({{QStringLiteral("NumeroMov"), 9}, {QStringLiteral("Processamento"), QStringLiteral("1")}});
    ASSERT_TRUE(engine->LoadFaltas());
    EXPECT_EQ(engine->GetValoresRemuneracoesEmpregadoProveniencia(8, QStringLiteral("1"), 1), C("950.555"));
}

TEST_P(EngineRemTableTest, AnEmployeeWithoutLinesLeavesOneBlankRecord)
{
    engine->CodigoEmpregado = QStringLiteral("E9");
    engine->CarregaRemuneracoesEmpregado();
    EXPECT_TRUE(engine->Tabelas().gmvRemuneracoesVE.isBlank());
    EXPECT_EQ(engine->GetValoresRemuneracoesEmpregadoProveniencia(0, QString(), 0), Currency());
}

QUORVATH_INSTANTIATE_ENGINES(EngineRemTableTest);

}  // namespace
