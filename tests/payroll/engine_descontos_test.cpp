#include "payroll/deduction_fixture.h"

#include <gtest/gtest.h>

using enginetest::C;

namespace {

class EngineDescontosTest : public enginetest::DeductionEngineTest {
protected:
    // A deduction line D<trata> of origin 14 with its settings row; values
    // given replace the settings' defaults ("P" on every remuneration, SL).
    void deducao(qint32 numeroMov, const char* trata, QVariantMap settings, QVariantMap movimento = {})
    {
        const QString codigo = QStringLiteral("D") + QLatin1String(trata);
        QVariantMap m{{QStringLiteral("NumeroMov"), numeroMov}, {QStringLiteral("IDRemunDesconto"), QStringLiteral("D")},
                      {QStringLiteral("RemunDesconto"), codigo}, {QStringLiteral("TrataRemunDesconto"), QLatin1String(trata)},
                      {QStringLiteral("Quantidade"), 1}, {QStringLiteral("Proveniencia"), 14}};
        for (auto it = movimento.begin(); it != movimento.end(); ++it)
            m.insert(it.key(), it.value());
        line(m);
        QVariantMap d{{QStringLiteral("Remuneracao"), QStringLiteral("")}, {QStringLiteral("Desconto"), codigo},
                      {QStringLiteral("TrataDesconto"), QLatin1String(trata)}, {QStringLiteral("TipoDesconto"), QStringLiteral("P")},
                      {QStringLiteral("TipoIncidencia"), QStringLiteral("T")}, {QStringLiteral("Sujeito"), QStringLiteral("2")}};
        for (auto it = settings.begin(); it != settings.end(); ++it)
            d.insert(it.key(), it.value());
        desconto(numeroMov, codigo.toLatin1().constData(), d);
    }

