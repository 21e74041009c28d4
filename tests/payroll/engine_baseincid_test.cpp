#include "payroll/deduction_fixture.h"
#include "payroll/engine/engine_values.h"

#include <gtest/gtest.h>

using enginetest::C;

namespace {

TEST(EngineProdutoDividido, QuotientsAreStoredHalfToEven)
{
    EXPECT_EQ(engine::produtoDividido(C("0.0003"), C("50"), 100), C("0.0002"));
    EXPECT_EQ(engine::produtoDividido(C("0.0001"), C("50"), 100), C("0"));
    EXPECT_EQ(engine::produtoDividido(C("1000"), C("10"), 100), C("100"));
    EXPECT_EQ(engine::produtoDividido(C("1200"), C("14"), 12), C("1400"));
    EXPECT_EQ(engine::produtoDividido(C("5"), C("1"), 0), C("0"));
}

TEST(EngineFaltasPorUnidade, AbsenceValueUnderAPerUnitLimit)
{
    struct Caso {
        const char* nome;
        const char* cond;
        qint32 tipoVal;
        const char* abs;
        const char* qtd;
        const char* vp;
        const char* ip;
        const char* lims;
        const char* lime;
        const char* expected;
    } casos[] = {
        {"B above the limit", "XL", 0, "20", "2", "0", "0", "4", "4", "12"},
        {"B not above the limit", "XL", 0, "6", "2", "0", "0", "4", "4", "6"},
        {"C", "AL", 0, "6", "2", "0", "0", "4", "4", "2"},
        {"A1 partly paid", "XL", 1, "30", "2", "10", "12", "5", "4", "20"},
    };
    for (const Caso& c : casos) {
        LinhaFaltasPorUnidade l;
        l.Condicoes = QLatin1String(c.cond);
        l.TipoVal = c.tipoVal;
        l.TipoQuantidade = 2;
        l.Faltas = C(c.abs);
        l.Quantidade = C(c.qtd);
        l.ValorParcial = C(c.vp);
        l.IncidenciaParcial = C(c.ip);
        l.LimiteLado = C(c.lims);
        l.LimiteEmpregado = C(c.lime);
        FaltasPorUnidade estado;
        EXPECT_EQ(ValorFaltasLimitePorUnidade(l, estado), C(c.expected)) << c.nome;
    }
}

TEST(EngineFaltasPorUnidade, PerDayLimitIsScaledWheneverFewerDaysThanAMonthAreMissed)
{
    gSession().NumDecRemune = 2;
    LinhaFaltasPorUnidade l;
    l.Condicoes = QStringLiteral("XL");
    l.TipoVal = 1;
    l.TipoQuantidade = 2;
    l.Faltas = C("100");
    l.Quantidade = C("5");
    l.NumDias = C("5");
    l.DiasTrabalhoMensal = C("22");
    l.QuantidadeCadastro = C("22");
    l.LimiteLado = C("10");
    // A value kept from an earlier line above the month's days must not
    // leave the scaled limit of that line in use.
    FaltasPorUnidade estado{C("50"), C("0")};
    EXPECT_EQ(ValorFaltasLimitePorUnidade(l, estado), C("50"));
    EXPECT_EQ(estado.LimiteDiario, C("10"));
    EXPECT_EQ(estado.Guardado, C("50"));
}

class EngineBaseIncidTest : public enginetest::DeductionEngineTest {
protected:
    BaseIncid base(qint32 trata = 5, qint32 sujeito = 1)
    {
        EXPECT_EQ(engine->CarregaRemuneracoesEmpregado(), 0);
        PedidoBaseIncid p;
        p.TrataDesconto = trata;
        p.Sujeito = sujeito;
        BaseIncid r;
        EXPECT_TRUE(engine->GetBaseIncidTrataDesconto(p, r));
        return r;
    }
};

TEST_P(EngineBaseIncidTest, ConditionsAgainstTheLimitBase)
{
    rem(1, "R01", "1000");
    const struct {
        const char* nome;
        QVariantMap settings;
        const char* incidencia;
        const char* valor;
    } casos[] = {
        {"SL", {{QStringLiteral("PerEmpregado"), m("11")}}, "1000", "110"},
        {"EL at the limit",
         {{QStringLiteral("CondicoesDesconto"), QStringLiteral("EL")}, {QStringLiteral("LimEmpregado"), m("1000")},
          {QStringLiteral("PerEmpregado"), m("10")}},
         "0", "0"},
        {"EL a cent below",
         {{QStringLiteral("CondicoesDesconto"), QStringLiteral("EL")}, {QStringLiteral("LimEmpregado"), m("999.99")},
          {QStringLiteral("PerEmpregado"), m("10")}},
         "1000", "100"},
        {"AL fixed value above the limit",
         {{QStringLiteral("CondicoesDesconto"), QStringLiteral("AL")}, {QStringLiteral("LimEmpregado"), m("500")},
          {QStringLiteral("ValEmpregado"), m("600")}},
         "500", "500"},
        {"XL excess",
         {{QStringLiteral("CondicoesDesconto"), QStringLiteral("XL")}, {QStringLiteral("LimEmpregado"), m("800")},
          {QStringLiteral("PerEmpregado"), m("10")}},
         "200", "20"},
        {"XL on a percentage of base pay",
         {{QStringLiteral("CondicoesDesconto"), QStringLiteral("XL")}, {QStringLiteral("TipoLimite"), QStringLiteral("P")},
          {QStringLiteral("AplicLimite"), QStringLiteral("2")}, {QStringLiteral("LimEmpregado"), m("90")},
          {QStringLiteral("PerEmpregado"), m("10")}},
         "100", "10"},
    };
    for (const auto& c : casos) {
        sessiontest::exec(company, QStringLiteral("DELETE FROM MovRec_Descontos"));
        desconto(1, "R01", c.settings);
        const BaseIncid r = base();
        EXPECT_EQ(r.Incidencia, C(c.incidencia)) << c.nome;
        EXPECT_EQ(r.Valor, C(c.valor)) << c.nome;
    }
}

TEST_P(EngineBaseIncidTest, ALineWithTwoRowsOfTheTreatmentCountsItsIncidenceOnce)
{
    rem(1, "R01", "1000");
    desconto(1, "R01", {{QStringLiteral("PerEmpregado"), m("10")}});
    desconto(1, "R01", {{QStringLiteral("Desconto"), QStringLiteral("D06")}, {QStringLiteral("PerEmpregado"), m("5")}});
    const BaseIncid r = base();
    EXPECT_EQ(r.Incidencia, C("1000"));
    EXPECT_EQ(r.Valor, C("150"));
    EXPECT_EQ(r.Taxa, C("15"));
}

TEST_P(EngineBaseIncidTest, SidesOfTheRowsDecideWhichSideCounts)
{
    rem(1, "R01", "100");
    rem(2, "R02", "200");
    rem(3, "R03", "400");
    desconto(1, "R01", {{QStringLiteral("Sujeito"), QStringLiteral("2")}, {QStringLiteral("PerEmpregado"), m("10")},
                        {QStringLiteral("PerEmpresa"), m("20")}});
    desconto(2, "R02", {{QStringLiteral("Sujeito"), QStringLiteral("1")}, {QStringLiteral("PerEmpregado"), m("10")}});
    desconto(3, "R03", {{QStringLiteral("Sujeito"), QStringLiteral("0")}, {QStringLiteral("PerEmpresa"), m("20")}});
    const BaseIncid empregado = base(5, 1);
    EXPECT_EQ(empregado.Incidencia, C("300"));
    EXPECT_EQ(empregado.Valor, C("30"));
    const BaseIncid empresa = base(5, 0);
    EXPECT_EQ(empresa.Incidencia, C("500"));
    EXPECT_EQ(empresa.Valor, C("100"));
}

TEST_P(EngineBaseIncidTest, OtherDeductionWorksOnWhatTheMainOneLeaves)
{
    rem(1, "R01", "1000");
    desconto(1, "R01", {{QStringLiteral("TrataDesconto"), QStringLiteral("07")}, {QStringLiteral("PerEmpregado"), m("10")},
                        {QStringLiteral("OutroDescontoTrata"), QStringLiteral("05")},
                        {QStringLiteral("OutroDescontoSujeito"), QStringLiteral("1")},
                        {QStringLiteral("OutroDescontoCondicoes"), QStringLiteral("SL")},
                        {QStringLiteral("PerEmpregadoOutroDesconto"), m("2")}});
    const BaseIncid r = base();
    EXPECT_EQ(r.Incidencia, C("900"));
    EXPECT_EQ(r.Valor, C("18"));
}

TEST_P(EngineBaseIncidTest, NoLineLeavesZerosAndTheFixedFlagAlone)
{
    rem(1, "R01", "1000");
    desconto(1, "R01", {{QStringLiteral("PerEmpregado"), m("10")}});
    EXPECT_EQ(engine->CarregaRemuneracoesEmpregado(), 0);
    PedidoBaseIncid p;
    p.TrataDesconto = 9;
    BaseIncid r{C("1"), C("1"), C("1"), C("1"), true};
    ASSERT_TRUE(engine->GetBaseIncidTrataDesconto(p, r));
    EXPECT_EQ(r.Incidencia, Currency());
    EXPECT_EQ(r.Taxa, Currency());
    EXPECT_EQ(r.Valor, Currency());
    EXPECT_TRUE(r.RetencaoFixa);
}

TEST_P(EngineBaseIncidTest, ProcessingListKeepsOnlyItsLines)
{
    rem(1, "R01", "1000", "00", "1");
    rem(2, "R02", "500", "00", "2");
    desconto(1, "R01", {{QStringLiteral("PerEmpregado"), m("10")}});
    desconto(2, "R02", {{QStringLiteral("PerEmpregado"), m("10")}});
    engine->ListaProcessamentos = QStringLiteral("2");
    EXPECT_EQ(base().Incidencia, C("500"));
}

TEST_P(EngineBaseIncidTest, FixedWithholdingsTakeTheirGroupsBase)
{
    rem(1, "R01", "1000");
    desconto(1, "R01", {{QStringLiteral("PerEmpregado"), m("3")}});
    retencao("05", 1, "10", "0");
    retencao("07", 0, "0", "50");
    retencao("08", 0, "0", "50", "04");
    EXPECT_EQ(engine->CarregaRemuneracoesEmpregado(), 0);
    ASSERT_TRUE(engine->LoadRetencoesFixas(QStringLiteral("03"), QStringLiteral("2024")));
    Currency taxa, valor, incidencia;
    qint16 dinamico = 0;
    ASSERT_EQ(engine->GetRetencaoFixa(5, 1, taxa, valor, incidencia, dinamico), 1);
    EXPECT_EQ(valor, C("100"));
    EXPECT_EQ(taxa, C("10"));
    EXPECT_EQ(incidencia, C("1000"));
    EXPECT_EQ(dinamico, 1);
    ASSERT_EQ(engine->GetRetencaoFixa(7, 1, taxa, valor, incidencia, dinamico), 1);
    EXPECT_EQ(taxa, Currency());
    EXPECT_EQ(valor, C("50"));
    EXPECT_EQ(incidencia, Currency());
    EXPECT_EQ(engine->GetRetencaoFixa(8, 1, taxa, valor, incidencia, dinamico), -1);
    EXPECT_EQ(engine->GetRetencaoFixa(5, 0, taxa, valor, incidencia, dinamico), -1);
    EXPECT_EQ(engine->GetRetencaoFixa(5, 2, taxa, valor, incidencia, dinamico), -1);
    EXPECT_EQ(valor, C("50"));  // untouched by the failed look-ups

    // The withholding now replaces the configured 3 %.
    const BaseIncid r = base();
    EXPECT_TRUE(r.RetencaoFixa);
    EXPECT_EQ(r.Valor, C("100"));
    EXPECT_EQ(r.Taxa, C("10"));
}

TEST_P(EngineBaseIncidTest, AFixedValueWithholdingOverSeveralLinesCountsOnce)
{
    rem(1, "R01", "100");
    rem(2, "R02", "100");
    rem(3, "R03", "100");
    for (qint32 n = 1; n <= 3; ++n)
        desconto(n, QStringLiteral("R0%1").arg(n).toLatin1().constData(), {});
    retencao("05", 0, "0", "30");
    EXPECT_EQ(engine->CarregaRemuneracoesEmpregado(), 0);
    ASSERT_TRUE(engine->LoadRetencoesFixas(QStringLiteral("03"), QStringLiteral("2024")));
    const BaseIncid r = base();
    EXPECT_EQ(r.Incidencia, C("300"));
    EXPECT_EQ(r.Valor, C("30"));
    EXPECT_EQ(r.Taxa, C("10"));
}

QUORVATH_INSTANTIATE_ENGINES(EngineBaseIncidTest);

}  // namespace
