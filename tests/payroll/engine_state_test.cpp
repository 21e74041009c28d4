#include "payroll/engine_fixture.h"

#include <gtest/gtest.h>

using enginetest::C;
using enginetest::Engine;

namespace {

class EngineStateTest : public enginetest::EngineTest {};

TEST_P(EngineStateTest, ANewEngineHoldsAnEmptyYearsCollectionAndOneBlankRecordPerTable)
{
    Engine e;
    ASSERT_TRUE(e.clsDescontosAgrupadosAnos());
    EXPECT_EQ(e.clsDescontosAgrupadosAnos()->Count(), 0);
    EXPECT_FALSE(e.clsRemuneracoes());
    EXPECT_FALSE(e.clsDescontosAgrupadosEmpregado());
    EXPECT_FALSE(e.clsDescontosAgrupadosEmpresa());
    const WorkTables& t = e.Tabelas();
    EXPECT_TRUE(t.gmvRemuneracoesPenhora.isBlank());
    EXPECT_TRUE(t.gmvDescontosFixos.isBlank());
    EXPECT_TRUE(t.gmvMovRecFaltas.isBlank());
    EXPECT_TRUE(t.gmvRemuneracoesVE.isBlank());
    EXPECT_TRUE(t.gmvRemuneracoesSF.isBlank());
    EXPECT_TRUE(t.gmvRemuneracoesSN.isBlank());
    // No retention record until a reset or the retention loader.
    EXPECT_EQ(e.FindRetencaoDesconto(0, 1), -1);
    e.ResetEstado();
    EXPECT_EQ(e.FindRetencaoDesconto(0, 1), 0);
    EXPECT_EQ(e.FindRetencaoDesconto(0, 0), 0);
    EXPECT_EQ(e.FindRetencaoDesconto(7, 1), -1);
    EXPECT_FALSE(e.clsDescontosAgrupadosAnos());
}

TEST_P(EngineStateTest, ASecondEngineBlanksTheRunsTablesButNotTheFirstsCollectionsAndANestedRunLeavesThem)
{
    falta({});
    ASSERT_TRUE(engine->LoadFaltas());
    const auto remuneracoes = std::make_shared<CCRemuneracoes>();
    engine->setClsRemuneracoes(remuneracoes);
    ASSERT_FALSE(faltas().isBlank());
    {
        WorkTables::NestedRun nested;
        Engine inner;
        EXPECT_TRUE(inner.Tabelas().gmvMovRecFaltas.isBlank());
        EXPECT_EQ(faltas()[0].Codigo, QStringLiteral("F1"));
    }
    EXPECT_EQ(faltas()[0].Codigo, QStringLiteral("F1"));
    {
        Engine second;
        EXPECT_TRUE(faltas().isBlank());
        falta({{QStringLiteral("Faltas_Codigo"), QStringLiteral("F2")}});
        prepara(second);
        second.SetConnections(company, config);
        ASSERT_TRUE(second.LoadFaltas());
    }
    // Destroying the second engine empties the run's tables for the first too.
    EXPECT_TRUE(faltas().isBlank());
    EXPECT_EQ(engine->clsRemuneracoes(), remuneracoes);
}

TEST_P(EngineStateTest, ResetKeepsTheMapTypeAndEmptiesTheWithholdingTable)
{
    engine->TipoMapaIRS = QStringLiteral("B");
    engine->TabelaIRSReporte = QStringLiteral("03");
    engine->TabelaIRS = QStringLiteral("01");
    engine->AnoTabelaIRS = QStringLiteral("2024");
    engine->setClsDescontosAgrupadosEmpresa(std::make_shared<CCDescontosAgrupados>());
    engine->ResetEstado();
    EXPECT_EQ(engine->TipoMapaIRS, QStringLiteral("B"));
    EXPECT_EQ(engine->TabelaIRSReporte, QStringLiteral("03"));
    EXPECT_TRUE(engine->TabelaIRS.isEmpty());
    EXPECT_TRUE(engine->AnoTabelaIRS.isEmpty());
    EXPECT_TRUE(engine->CodigoEmpregado.isEmpty());
    EXPECT_FALSE(engine->clsDescontosAgrupadosEmpresa());
}

TEST_P(EngineStateTest, MovementTablesOtherThanTheStoredOnesOrTheRunsCopiesAreRefusedBeforeAnyStatement)
{
    Engine e;
    e.SetConnections(company, config);
    e.CodigoEmpregado = QStringLiteral("E1");
    EXPECT_FALSE(e.DefineTabelasMovimento(QStringLiteral("MovRec; DELETE FROM Empregados"),
                                          QStringLiteral("MovRec_Descontos")));
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages().first().startsWith(QStringLiteral("Tabela de movimentos inválida")));
    // The refused name was not taken: the loaders refuse for want of a table.
    EXPECT_FALSE(e.LoadFaltas());
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT COUNT(*) FROM Empregados")).toInt(), 1);
    EXPECT_TRUE(e.DefineTabelasMovimento(QStringLiteral("tmp_MovRec"), QStringLiteral("tmp_MovRec_Descontos")));
    EXPECT_FALSE(e.DefineTabelasMovimento(QStringLiteral("MovRec"), QStringLiteral("tmp_MovRec_Descontos")));
}