    WorkTable<LinhaDescontoFixo>& carrega()
    {
        EXPECT_EQ(engine->CarregaRemuneracoesEmpregado(), 0);
        EXPECT_TRUE(engine->LoadFaltas());
        EXPECT_TRUE(engine->LoadDescontos());
        return engine->Tabelas().gmvDescontosFixos;
    }
};

TEST_P(EngineDescontosTest, NoDeductionRowsLeaveOneBlankLine)
{
    rem(1, "R01", "1000");
    EXPECT_TRUE(carrega().isBlank());
    EXPECT_EQ(engine->NumRegistosMovRec.size(), 1u);
}

TEST_P(EngineDescontosTest, ConditionsAndLimitsOfADeductionLine)
{
    rem(1, "R01", "1000");
    const struct {
        const char* nome;
        QVariantMap settings;
        QVariantMap movimento;
        const char* valor;  // "" when the row yields no line
        const char* incidencia;
    } casos[] = {
        {"limit per unit",
         {{QStringLiteral("CondicoesDesconto"), QStringLiteral("AL")}, {QStringLiteral("TrataLimite"), 1},
          {QStringLiteral("LimEmpregado"), m("10")}, {QStringLiteral("PerEmpregado"), m("100")}},
         {{QStringLiteral("Quantidade"), 3}}, "30", "30"},
        {"EL at the limit",
         {{QStringLiteral("CondicoesDesconto"), QStringLiteral("EL")}, {QStringLiteral("LimEmpregado"), m("1000")},
          {QStringLiteral("PerEmpregado"), m("10")}},
         {}, "", ""},
        {"XL at the limit",
         {{QStringLiteral("CondicoesDesconto"), QStringLiteral("XL")}, {QStringLiteral("LimEmpregado"), m("1000")},
          {QStringLiteral("PerEmpregado"), m("10")}},
         {}, "", ""},
        {"AL at the limit",
         {{QStringLiteral("CondicoesDesconto"), QStringLiteral("AL")}, {QStringLiteral("LimEmpregado"), m("1000")},
          {QStringLiteral("PerEmpregado"), m("10")}},
         {}, "100", "1000"},
        {"percentage limit of base pay",
         {{QStringLiteral("CondicoesDesconto"), QStringLiteral("XL")}, {QStringLiteral("TipoLimite"), QStringLiteral("P")},
          {QStringLiteral("AplicLimite"), QStringLiteral("2")}, {QStringLiteral("LimEmpregado"), m("90")},
          {QStringLiteral("PerEmpregado"), m("10")}},
         {}, "10", "100"},
        {"blank limit application under AL",
         {{QStringLiteral("CondicoesDesconto"), QStringLiteral("AL")}, {QStringLiteral("AplicLimite"), QString()},
          {QStringLiteral("LimEmpregado"), m("500")}, {QStringLiteral("PerEmpregado"), m("10")}},
         {}, "", ""},
        {"origin 17 as SL on its own incidence",
         {{QStringLiteral("CondicoesDesconto"), QStringLiteral("XL")}, {QStringLiteral("LimEmpregado"), m("5000")},
          {QStringLiteral("PerEmpregado"), m("10")}},
         {{QStringLiteral("Proveniencia"), 17}, {QStringLiteral("IncidenciaRemunDesconto"), m("300")}}, "30", "300"},
    };
    for (const auto& c : casos) {
        sessiontest::exec(company, QStringLiteral("DELETE FROM MovRec WHERE IDRemunDesconto = 'D'"));
        sessiontest::exec(company, QStringLiteral("DELETE FROM MovRec_Descontos"));
        deducao(2, "05", c.settings, c.movimento);
        engine->NumRegistosMovRec.assign(1, 0);
        const WorkTable<LinhaDescontoFixo>& t = carrega();
        if (QLatin1String(c.valor).isEmpty()) {
            EXPECT_TRUE(t.isBlank()) << c.nome;
            EXPECT_EQ(engine->NumRegistosMovRec.size(), 2u) << c.nome;
            continue;
        }
        ASSERT_EQ(t.size(), 1) << c.nome;
        EXPECT_EQ(t[0].Valor, C(c.valor)) << c.nome;
        EXPECT_EQ(t[0].Incidencia, C(c.incidencia)) << c.nome;
    }
}

TEST_P(EngineDescontosTest, AFixedValueStoresItsRateOnTheBase)
{
    rem(1, "R01", "400");
    deducao(2, "05", {{QStringLiteral("TipoDesconto"), QStringLiteral("V")}, {QStringLiteral("ValEmpregado"), m("12")}});
    const WorkTable<LinhaDescontoFixo>& t = carrega();
    ASSERT_EQ(t.size(), 1);
    EXPECT_EQ(t[0].Valor, C("12"));
    EXPECT_EQ(t[0].Taxa, C("3"));

    sessiontest::exec(company, QStringLiteral("DELETE FROM MovRec WHERE IDRemunDesconto = 'R'"));
    const WorkTable<LinhaDescontoFixo>& semBase = carrega();
    EXPECT_EQ(semBase[0].Valor, C("12"));
    EXPECT_EQ(semBase[0].Taxa, Currency());
}

TEST_P(EngineDescontosTest, SidesAndKeptOriginsAndTreatments)
{
    rem(1, "R01", "1000");
    deducao(2, "05", {{QStringLiteral("Sujeito"), QStringLiteral("0")}, {QStringLiteral("PerEmpregado"), m("10")},
                      {QStringLiteral("PerEmpresa"), m("20")}});
    deducao(3, "06", {{QStringLiteral("Sujeito"), QStringLiteral("1")}, {QStringLiteral("PerEmpregado"), m("10")},
                      {QStringLiteral("PerEmpresa"), m("20")}});
    deducao(4, "55", {}, {{QStringLiteral("Proveniencia"), 9}});
    deducao(5, "31", {});
    deducao(6, "15", {}, {{QStringLiteral("Penhora_TipoLim"), 0}});
    const WorkTable<LinhaDescontoFixo>& t = carrega();
    ASSERT_EQ(t.size(), 4);
    EXPECT_EQ(t[0].Desconto, QStringLiteral("D05"));
    EXPECT_EQ(t[0].Valor, Currency());
    EXPECT_EQ(t[0].Incidencia, Currency());
    EXPECT_EQ(t[0].ValorEmpresa, C("200"));
    EXPECT_EQ(t[1].Desconto, QStringLiteral("D06"));
    EXPECT_EQ(t[1].Valor, C("100"));
    EXPECT_EQ(t[1].ValorEmpresa, Currency());
    EXPECT_EQ(t[2].Desconto, QStringLiteral("D31"));
    EXPECT_EQ(t[3].Desconto, QStringLiteral("D55"));
    EXPECT_EQ(t[3].TipoDesconto, QStringLiteral("V"));
    EXPECT_EQ(engine->NumRegistosMovRec.size(), 2u);
}

TEST_P(EngineDescontosTest, AGarnishmentIsSplitPerIndependentWorkerTreatment)
{
    const QVariantMap autonomo{{QStringLiteral("RemuneTrataAutonomo"), 1}};
    rem(1, "R01", "600");
    rem(2, "R02", "400");
    rem(3, "A01", "300", "21", "", autonomo);
    rem(4, "A02", "200", "21", "", autonomo);
    deducao(5, "07", {{QStringLiteral("PerEmpregado"), m("1")}});
    deducao(6, "15", {{QStringLiteral("PerEmpregado"), m("10")}, {QStringLiteral("IncideFalta"), QStringLiteral("L")}},
            {{QStringLiteral("Penhora_TipoLim"), 1}, {QStringLiteral("Penhora_TrataAutonomo"), 1}});
    const WorkTable<LinhaDescontoFixo>& t = carrega();
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0].Desconto, QStringLiteral("D07"));
    EXPECT_EQ(t[1].Penhora_TrataRemOrigem, -1);
    // Both ordinary lines are of treatment 00: its total counts once.
    EXPECT_EQ(t[1].Incidencia, C("1000"));
    EXPECT_EQ(t[1].Valor, C("100"));
    EXPECT_EQ(t[2].Penhora_TrataRemOrigem, 21);
    EXPECT_EQ(t[2].Incidencia, C("500"));
    EXPECT_EQ(t[2].Valor, C("50"));
}

