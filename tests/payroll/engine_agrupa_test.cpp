#include "payroll/engine_fixture.h"

#include <gtest/gtest.h>

using enginetest::C;

namespace {

class EngineAgrupaTest : public enginetest::EngineTest {
protected:
    LinhaDescontoFixo& fixa(qint32 trata, qint16 sujeito, const char* inc, const char* taxa, const char* valor,
                            const char* incEmpresa = "0", const char* valorEmpresa = "0")
    {
        WorkTable<LinhaDescontoFixo>& t = engine->Tabelas().gmvDescontosFixos;
        LinhaDescontoFixo& l = t.next(t.isBlank());
        l.TrataDesconto = trata;
        l.Sujeito = sujeito;
        l.Incidencia = C(inc);
        l.Taxa = C(taxa);
        l.Valor = C(valor);
        l.IncidenciaEmpresa = C(incEmpresa);
        l.TaxaEmpresa = C(taxa);
        l.ValorEmpresa = C(valorEmpresa);
        l.Penhora_TrataRemOrigem = -1;
        l.RetroTrataRemOrigem = -1;
        return l;
    }

    static QList<qint32> tratamentos(const CCDescontosAgrupados& g)
    {
        QList<qint32> out;
        for (const auto& x : g)
            out << x->TrataDesconto();
        return out;
    }
};

TEST_P(EngineAgrupaTest, SidesOfTheDeductionTableFillTheirCollections)
{
    fixa(5, 0, "100", "10", "10", "100", "20");
    fixa(6, 1, "100", "10", "10", "100", "20");
    fixa(7, 2, "100", "10", "10", "100", "20");
    fixa(8, 3, "100", "10", "10", "100", "20");
    engine->AgrupaDescontos(false, true);
    EXPECT_EQ(tratamentos(*engine->clsDescontosAgrupadosEmpregado()), (QList<qint32>{6, 7}));
    EXPECT_EQ(tratamentos(*engine->clsDescontosAgrupadosEmpresa()), (QList<qint32>{5, 7}));
}

TEST_P(EngineAgrupaTest, AGroupRoundedOnItsTotalTakesItsRateOnTheSummedBase)
{
    fixa(1, 1, "600", "11.5", "69.01");
    fixa(1, 1, "400", "11.5", "46.02");
    fixa(0, 1, "600", "11.5", "69.01");
    engine->AgrupaDescontos(false, true);
    const auto& g = *engine->clsDescontosAgrupadosEmpregado();
    ASSERT_EQ(g.Count(), 2);
    EXPECT_EQ(g.Item(1)->TrataDesconto(), 0);
    EXPECT_EQ(g.Item(1)->Valor(), C("69.01"));
    EXPECT_EQ(g.Item(2)->Incidencia(), C("1000"));
    EXPECT_EQ(g.Item(2)->Valor(), C("115"));
}

TEST_P(EngineAgrupaTest, ZeroLinesOpenNoGroupExceptRetroactiveDeductionsOfOrigin9)
{
    LinhaDescontoFixo& l = fixa(55, 1, "0", "0", "0");
    l.Proveniencia = 9;
    fixa(56, 1, "0", "0", "0");
    auto rems = std::make_shared<CCRemuneracoes>();
    auto descontos = std::make_shared<CCDescontos>();
    // incidence + rate + value = 0: no group.
    descontos->add(7, QStringLiteral("D07"), QString(), QString(), QString(), C("100"), C("0"), C("-100"), 0, QString(),
                   {}, {}, {}, {}, {}, {}, {}, {}, {}, 0, QString(), 0, 0, QString(), 0, 0, QString(), QString());
    rems->add(0, QString(), QStringLiteral("R01"), QString(), QString(), C("100"), descontos, 0, 0, {}, {}, QString(),
              {}, QString(), QString(), 1, 1, 0, 1, {}, QString(), 3, QStringLiteral("2024"), 8, QString(), QString(),
              QString(), 0, QString(), QString(), QString(), {}, 0, QString(), QString());
    engine->setClsRemuneracoes(rems);
    engine->AgrupaDescontos(false, true);
    EXPECT_EQ(tratamentos(*engine->clsDescontosAgrupadosEmpregado()), (QList<qint32>{55}));
    EXPECT_EQ(engine->clsDescontosAgrupadosEmpresa()->Count(), 0);
}

TEST_P(EngineAgrupaTest, LineDeductionsOfOneRateShareAGroupWithTheirIndependentWorkerPart)
{
    auto rems = std::make_shared<CCRemuneracoes>();
    // An independent-worker line never joins a group that stores no origin;
    // an ordinary line joins the one it opened.
    for (qint16 autonomo : {qint16(1), qint16(0)}) {
        auto descontos = std::make_shared<CCDescontos>();
        descontos->add(5, QStringLiteral("D05"), QString(), QString(), QString(), C("100"), C("10"), C("10"), 0,
                       QString(), {}, {}, C("100"), C("20"), C("20"), {}, {}, {}, {}, 0, QString(), 0, 0, QString(), 0,
                       0, QString(), QString());
        rems->add(0, QString(), QStringLiteral("R01"), QString(), QString(), C("100"), descontos, autonomo, 0, {}, {},
                  QString(), {}, QString(), QString(), 1, autonomo, 0, 1, {}, QString(), 3, QStringLiteral("2024"), 8,
                  QString(), QString(), QString(), 0, QString(), QString(), QString(), {}, 0, QString(), QString());
    }
    engine->setClsRemuneracoes(rems);
    engine->AgrupaDescontos(false, false);
    const auto& g = *engine->clsDescontosAgrupadosEmpregado();
    ASSERT_EQ(g.Count(), 1);
    EXPECT_EQ(g.Item(1)->Incidencia(), C("200"));
    EXPECT_EQ(g.Item(1)->Valor(), C("20"));
    EXPECT_EQ(g.Item(1)->ValorAutonomo(), C("10"));
    EXPECT_EQ(engine->clsDescontosAgrupadosEmpresa()->Item(1)->Valor(), C("40"));
}

TEST_P(EngineAgrupaTest, TaxGroupsOfOneRateMergeAndTheirTotalIsRounded)
{
    gSession().NumDecDescontos = 2;
    gSession().gblnMantemRemOrigem = false;
    auto grupos = std::make_shared<CCDescontosAgrupados>();
    grupos->add(5, -1, QStringLiteral("SS"), C("100"), C("11"), C("11"), C("5"), C("50"), 1, 0);
    grupos->add(0, -1, QStringLiteral("IRS"), C("100"), C("10"), C("10.004"));
    // An independent worker's group: its Incidencia already holds its own part.
    grupos->add(0, 21, QStringLiteral("IRS"), C("50"), C("10"), C("10.003"), C("10.003"), C("50"), 0, 1);
    grupos->add(0, -1, QStringLiteral("IRS"), C("40"), C("20"), C("8"));
    const auto antes = grupos;
    engine->ReagrupaDescontosIRS(grupos);
    ASSERT_NE(grupos, antes);
    ASSERT_EQ(grupos->Count(), 3);
    const auto copia = grupos->Item(1);
    EXPECT_EQ(copia->TrataDesconto(), 5);
    EXPECT_EQ(copia->ValorAutonomo(), Currency());
    EXPECT_EQ(copia->IncidenciaAutonomo(), Currency());
    EXPECT_EQ(copia->RetFixada(), 0);
    EXPECT_EQ(grupos->Item(2)->Incidencia(), C("150"));
    EXPECT_EQ(grupos->Item(2)->Valor(), C("20.01"));
    EXPECT_EQ(grupos->Item(3)->Taxa(), C("20"));
    EXPECT_EQ(antes->Item(2)->Incidencia(), C("100"));
}

TEST_P(EngineAgrupaTest, IncidenceSumsOverTheLines)
{
    auto rems = std::make_shared<CCRemuneracoes>();
    const auto linha = [&](qint16 autonomo, qint32 trataRemune, std::initializer_list<std::pair<qint32, const char*>> ds) {
        auto descontos = std::make_shared<CCDescontos>();
        for (const auto& [trata, inc] : ds)
            descontos->add(trata, QStringLiteral("D"), QString(), QString(), QString(), C(inc), {}, {}, 0, QString(),
                           {}, {}, C(inc), {}, {}, {}, {}, {}, {}, 0, QString(), 0, 0, QString(), 0, 0, QString(),
                           QString());
        rems->add(trataRemune, QString(), QStringLiteral("R"), QString(), QString(), C("100"), descontos, autonomo, 0, {},
                  {}, QString(), {}, QString(), QString(), 1, 1, 0, 1, {}, QString(), 3, QStringLiteral("2024"), 8,
                  QString(), QString(), QString(), 0, QString(), QString(), QString(), {}, 0, QString(), QString());
    };
    linha(0, 0, {{0, "100"}, {0, "7"}, {50, "0"}, {50, "30"}});
    linha(1, 21, {{0, "50"}, {50, "20"}});
    linha(1, 22, {{0, "60"}, {50, "25"}});
    engine->setClsRemuneracoes(rems);
    EXPECT_EQ(engine->GetIncidenciaTrataDesconto(1, 0), C("100"));
    EXPECT_EQ(engine->GetIncidenciaTrataDesconto(0, 50), C("45"));  // a line's first 50 only
    EXPECT_EQ(engine->GetIncidenciaRectroIRS(1, 21), C("20"));
    EXPECT_EQ(engine->GetIncidenciaRectroIRS(0, 99), C("30"));
}

QUORVATH_INSTANTIATE_ENGINES(EngineAgrupaTest);

}  // namespace