TEST_P(EngineStateTest, AnExtraConditionOnAnotherColumnIsRefused)
{
    db::Filter extra;
    extra.where(QStringLiteral("Empregado"), db::Filter::Op::Equal, QStringLiteral("E2"));
    EXPECT_FALSE(engine->DefinePeriodo(1, QString(), QString(), 3, QStringLiteral("2024"), extra));
    EXPECT_EQ(prompt.messages().size(), 1);
    db::Filter estab;
    estab.where(QStringLiteral("Estabelec"), db::Filter::Op::Equal, QStringLiteral("0002"));
    EXPECT_TRUE(engine->DefinePeriodo(1, QString(), QString(), 3, QStringLiteral("2024"), estab));
    falta({{QStringLiteral("Estabelec"), QStringLiteral("0001")}});
    falta({{QStringLiteral("Estabelec"), QStringLiteral("0002")}, {QStringLiteral("Faltas_Codigo"), QStringLiteral("F2")}});
    ASSERT_TRUE(engine->LoadFaltas());
    ASSERT_EQ(faltas().size(), 1);
    EXPECT_EQ(faltas()[0].Codigo, QStringLiteral("F2"));
}

TEST_P(EngineStateTest, HostileCodesAndListsChangeNoTable)
{
    falta({});
    engine->CodigoEmpregado = QStringLiteral("O'Neil");
    engine->ListaProcessamentos = QStringLiteral("'; DROP TABLE MovRec;--");
    EXPECT_TRUE(engine->LoadFaltas());
    EXPECT_TRUE(engine->CheckSubsidiosPeriodo());
    engine->CarregaRemuneracoesEmpregado();
    EXPECT_FALSE(engine->LoadDadosIRSEmpregado(true));
    EXPECT_EQ(engine->GetValoresRemuneracoesEmpregado(-1, QString(), QStringLiteral("'; DROP TABLE MovRec;--")),
              Currency());
    EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT COUNT(*) FROM MovRec")).toInt(), 1);
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT COUNT(*) FROM Empregados")).toInt(), 1);
}

TEST_P(EngineStateTest, AnUnreadCompanySettingRefusesTheRun)
{
    gSession().ConfigProcessamentoLida = false;
    line({{QStringLiteral("Proveniencia"), 8}});
    EXPECT_FALSE(engine->LoadDadosIRSEmpregado(true));
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown.first().title, QStringLiteral("LoadDadosIRSEmpregado"));
    gSession().NumDecLidos = false;
    qint32 dias = 0;
    EXPECT_EQ(engine->GetValorFaltas(QString(), false, -1, false, dias, false, 1, false, false, false, -1), Currency());
    EXPECT_EQ(prompt.shown.last().title, QStringLiteral("GetValorFaltas:"));
}

