#include "payroll/engine_fixture.h"

#include <gtest/gtest.h>

using enginetest::C;
using enginetest::Engine;

namespace {

class EngineIrsTest : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Brackets of 2024, map "B": table 01 by dependants, 07 by family situation.
        bracket("01", "0", "1000", {{"Nivel0", "10"}, {"Nivel5", "5"}});
        bracket("01", "1000", "2000", {{"Nivel0", "20"}});
        bracket("07", "0", "1000", {{"NaoCasado", "11"}, {"Casado1Tit", "12"}, {"Casado2Tit", "13"}});
        bracket("20", "0", "50000", {{"ValRendNaoFixo", "25"}});
    }

    void bracket(const char* tabela, const char* inf, const char* sup, std::initializer_list<std::pair<const char*, const char*>> taxas,
                 const char* ano = "2024")
    {
        QVariantMap v{{QStringLiteral("Ano"), QLatin1String(ano)},
                      {QStringLiteral("Tabela"), QLatin1String(tabela)},
                      {QStringLiteral("TipoMapa"), QStringLiteral("B")},
                      {QStringLiteral("LimiteInferior"), toVariant(C(inf))},
                      {QStringLiteral("LimiteSuperior"), toVariant(C(sup))}};
        for (const auto& t : taxas)
            v.insert(QLatin1String(t.first), toVariant(C(t.second)));
        insert(config, QStringLiteral("IRS"), v);
    }

    Currency taxa(const char* tabela, const char* amount, qint32 dependentes = 0, const char* estado = "1",
                  const char* titular = "1")
    {
        qint32 sujeito = 1;
        QString t = QLatin1String(tabela);
        QString ec = QLatin1String(estado);
        QString tr = QLatin1String(titular);
        Currency media = C("30000");
        return engine->GetTaxaIRS(QStringLiteral("B"), QStringLiteral("2024"), sujeito, t, C(amount), dependentes, tr, ec,
                                  media);
    }

    // A line whose withholding copy says table 01 of 2023, map "A".
    void irsLine(QVariantMap extra = {})
    {
        QVariantMap v{{QStringLiteral("Proveniencia"), 8},
                      {QStringLiteral("TabelaIRS"), QStringLiteral("01")},
                      {QStringLiteral("AnoTabelaIRS"), QStringLiteral("2023")},
                      {QStringLiteral("TipoMapaIRS"), QStringLiteral("A")},
                      {QStringLiteral("EstadoCivil"), QStringLiteral("2")},
                      {QStringLiteral("TitulRendim"), QStringLiteral("1")},
                      {QStringLiteral("NumeroDepend"), 2},
                      {QStringLiteral("NumHorasSemanais"), 40}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            v.insert(it.key(), it.value());
        line(v);
    }

    void closeMonth()
    {
        sessiontest::exec(company, QStringLiteral("INSERT INTO IRShist (AnoEmpresa, Mes, Ano, Tabela, TipoMapa, LimiteInferior, "
                                                  "LimiteSuperior, Nivel0) VALUES ('2024', '03', '2024', '01', 'B', 0, 1000, 9)"));
    }
};

TEST_P(EngineIrsTest, AnUndecidedSourceFollowsTheStateOfTheMonth)
{
    irsLine();
    engine->TipoIRS = -1;
    ASSERT_TRUE(engine->LoadDadosIRSEmpregado(true));
    EXPECT_EQ(engine->TipoIRS, 0);
    EXPECT_EQ(engine->TipoMapaIRS, QStringLiteral("B"));
    EXPECT_EQ(engine->AnoTabelaIRS, QStringLiteral("2023"));
    EXPECT_EQ(engine->NumDiasTrabalhoMensal(), 22);
    EXPECT_EQ(engine->m_NumHorasSemanais, C("40"));
    EXPECT_EQ(engine->NumeroDepend, 2);

    closeMonth();
    engine->TipoIRS = -1;
    ASSERT_TRUE(engine->LoadDadosIRSEmpregado(true));
    EXPECT_EQ(engine->TipoIRS, 1);
    EXPECT_EQ(engine->TipoMapaIRS, QStringLiteral("A"));
}

