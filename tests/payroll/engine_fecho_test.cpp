#include "payroll/engine_lines.h"
#include "payroll/engine_processa_fixture.h"

#include <gtest/gtest.h>

using enginetest::C;
using enginetest::descontoLinha;
using enginetest::linha;

namespace {

class EngineFechoTest : public enginetest::ProcessaEngineTest {
protected:
    void SetUp() override
    {
        ProcessaEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        regra(0, 1, 1);
    }

    // A tax group of 1,000.00 at 11.5 % whose lines summed to 114.99, the
    // retroactive tax group, and a group the passes left empty.
    void preparaGrupos()
    {
        auto emp = std::make_shared<CCDescontosAgrupados>();
        emp->add(0, -1, QString(), C("1000"), C("11.5"), C("114.99"));
        emp->add(50, -1, QString(), C("100"), C("11.5"), C("11.49"));
        emp->add(7, -1, QString(), {}, {}, {});
        engine->setClsDescontosAgrupadosEmpregado(emp);
        auto ent = std::make_shared<CCDescontosAgrupados>();
        ent->add(0, -1, QString(), C("1000"), C("11.5"), C("114.99"));
        engine->setClsDescontosAgrupadosEmpresa(ent);
        engine->setClsRemuneracoes(std::make_shared<CCRemuneracoes>());
    }
};

TEST_P(EngineFechoTest, TheTaxIsRecomputedOnTheGroupWhereTheCompanyRegularisesIt)
{
    struct Case {
        qint16 regulariza;
        const char* lista;
        bool activa;
        qint16 dinamico;
        const char* valor;
    };
    const Case cases[] = {
        {1, "", false, 0, "115"},
        {1, "", true, 1, "115"},        // a withholding rate does not block it
        {1, "", true, 0, "114.99"},     // a fixed amount does
        {1, "01;", false, 0, "114.99"}, // nor with a list of processings
        {0, "", false, 0, "114.99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.regulariza) + c.lista + std::to_string(c.activa) + std::to_string(c.dinamico));
        preparaGrupos();
        engine->RegularizaIRS = c.regulariza;
        engine->ListaProcessamentos = QLatin1String(c.lista);
        LinhaRetencaoFixa fixa;
        fixa.Activa = c.activa;
        fixa.Dinamico = c.dinamico;
        engine->RetencoesEmpregado.assign(1, fixa);
        ASSERT_TRUE(engine->PassosFinais(false));
        EXPECT_EQ(grupos(engine->clsDescontosAgrupadosEmpregado()),
                  QStringLiteral("0/-1 1000.0000 11.5000 %1; 50/-1 100.0000 11.5000 11.4900")
                      .arg(C(c.valor).toString())
                      .toStdString());
        EXPECT_EQ(engine->clsDescontosAgrupadosEmpresa()->Item(1)->Valor(), C(c.valor));
    }
    // Another period mode has no month to ask the rule of.
    preparaGrupos();
    engine->RegularizaIRS = 1;
    engine->ListaProcessamentos.clear();
    engine->RetencoesEmpregado.assign(1, LinhaRetencaoFixa{});
    engine->DefinePeriodo(2, QString(), QString(), 0, QString());
    ASSERT_TRUE(engine->PassosFinais(false));
    EXPECT_EQ(engine->clsDescontosAgrupadosEmpregado()->Item(1)->Valor(), C("114.99"));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(EngineFechoTest, AComputationEndsWithTheSurchargeOfItsMovement)
{
    vencimento(1, "2000");
    line({{QStringLiteral("NumeroMov"), 5}, {QStringLiteral("IDRemunDesconto"), QStringLiteral("D")},
          {QStringLiteral("RemunDesconto"), QStringLiteral("D31")}, {QStringLiteral("TrataRemunDesconto"), QStringLiteral("31")},
          {QStringLiteral("Processamento"), QStringLiteral("01")}, {QStringLiteral("Proveniencia"), 8},
          {QStringLiteral("Quantidade"), 1}, {QStringLiteral("TabelaIRS"), QStringLiteral("01")},
          {QStringLiteral("TipoMapaIRS"), QStringLiteral("B")}, {QStringLiteral("AnoTabelaIRS"), QStringLiteral("2024")}});
    desconto(5, "", {{QStringLiteral("Desconto"), QStringLiteral("D31")}, {QStringLiteral("TrataDesconto"), QStringLiteral("31")},
                     {QStringLiteral("TipoDesconto"), QStringLiteral("P")}, {QStringLiteral("TipoIncidencia"), QStringLiteral("U")},
                     {QStringLiteral("PerEmpregado"), m("3.5")}});
    engine->Retro_SetParsSTIRS(C("505"), {}, 0, {}, 0, -1, 0);
    ASSERT_TRUE(processa()) << engine->UltimoErro().toStdString();
    // 2,000.00 less the tax (12.3 %: 246.00) and the minimum wage, at 3.5 %.
    const auto g = engine->clsDescontosAgrupadosEmpregado();
    const qint32 i = g->Find(31, -1);
    ASSERT_GT(i, 0) << grupos(g);
    EXPECT_EQ(g->Item(i)->Incidencia(), C("1249"));
    EXPECT_EQ(g->Item(i)->Taxa(), C("3.5"));
    EXPECT_EQ(g->Item(i)->Valor(), C("43.72"));
}

TEST_P(EngineFechoTest, TheSnapshotRunComputesAListOrSaysWhyNot)
{
    vencimento(1, "1000");
    vencimento(2, "500", {{QStringLiteral("Processamento"), QStringLiteral("02")}});
    const auto corre = [&](const char* fim, const char* lista, bool& concluido, const char* empregado = "E1") {
        return engine->ProcessaEmpregadoIRS(QLatin1String(empregado), 0, QStringLiteral("2024-03-01"), QLatin1String(fim), 0,
                                            QString(), {}, db::Filter(), QString(), false, QStringLiteral("MovRec"),
                                            QStringLiteral("MovRec_Descontos"), -1, QLatin1String(lista), concluido);
    };
    bool concluido = false;
    ASSERT_TRUE(corre("2024-03-31", "02;", concluido));
    EXPECT_TRUE(concluido);
    EXPECT_EQ(grupos(engine->clsDescontosAgrupadosEmpregado()), "0/-1 500.0000 12.3000 61.5000; 1/-1 500.0000 11.0000 55.0000");
    // The tax data are the period's: a list without lines computes nothing.
    ASSERT_TRUE(corre("2024-03-31", "09;", concluido));
    EXPECT_TRUE(concluido);
    EXPECT_EQ(engine->clsDescontosAgrupadosEmpregado()->Count(), 0);
    ASSERT_TRUE(corre("2024-03-31", "02;", concluido, "E9"));
    EXPECT_FALSE(concluido);
    EXPECT_TRUE(prompt.shown.isEmpty());
    // Missing dates: said, and the run goes on without this snapshot.
    ASSERT_TRUE(corre("", "02;", concluido));
    EXPECT_FALSE(concluido);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown.last().text, QStringLiteral("Tem que Definir as datas de Inicio e Fim!"));
    EXPECT_EQ(prompt.shown.last().title, QStringLiteral("SetEmpregado"));
}

// Retroactive pay of 2007 and 2008 with retroactive tax (50) and social
// security (51).
class EngineRetroAnosTest : public EngineFechoTest {
protected:
    void linhas()
    {
        auto rem = std::make_shared<CCRemuneracoes>();
        for (const auto& [ano, inc, irs, ss] : {std::tuple{"2008", "300", "30", "33"}, std::tuple{"2007", "200", "20", "22"}}) {
            const auto r = linha(*rem, 50, inc, 0, 19);
            r->setAnoRefere(QLatin1String(ano));
            descontoLinha(*r, 50, inc, "10", irs);
            descontoLinha(*r, 51, inc, "11", ss);
        }
        linha(*rem, 0, "1000");  // this year's pay: no part of it
        engine->setClsRemuneracoes(rem);
    }

    std::string anos() const
    {
        QStringList out;
        for (const auto& g : *engine->clsDescontosAgrupadosAnos())
            out << QStringLiteral("%1/%2 %3 %4%5")
                       .arg(g->TrataDesconto())
                       .arg(g->AnoRefere(), g->Incidencia().toString(2), g->Valor().toString(2),
                            g->Interno_NaoExisteNasRemune() ? QStringLiteral("*") : QString());
        return out.join(QStringLiteral("; ")).toStdString();
    }
};

TEST_P(EngineRetroAnosTest, RetroactiveDeductionsAreGroupedPerYearAndAddUpToTheEmployeesGroups)
{
    linhas();
    auto emp = std::make_shared<CCDescontosAgrupados>();
    emp->add(50, -1, QString(), C("500"), C("10"), C("50"));
    emp->add(51, -1, QString(), C("500"), C("11"), C("55"));
    emp->add(60, -1, QStringLiteral("Outro"), {}, {}, C("40"));
    engine->setClsDescontosAgrupadosEmpregado(emp);
    EXPECT_EQ(engine->LoadDescontosRetroAnos(1), "2007;2008;2024;");
    // The groups without lines take the employee group's whole value.
    EXPECT_EQ(anos(), "50/2007 200.00 20.00; 50/2008 300.00 30.00; 51/2007 200.00 22.00; 51/2008 300.00 33.00; "
                      "60/2024 0.00 40.00*");

    // Sums that fall short are spread by each year's share of the group:
    // 10.00 x 20/60 and x 30/60 on the tax, 100.00 x 200/600 and x 300/600
    // on its incidence.
    emp->Item(1)->setIncidencia(C("600"));
    emp->Item(1)->setValor(C("60"));
    EXPECT_EQ(engine->LoadDescontosRetroAnos(1), "2007;2008;2024;");
    EXPECT_EQ(anos().substr(0, 48), "50/2007 233.33 23.33; 50/2008 350.00 35.00; 51/2");
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(EngineRetroAnosTest, OlderResultsAreReadWithTheOlderRules)
{
    linhas();
    auto emp = std::make_shared<CCDescontosAgrupados>();
    emp->add(50, -1, QString(), C("500"), C("10"), C("50"))->setAnoRefere(QStringLiteral("2008"));
    emp->add(51, -1, QString(), C("500"), C("11"), C("55"))->setAnoRefere(QStringLiteral("2008"));
    emp->add(60, -1, QStringLiteral("Outro"), {}, {}, C("40"));
    engine->setClsDescontosAgrupadosEmpregado(emp);
    // The older rules file the group without lines under the year too.
    engine->clsRemuneracoes()->Item(1)->setvSave(QStringLiteral("000400000213"));
    EXPECT_EQ(engine->LoadDescontosRetroAnos(1), "2007;2008;2024;");
    EXPECT_EQ(anos(), "50/2007 200.00 20.00; 50/2008 300.00 30.00; 51/2007 200.00 22.00; 51/2008 300.00 33.00; "
                      "60/2024 0.00 0.00");
    engine->clsRemuneracoes()->Item(1)->setvSave(QStringLiteral("000400000214"));
    EXPECT_EQ(engine->LoadDescontosRetroAnos(1), "2007;2008;2024;");
    EXPECT_TRUE(QString::fromStdString(anos()).endsWith(QLatin1String("; 60/2024 0.00 40.00*"))) << anos();
    EXPECT_TRUE(prompt.shown.isEmpty());
}

QUORVATH_INSTANTIATE_ENGINES(EngineFechoTest);
QUORVATH_INSTANTIATE_ENGINES(EngineRetroAnosTest);

}  // namespace