TEST_P(EngineStateTest, AnotherCompanyIsReadOnlyWhenRegisteredAndOpenToTheUser)
{
    ASSERT_TRUE(server().createDatabase(QStringLiteral("Tovrana0002"), db::DatabaseKind::Company));
    db::Connection outra;
    ASSERT_TRUE(server().open(outra, QStringLiteral("Tovrana0002")));
    insert(outra, QStringLiteral("MovRec"),
           {{QStringLiteral("Empregado"), QStringLiteral("E1")}, {QStringLiteral("Ano"), QStringLiteral("2024")},
            {QStringLiteral("Mes"), 3}, {QStringLiteral("AnoCalculo"), QStringLiteral("2024")},
            {QStringLiteral("MesCalculo"), 3}, {QStringLiteral("Proveniencia"), 10}, {QStringLiteral("NumeroMov"), 1},
            {QStringLiteral("Faltas_Codigo"), QStringLiteral("FX")}});
    falta({});

    engine->setCodigoEmpresaPorFora(QStringLiteral("0002"));
    EXPECT_FALSE(engine->LoadFaltas());
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages().first().startsWith(QStringLiteral("-1\r")));

    sessiontest::exec(config, QStringLiteral("INSERT INTO Empresas (Codigo) VALUES ('0002')"));
    sessiontest::exec(config, QStringLiteral("INSERT INTO UserManagement (LoginName, AllDatabases) VALUES ('ana', 1)"));
    ASSERT_TRUE(engine->LoadFaltas());
    EXPECT_EQ(faltas()[0].Codigo, QStringLiteral("FX"));
    engine->setCodigoEmpresaPorFora(QString());
    ASSERT_TRUE(engine->LoadFaltas());
    EXPECT_EQ(faltas()[0].Codigo, QStringLiteral("F1"));
}

// The loaded tables of one fixture read the same, to the last digit, on both engines.
TEST_P(EngineStateTest, TheLoadedTablesDumpTheSameOnBothEngines)
{
    const qint64 mov = line({{QStringLiteral("Proveniencia"), 8}, {QStringLiteral("RemunDesconto"), QStringLiteral("R01")},
                             {QStringLiteral("TrataRemunDesconto"), QStringLiteral("00")},
                             {QStringLiteral("DescricaoRemunDesconto"), QStringLiteral("Vencimento")},
                             {QStringLiteral("Quantidade"), toVariant(C("1"))},
                             {QStringLiteral("ValRemunDesconto"), toVariant(C("1234.5678"))},
                             {QStringLiteral("Processamento"), QStringLiteral("01")}});
    Q_UNUSED(mov);
    line({{QStringLiteral("Proveniencia"), 8}, {QStringLiteral("RemunDesconto"), QStringLiteral("R02")},
          {QStringLiteral("TrataRemunDesconto"), QStringLiteral("55")},
          {QStringLiteral("Quantidade"), toVariant(C("3"))}, {QStringLiteral("ValRemunDesconto"), toVariant(C("0.1"))},
          {QStringLiteral("NumeroMov"), 2}});
    falta({{QStringLiteral("Quantidade"), toVariant(C("3"))}, {QStringLiteral("ValRemunDesconto"), toVariant(C("33.3333"))},
           {QStringLiteral("Dias"), toVariant(C("3"))}, {QStringLiteral("Faltas_PerAplic"), 40},
           {QStringLiteral("ChaveRectro"), QStringLiteral("0000000001")}});
    sessiontest::exec(company, QStringLiteral("INSERT INTO MovRec_Descontos (NumeroMov, Remuneracao, Desconto, TrataDesconto, "
                                              "IncideFalta) VALUES (1, 'R01', 'IRS', '00', 'L')"));
    ASSERT_TRUE(engine->LoadFaltas());
    engine->CarregaRemuneracoesEmpregado();
    EXPECT_EQ(engine->Tabelas().dump().toStdString(),
              "gmvMovRecFaltas\n"
              "F1||0|R01||2024-03-10||3.0000|0.0000|3.0000|33.3333|D|0.0000|99.9999|1|L|0|0|0|3|2024|0000000001|1|1||1|"
              "||0||||0|40.0000|0|\n"
              "gmvRemuneracoesVE\n"
              "0|R01|Vencimento|1234.5678|8|01|1|0|0\n"
              "0|R01||99.9999|10||1|0|0\n"
              "55|R02||0.3000|8||2|0|0\n");
}

QUORVATH_INSTANTIATE_ENGINES(EngineStateTest);

}  // namespace