TEST_P(EngineIrsTest, ASimulationOnCurrentTablesTakesTheLatestYearAndAnEmptyTableKeepsTheMovements)
{
    irsLine();
    engine->Simulacao = true;
    engine->TipoIRS = 0;
    ASSERT_TRUE(engine->LoadDadosIRSEmpregado(true));
    EXPECT_EQ(engine->AnoTabelaIRS, QStringLiteral("2024"));
    EXPECT_EQ(engine->TipoMapaIRS, QStringLiteral("A"));
    config.execute(QStringLiteral("DELETE FROM IRS"));
    ASSERT_TRUE(engine->LoadDadosIRSEmpregado(true));
    EXPECT_EQ(engine->AnoTabelaIRS, QStringLiteral("2023"));
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(EngineIrsTest, SurchargeSwitchesNotSetTakeTheCompanyDefaultsAndThePercentageComesFromTheFirstSurchargeLine)
{
    irsLine({{QStringLiteral("STIRSMes_AplicaVE"), 0}, {QStringLiteral("STIRSMes_TxCadastroSF"), 2}});
    engine->TipoIRS = 2;
    ASSERT_TRUE(engine->LoadDadosIRSEmpregado(true));
    EXPECT_EQ(engine->STIRS_AplicaVE(), 0);
    EXPECT_EQ(engine->STIRS_AplicaSF(), 0);
    EXPECT_EQ(engine->STIRS_AplicaSN(), 1);
    EXPECT_EQ(engine->STIRS_IncIRS(), 1);
    EXPECT_EQ(engine->PerEmpregado, C("3.5"));

    line({{QStringLiteral("Proveniencia"), 9}, {QStringLiteral("NumeroMov"), 4}, {QStringLiteral("IDRemunDesconto"), QStringLiteral("D")},
          {QStringLiteral("RemunDesconto"), QStringLiteral("STX")}, {QStringLiteral("TrataRemunDesconto"), QStringLiteral("31")}});
    sessiontest::exec(company, QStringLiteral("INSERT INTO MovRec_Descontos (NumeroMov, Remuneracao, Desconto, TrataDesconto, "
                                              "PerEmpregado) VALUES (4, '', 'STX', '31', 2.5)"));
    ASSERT_TRUE(engine->LoadDadosIRSEmpregado(true));
    EXPECT_EQ(engine->PerEmpregado, C("2.5"));
}

TEST_P(EngineIrsTest, TheRateColumnFollowsTheTableAndTheFamilySituation)
{
    engine->TipoIRS = 0;
    const struct {
        const char* tabela;
        const char* amount;
        qint32 dependentes;
        const char* estado;
        const char* titular;
        const char* expected;
    } cases[] = {
        {"1", "500", 0, "1", "1", "10"},      // padded to 01
        {"01", "1000", 0, "1", "1", "10"},    // an upper limit is in its bracket
        {"01", "-1500", 0, "1", "1", "20"},   // the absolute value
        {"01", "500", 8, "1", "1", "5"},      // more than five dependants
        {"01", "500", -2, "1", "1", "10"},    // negative dependants read Nivel0
        {"7", "500", 0, "4", "2", "11"},      // NaoCasado whatever the holders
        {"07", "500", 0, "1", "2", "12"},
        {"07", "500", 0, "1", "3", "13"},
        {"20", "999999", 0, "1", "1", "25"},  // by the average annual income
        {"01", "5000", 0, "1", "1", "0"},     // no bracket
    };
    for (const auto& c : cases)
        EXPECT_EQ(taxa(c.tabela, c.amount, c.dependentes, c.estado, c.titular), C(c.expected))
            << c.tabela << " " << c.amount;
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(EngineIrsTest, FamilyTablesWithoutAUsableSituationGiveZeroWithTheMessage)
{
    engine->TipoIRS = 0;
    for (const auto& [estado, titular] : {std::pair{"", "1"}, std::pair{"1", ""}, std::pair{"1", "9"}}) {
        prompt.shown.clear();
        EXPECT_EQ(taxa("07", "500", 0, estado, titular), Currency());
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(prompt.shown.first().text, QStringLiteral("Não Preencheu a identificação Fiscal do Empregado!"));
        EXPECT_EQ(prompt.shown.first().title, QStringLiteral("GetTaxaIRS"));
    }
}

TEST_P(EngineIrsTest, TheSourceComesFromTheWithholdingType)
{
    closeMonth();
    const struct {
        qint32 tipo;
        const char* reporte;
        const char* expected;
    } cases[] = {{-1, "", "0"}, {1, "", "9"}, {0, "", "10"}, {2, "01", "10"}, {2, "1", "0"}};
    for (const auto& c : cases) {
        engine->TipoIRS = c.tipo;
        engine->TabelaIRSReporte = QLatin1String(c.reporte);
        EXPECT_EQ(taxa("01", "500"), C(c.expected)) << c.tipo << " " << c.reporte;
    }
    engine->TipoIRS = 0;
    engine->AnoIRSForcado = QStringLiteral("2012");
    EXPECT_EQ(taxa("01", "500"), Currency());
}

TEST_P(EngineIrsTest, ASimulationWithTheReductionSwitchLowersTheCurrentRate)
{
    insert(config, QStringLiteral("SobreIRS"),
           {{QStringLiteral("AnoIni"), QStringLiteral("2024")}, {QStringLiteral("MesIni"), QStringLiteral("01")},
            {QStringLiteral("AnoFim"), QStringLiteral("2024")}, {QStringLiteral("MesFim"), QStringLiteral("12")},
            {QStringLiteral("ValRemIni"), 0}, {QStringLiteral("ValRemFim"), 800}, {QStringLiteral("Taxa"), toVariant(C("2.5"))}});
    engine->Simulacao = true;
    engine->setRetroAplicaSobreTaxa(1);
    engine->TabelaIRSReporte = QStringLiteral("01");
    const struct {
        qint32 tipo;
        const char* amount;
        const char* expected;
    } cases[] = {{0, "500", "7.5"}, {2, "500", "10"}, {0, "900", "10"}};
    for (const auto& c : cases) {
        engine->TipoIRS = c.tipo;
        EXPECT_EQ(taxa("01", c.amount), C(c.expected)) << c.tipo << " " << c.amount;
    }
    engine->setRetroAplicaSobreTaxa(0);
    engine->TipoIRS = 0;
    EXPECT_EQ(taxa("01", "500"), C("10"));
}

TEST_P(EngineIrsTest, WithoutAnEmployeeOrAConnectionTheRateIsZero)
{
    engine->TipoIRS = 0;
    engine->CodigoEmpregado.clear();
    EXPECT_EQ(taxa("01", "500"), Currency());
    EXPECT_TRUE(prompt.messages().isEmpty());
    Engine semLigacao;
    semLigacao.CodigoEmpregado = QStringLiteral("E1");
    qint32 sujeito = 1, dependentes = 0;
    QString t = QStringLiteral("01"), tr = QStringLiteral("1"), ec = QStringLiteral("1");
    Currency media;
    EXPECT_EQ(semLigacao.GetTaxaIRS(QStringLiteral("B"), QStringLiteral("2024"), sujeito, t, C("500"), dependentes, tr, ec,
                                    media),
              Currency());
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("A conecção (Geral) não está aberta !")});
}

QUORVATH_INSTANTIATE_ENGINES(EngineIrsTest);

}  // namespace