TEST_P(EngineDescontosTest, BaseOfAListOfTreatmentsTakesOnlyCodesClosedBySemicolons)
{
    rem(1, "R01", "100", "01");
    rem(2, "R02", "20", "02");
    rem(3, "R03", "3", "12");
    EXPECT_EQ(engine->CarregaRemuneracoesEmpregado(), 0);
    EXPECT_EQ(engine->GetValorBaseLimite(5, QStringLiteral("01;02;"), false, false, false, 0), C("120"));
    EXPECT_EQ(engine->GetValorBaseLimite(5, QStringLiteral("01;02"), false, false, false, 0), C("100"));
    EXPECT_EQ(engine->GetValorBaseLimite(5, QStringLiteral("01"), false, false, false, 0), Currency());
}

TEST_P(EngineDescontosTest, IncidenceCheckOfFixedDeductions)
{
    rem(1, "R01", "100", "21", "1");
    rem(2, "R02", "100", "02", "2");
    auto verifica = [&](const char* lista, const char* proc, const char* tipo, const char* ti, const char* trata) {
        return engine->VerificaIncidenciaDesconto(QLatin1String(lista), QLatin1String(proc), QLatin1String(tipo),
                                                  QLatin1String(ti), QLatin1String(trata));
    };
    EXPECT_TRUE(verifica("", "9", "P", "U", "30;"));
    EXPECT_TRUE(verifica("1;2", "1", "V", "T", ""));
    EXPECT_FALSE(verifica("1;2", "9", "V", "T", ""));
    EXPECT_TRUE(verifica("1;2", "1", "P", "U", "21;30;"));
    EXPECT_FALSE(verifica("2", "2", "P", "U", "21;30;"));  // 21 only in processing 1; 02 is not 2
    EXPECT_FALSE(verifica("1;2", "9", "P", "U", "01;30;"));
    EXPECT_FALSE(verifica("1;2", "9", "P", "C", ""));
    EXPECT_TRUE(verifica("1;2", "2", "P", "C", ""));
    rem(3, "R03", "100", "00", "7", {{QStringLiteral("Proveniencia"), 13}});
    EXPECT_TRUE(verifica("1;2", "9", "P", "C", ""));
    EXPECT_TRUE(verifica("1;2", "9", "P", "T", ""));
}

QUORVATH_INSTANTIATE_ENGINES(EngineDescontosTest);

}  // namespace
