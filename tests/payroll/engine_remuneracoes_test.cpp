#include "payroll/deduction_fixture.h"

#include <gtest/gtest.h>

using enginetest::C;

namespace {

class EngineRemuneracoesTest : public enginetest::DeductionEngineTest {
protected:
    std::shared_ptr<CCRemuneracoes> carrega()
    {
        EXPECT_EQ(engine->CarregaRemuneracoesEmpregado(), 0);
        EXPECT_TRUE(engine->LoadRetencoesFixas(QStringLiteral("03"), QStringLiteral("2024")));
        EXPECT_TRUE(engine->LoadRemuneracoes());
        return engine->clsRemuneracoes();
    }

    static QStringList codigos(const CCRemuneracoes& c)
    {
        QStringList out;
        for (const auto& r : c)
            out << r->Remuneracao();
        return out;
    }
};

TEST_P(EngineRemuneracoesTest, EmployeeFileLinesComeFirstAndPartialSalarySecond)
{
    rem(1, "R01", "100", "00", "", {{QStringLiteral("Proveniencia"), 8}});
    rem(2, "R02", "100", "00", "", {{QStringLiteral("Proveniencia"), 11}});
    rem(3, "R03", "100", "00", "", {{QStringLiteral("Proveniencia"), 13}});
    rem(4, "R04", "100", "00", "", {{QStringLiteral("Proveniencia"), QVariant()}});
    const auto c = carrega();
    ASSERT_TRUE(c);
    EXPECT_EQ(codigos(*c), (QStringList{"R03", "R02", "R01"}));
    EXPECT_TRUE(c->DescontosAgrupados());
    EXPECT_EQ(c->Item(3)->Descontos()->Count(), 0);
}

TEST_P(EngineRemuneracoesTest, SettingsRowsOfALineMakeOneRecordAndBlankRowsAddNothing)
{
    rem(1, "R01", "1000");
    desconto(1, "R01", {{QStringLiteral("PerEmpregado"), m("10")}, {QStringLiteral("PerEmpresa"), m("20")},
                        {QStringLiteral("Sujeito"), QStringLiteral("2")}});
    desconto(1, "R01", {{QStringLiteral("Desconto"), QStringLiteral("D07")}, {QStringLiteral("TrataDesconto"), QStringLiteral("07")},
                        {QStringLiteral("PerEmpregado"), m("1")}, {QStringLiteral("OutroDesconto"), QStringLiteral("D08")},
                        {QStringLiteral("OutroDescontoTrata"), QStringLiteral("08")},
                        {QStringLiteral("OutroDescontoCondicoes"), QStringLiteral("SL")},
                        {QStringLiteral("PerEmpregadoOutroDesconto"), m("2")}});
    desconto(1, "R01", {{QStringLiteral("Desconto"), QString()}, {QStringLiteral("TrataDesconto"), QString()}});
    retencao("00", 0, "0", "40");
    const auto c = carrega();
    ASSERT_EQ(c->Count(), 1);
    const auto d = c->Item(1)->Descontos();
    ASSERT_EQ(d->Count(), 3);
    EXPECT_EQ(d->Item(1)->Codigo(), QStringLiteral("D05"));
    EXPECT_EQ(d->Item(1)->ValorEmpregado(), C("100"));
    EXPECT_EQ(d->Item(1)->ValorEmpresa(), C("200"));
    EXPECT_EQ(d->Item(2)->Codigo(), QStringLiteral("D07"));
    EXPECT_EQ(d->Item(2)->ValorEmpregado(), C("10"));
    // The other deduction starts from what the main one left.
    EXPECT_EQ(d->Item(3)->Codigo(), QStringLiteral("D08"));
    EXPECT_EQ(d->Item(3)->IncidenciaEmpregado(), C("990"));
    EXPECT_EQ(d->Item(3)->ValorEmpregado(), C("19.8"));
    EXPECT_FALSE(engine->RetencoesEmpregado[0].Aplicado);
}

TEST_P(EngineRemuneracoesTest, AFixedAmountWithholdingGoesToTheFirstDeductionOfItsGroupOnly)
{
    rem(1, "R01", "300");
    rem(2, "R02", "200");
    desconto(1, "R01", {});
    desconto(2, "R02", {});
    retencao("05", 0, "0", "30");
    const auto c = carrega();
    ASSERT_EQ(c->Count(), 2);
    const auto primeira = c->Item(1)->Descontos()->Item(1);
    EXPECT_EQ(primeira->RetencaoEmpregado(), 1);
    EXPECT_EQ(primeira->ValorEmpregado(), C("30"));
    EXPECT_EQ(primeira->RetValorEmpregado(), C("30"));
    EXPECT_EQ(primeira->RetTipoEmpregado(), QStringLiteral("0"));
    const auto segunda = c->Item(2)->Descontos()->Item(1);
    EXPECT_EQ(segunda->RetencaoEmpregado(), 1);
    EXPECT_EQ(segunda->ValorEmpregado(), Currency());
    EXPECT_EQ(segunda->TaxaEmpregado(), Currency());
    EXPECT_EQ(segunda->RetencaoEmpresa(), Currency());
}

TEST_P(EngineRemuneracoesTest, ProcessingListKeepsItsLinesAndATrailingSemicolonTheBlankOnes)
{
    rem(1, "R01", "100", "00", "1");
    rem(2, "R02", "100", "00", "2");
    rem(3, "R03", "100", "00", "3");
    rem(4, "R04", "100", "00", "");
    engine->ListaProcessamentos = QStringLiteral("1;3");
    EXPECT_EQ(codigos(*carrega()), (QStringList{"R01", "R03"}));
    engine->ListaProcessamentos = QStringLiteral("1;3;");
    EXPECT_EQ(codigos(*carrega()), (QStringList{"R01", "R03", "R04"}));
}

TEST_P(EngineRemuneracoesTest, IndependentWorkerLinesShareTheRateOfTheirJointAmount)
{
    for (const auto& b : {std::pair{"0", "120"}, std::pair{"120", "1000"}})
        insert(config, QStringLiteral("IRS"),
               {{QStringLiteral("Ano"), QStringLiteral("2024")}, {QStringLiteral("Tabela"), QStringLiteral("01")},
                {QStringLiteral("TipoMapa"), QStringLiteral("B")}, {QStringLiteral("LimiteInferior"), m(b.first)},
                {QStringLiteral("LimiteSuperior"), m(b.second)},
                {QStringLiteral("Nivel0"), m(QLatin1String(b.first) == QLatin1String("0") ? "10" : "20")}});
    engine->TipoMapaIRS = QStringLiteral("B");
    engine->AnoTabelaIRS = QStringLiteral("2024");
    engine->TabelaIRS = QStringLiteral("01");
    const QVariantMap autonomo{{QStringLiteral("RemuneTrataAutonomo"), 1}, {QStringLiteral("RemuneJuntaAutonomos"), 1}};
    rem(1, "R01", "100", "25", "", autonomo);
    rem(2, "R02", "50", "25", "", autonomo);
    for (const auto& [n, code] : {std::pair{1, "R01"}, std::pair{2, "R02"}})
        desconto(n, code, {{QStringLiteral("Desconto"), QStringLiteral("IRS")}, {QStringLiteral("TrataDesconto"), QStringLiteral("00")}});
    desconto(1, "R01", {{QStringLiteral("Desconto"), QStringLiteral("SEL")}, {QStringLiteral("TrataDesconto"), QStringLiteral("03")},
                        {QStringLiteral("NaoVaiTabIrs"), 1}, {QStringLiteral("PerEmpregado"), m("12.345")}});
    const auto c = carrega();
    ASSERT_EQ(c->Count(), 2);
    const auto irs1 = c->Item(1)->Descontos()->Item(1);
    const auto irs2 = c->Item(2)->Descontos()->Item(1);
    EXPECT_EQ(irs1->TaxaEmpregado(), C("20"));
    EXPECT_EQ(irs1->ValorEmpregado(), C("20"));
    EXPECT_EQ(irs2->TaxaEmpregado(), C("20"));
    EXPECT_EQ(irs2->ValorEmpregado(), C("10"));
    const auto selo = c->Item(1)->Descontos()->Item(2);
    EXPECT_EQ(selo->IncidenciaEmpregado(), C("80"));
    EXPECT_EQ(selo->ValorEmpregado(), C("9.88"));
}

QUORVATH_INSTANTIATE_ENGINES(EngineRemuneracoesTest);

}  // namespace
