#include "payroll/engine_load_fixture.h"

#include <gtest/gtest.h>

using enginetest::C;
using sessiontest::exec;

namespace {

class EngineLoadTest : public enginetest::LoadEngineTest {
protected:
    // What a load by ProcessaEmpregadinho gives for E1's March 2024.
    bool processaDoFicheiro(const QString& lista, bool faltas = true)
    {
        Currency salMin;
        return e->ProcessaEmpregadinho(QStringLiteral("E1"), 0, QStringLiteral("2024-03-01"),
                                       QStringLiteral("2024-03-31"), 0, QString(), {}, db::Filter(), QString(), false,
                                       QStringLiteral("MovRec"), QStringLiteral("MovRec_Descontos"), -1, QString(),
                                       false, true, lista, faltas, false, false, false, salMin);
    }
};

TEST_P(EngineLoadTest, AListSelectsItsProcessingsAndSkipsWhatIsNoNumber)
{
    linha(1, "R05", "100");
    linha(2, "R07", "200", {{QStringLiteral("Processamento_Numero"), 7}});
    linha(3, "R4", "300", {{QStringLiteral("Processamento_Numero"), 40000}});
    linha(4, "R9", "400", {{QStringLiteral("Processamento_Numero"), 9}, {QStringLiteral("Mes"), 4}});
    struct Case {
        const char* lista;
        const char* linhas;
        const char* procs;
    };
    const Case cases[] = {
        {"", "R05() R07() R4()", "5;7;40000;"},
        {";;", "R05() R07() R4()", "5;7;40000;"},
        {" ; ", "R05() R07() R4()", "5;7;40000;"},
        {"5", "R05()", "5;"},
        {"5;7;", "R05() R07()", "5;7;"},
        {"5;x;", "R05()", "5;"},
        {" 40000 ;", "R4()", "40000;"},
        {"5.0;x", "", ""},
        {"'; DROP TABLE MovRec;--", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lista);
        EXPECT_EQ(e->Load(QLatin1String(c.lista), false), *c.linhas != '\0');
        EXPECT_EQ(linhas(), c.linhas);
        EXPECT_EQ(e->ListaProcsEmpregado(), QLatin1String(c.procs));
        EXPECT_TRUE(e->UltimoErro().isEmpty());
    }
    EXPECT_EQ(e->clsRemuneracoes()->Count(), 0);
    EXPECT_EQ(contaTabela(QStringLiteral("HistCCRemuneracoes")), 4);
    EXPECT_TRUE(company.dialect().tableExists(company, QStringLiteral("MovRec")));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(EngineLoadTest, LinesComeWithTheirColumnsAndTheirDeductionsOfEveryProcessing)
{
    linha(3, "R01", "1234.56",
          {{QStringLiteral("TrataRemune"), 21},           {QStringLiteral("AnoRefere"), QStringLiteral("2023")},
           {QStringLiteral("MesRefere"), 12},             {QStringLiteral("ChaveRectro"), QStringLiteral("K")},
           {QStringLiteral("IndiceMov"), 2},              {QStringLiteral("NumDias"), m("22")},
           {QStringLiteral("InstSegSocial"), QStringLiteral("I1")}, {QStringLiteral("RemAuxSegSocial"), 1},
           {QStringLiteral("Processamento_Numero"), 40000}, {QStringLiteral("Beneficiario"), QVariant()}});
    descontoLinha(3, "R01", "D00", 0, "150.5", {{QStringLiteral("IndiceMov"), 2}, {QStringLiteral("RetTipoEmpresa"), m("2")}});
    // Another processing of the month, the same line: it belongs to it too.
    descontoLinha(3, "R01", "D01", 1, "135.8",
                  {{QStringLiteral("IndiceMov"), 2}, {QStringLiteral("Processamento_Numero"), 7},
                   {QStringLiteral("TaxaEmpregado"), m("11")}, {QStringLiteral("ValorEmpresa"), QVariant()}});
    // Another index, another line or another month: not this line's.
    descontoLinha(3, "R01", "DX", 5, "1");
    descontoLinha(3, "R02", "DY", 5, "1", {{QStringLiteral("IndiceMov"), 2}});
    descontoLinha(3, "R01", "DZ", 5, "1", {{QStringLiteral("IndiceMov"), 2}, {QStringLiteral("Mes"), 2}});

    ASSERT_TRUE(e->Load(QStringLiteral("40000;"), false));
    EXPECT_EQ(linhas(), "R01(D00,D01)");
    const auto r = e->clsRemuneracoes()->Item(1);
    EXPECT_EQ(r->TrataRemune(), 21);
    EXPECT_EQ(r->Valor(), C("1234.56"));
    EXPECT_EQ(r->NumDias(), C("22"));
    EXPECT_EQ(r->IndiceMov(), 2);
    EXPECT_EQ(r->Prev_DataRef(), QStringLiteral("202312"));
    EXPECT_EQ(r->InstSegSocial(), QStringLiteral("I1"));
    EXPECT_EQ(r->RemAuxSegSocial(), 1);
    EXPECT_EQ(r->ProcessamentoNumero(), 40000);
    EXPECT_EQ(r->Beneficiario(), QString());
    EXPECT_EQ(r->vSave(), QStringLiteral("000400010000"));
    const auto d = r->Descontos()->Item(2);
    EXPECT_EQ(d->TrataDesconto(), 1);
    EXPECT_EQ(d->TaxaEmpregado(), C("11"));
    EXPECT_EQ(d->ValorEmpregado(), C("135.8"));
    EXPECT_EQ(d->ValorEmpresa(), Currency());
    EXPECT_EQ(d->EncavadoN(), QStringLiteral("False"));
    EXPECT_EQ(r->Descontos()->Item(1)->RetTipoEmpresa(), C("2"));
    EXPECT_EQ(e->ListaProcsEmpregado(), QStringLiteral("40000;"));
    EXPECT_TRUE(e->CarregadoDoHistorico);
}

TEST_P(EngineLoadTest, AnOriginZeroRowWorthNothingMakesNoLineButListsItsProcessing)
{
    struct Case {
        int proveniencia;
        QVariant quantidade;
        bool linha;
    };
    const Case cases[] = {
        {0, m("2"), false},
        {1, m("2"), true},
        {0, QVariant(), true},  // a Null is no product
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proveniencia);
        exec(company, QStringLiteral("DELETE FROM HistCCRemuneracoes"));
        linha(1, "R01", "0",
              {{QStringLiteral("Proveniencia"), c.proveniencia}, {QStringLiteral("Quantidade"), c.quantidade},
               {QStringLiteral("Processamento_Numero"), 9}});
        descontoLinha(1, "R01", "D00", 0, "0");
        EXPECT_EQ(e->Load(QString(), false), c.linha);
        EXPECT_EQ(linhas(), c.linha ? "R01(D00)" : "");
        EXPECT_EQ(e->ListaProcsEmpregado(), QStringLiteral("9;"));
        exec(company, QStringLiteral("DELETE FROM HistCCDescontos"));
    }
}

TEST_P(EngineLoadTest, GroupsGoToTheirSideAndTheEmployeesProcessingsComeFirst)
{
    grupo(0, 1, "1000", "237.5", {{QStringLiteral("Processamento_Numero"), 8}, {QStringLiteral("RetFixada"), 2}});
    grupo(1, 1, "1000", "110", {{QStringLiteral("Processamento_Numero"), 6}, {QStringLiteral("Taxa"), m("11")}});
    grupo(2, 1, "1000", "5", {{QStringLiteral("Processamento_Numero"), 4}});
    grupo(1, 0, "1000", "0", {{QStringLiteral("Valor"), QVariant()}, {QStringLiteral("Processamento_Numero"), 6}});
    ASSERT_TRUE(e->Load(QString(), false));
    ASSERT_EQ(e->clsDescontosAgrupadosEmpresa()->Count(), 1);
    EXPECT_EQ(e->clsDescontosAgrupadosEmpresa()->Item(1)->Valor(), C("237.5"));
    EXPECT_EQ(e->clsDescontosAgrupadosEmpresa()->Item(1)->RetFixada(), 1);
    ASSERT_EQ(e->clsDescontosAgrupadosEmpregado()->Count(), 2);
    EXPECT_EQ(e->clsDescontosAgrupadosEmpregado()->Item(1)->Taxa(), C("11"));
    // A Null amount reads 0; the rest of the row is read.
    EXPECT_EQ(e->clsDescontosAgrupadosEmpregado()->Item(2)->Valor(), Currency());
    EXPECT_EQ(e->clsDescontosAgrupadosEmpregado()->Item(2)->Incidencia(), C("1000"));
    EXPECT_EQ(e->ListaProcsEmpregado(), QStringLiteral("6;8;"));
}

TEST_P(EngineLoadTest, FixedDeductionsReplaceTheTableInMovementOrder)
{
    auto& fixos = e->Tabelas().gmvDescontosFixos;
    for (int i = 0; i < 5; ++i)
        fixos.append().Desconto = QStringLiteral("OLD");
    const auto fixo = [&](qint32 numeroMov, const char* codigo, QVariantMap extra) {
        extra.insert(QStringLiteral("NumeroMov"), numeroMov);
        extra.insert(QStringLiteral("Codigo"), QLatin1String(codigo));
        hist("HistgmvDescontosFixos", extra);
    };
    fixo(7, "D7", {{QStringLiteral("Processamento_Numero"), 2}});
    fixo(5, "D5a", {{QStringLiteral("Valor"), QVariant()}, {QStringLiteral("Incidencia"), m("800")},
                    {QStringLiteral("TrataDesconto"), 50}, {QStringLiteral("RetroTrataRemOrigem"), 21}});
    fixo(5, "D5b", {{QStringLiteral("Processamento_Numero"), 12}});
    ASSERT_TRUE(e->Load(QString(), false));
    ASSERT_EQ(fixos.size(), 3);
    EXPECT_EQ(fixos[0].Desconto, QStringLiteral("D5a"));
    EXPECT_EQ(fixos[1].Desconto, QStringLiteral("D5b"));
    EXPECT_EQ(fixos[2].Desconto, QStringLiteral("D7"));
    EXPECT_EQ(fixos[0].Valor, Currency());
    EXPECT_EQ(fixos[0].Incidencia, C("800"));
    EXPECT_EQ(fixos[0].TrataDesconto, 50);
    EXPECT_EQ(fixos[0].RetroTrataRemOrigem, 21);
    EXPECT_EQ(fixos[0].vSave, QStringLiteral("000400010000"));
    EXPECT_EQ(fixos[1].Processamento_Numero, 12);
    EXPECT_EQ(e->ListaProcsEmpregado(), QStringLiteral("5;12;2;"));
}

TEST_P(EngineLoadTest, AbsencesLoadOnlyWhenAskedFor)
{
    hist("HistgmvMovRecFaltas", {{QStringLiteral("Codigo"), QStringLiteral("F1")},
                                 {QStringLiteral("CodigoRemuneracao"), QStringLiteral("R01")},
                                 {QStringLiteral("Valor"), m("50")},
                                 {QStringLiteral("TemIRS"), 1},
                                 {QStringLiteral("vFaltas"), 2},
                                 {QStringLiteral("IndiceMov"), 3},
                                 {QStringLiteral("Processamento_Numero"), 3}});
    auto& faltas = e->Tabelas().gmvMovRecFaltas;
    EXPECT_FALSE(e->Load(QString(), false));
    EXPECT_TRUE(faltas.isBlank());
    EXPECT_EQ(e->ListaProcsEmpregado(), QString());
    ASSERT_TRUE(e->Load(QString(), true));
    ASSERT_EQ(faltas.size(), 1);
    EXPECT_EQ(faltas[0].Codigo, QStringLiteral("F1"));
    EXPECT_EQ(faltas[0].Valor, C("50"));
    EXPECT_TRUE(faltas[0].TemIRS);
    EXPECT_EQ(faltas[0].vFaltas, 2);
    EXPECT_EQ(faltas[0].IndiceMov, 3);
    EXPECT_EQ(e->ListaProcsEmpregado(), QStringLiteral("3;"));
}

TEST_P(EngineLoadTest, AFailedStatementEndsTheLoadWithItsErrorAndNothingLoaded)
{
    linha(1, "R01", "100");
    grupo(1, 0, "100", "10");
    hist("HistgmvDescontosFixos", {{QStringLiteral("Codigo"), QStringLiteral("D1")}});
    ASSERT_TRUE(e->Load(QString(), false));
    exec(company, QStringLiteral("DROP TABLE HistCCDescontos"));
    EXPECT_FALSE(e->Load(QString(), false));
    EXPECT_TRUE(e->UltimoErro().contains(QStringLiteral("HistCCDescontos"))) << e->UltimoErro().toStdString();
    EXPECT_EQ(e->clsRemuneracoes()->Count(), 0);
    EXPECT_EQ(e->clsDescontosAgrupadosEmpregado()->Count(), 0);
    EXPECT_EQ(e->clsDescontosAgrupadosEmpresa()->Count(), 0);
    EXPECT_TRUE(e->Tabelas().gmvDescontosFixos.isBlank());
    EXPECT_EQ(e->ListaProcsEmpregado(), QString());
}

TEST_P(EngineLoadTest, APublicSectorSheetListGoesToTheSheetLoader)
{
    gSession().gblnFuncPublica = true;
    linha(1, "R01", "100");
    auto antes = std::make_shared<CCRemuneracoes>();
    e->setClsRemuneracoes(antes);
    e->Load(QStringLiteral("7:3:M1"), false);
    EXPECT_TRUE(e->CarregadoDoHistorico);
    EXPECT_EQ(e->clsRemuneracoes(), antes);
    // Without a list the month is read here, every processing of it.
    e->CarregadoDoHistorico = false;
    ASSERT_TRUE(e->Load(QString(), false));
    EXPECT_TRUE(e->CarregadoDoHistorico);
    EXPECT_EQ(linhas(), "R01()");
}

TEST_P(EngineLoadTest, AnotherCompanyIsReadOnlyWhenRegisteredAndOpenToTheUser)
{
    ASSERT_TRUE(server().createDatabase(QStringLiteral("Tovrana0002"), db::DatabaseKind::Company));
    db::Connection outra;
    ASSERT_TRUE(server().open(outra, QStringLiteral("Tovrana0002")));
    insert(outra, QStringLiteral("HistCCRemuneracoes"),
           {{QStringLiteral("Empregado"), QStringLiteral("E1")}, {QStringLiteral("Ano"), QStringLiteral("2024")},
            {QStringLiteral("Mes"), 3}, {QStringLiteral("Processamento_Numero"), 1},
            {QStringLiteral("Remuneracao"), QStringLiteral("RX")}, {QStringLiteral("Proveniencia"), 13}});
    linha(1, "R01", "100");
    auto antes = std::make_shared<CCRemuneracoes>();
    e->setClsRemuneracoes(antes);
    e->setCodigoEmpresaPorFora(QStringLiteral("0002"));
    EXPECT_FALSE(e->Load(QString(), false));
    EXPECT_EQ(e->clsRemuneracoes(), antes);
    EXPECT_FALSE(e->CarregadoDoHistorico);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages().first().startsWith(QStringLiteral("-1\r")));

    exec(config, QStringLiteral("INSERT INTO Empresas (Codigo) VALUES ('0002')"));
    exec(config, QStringLiteral("INSERT INTO UserManagement (LoginName, AllDatabases) VALUES ('ana', 1)"));
    ASSERT_TRUE(e->Load(QString(), false));
    EXPECT_EQ(linhas(), "RX()");
}

TEST_P(EngineLoadTest, ProcessaEmpregadinhoHandsTheLoadOver)
{
    // The tax data of the month come from the movements; the lines from history.
    vencimento(1, "1000");
    linha(1, "RH", "900", {{QStringLiteral("Processamento_Numero"), 3}});
    grupo(1, 0, "900", "110.7", {{QStringLiteral("Processamento_Numero"), 3}});
    ASSERT_TRUE(processaDoFicheiro(QStringLiteral("3;"))) << e->UltimoErro().toStdString();
    EXPECT_EQ(linhas(), "RH()");
    EXPECT_EQ(e->clsDescontosAgrupadosEmpregado()->GetTotalDesconto(0, false), C("110.7"));
    EXPECT_EQ(e->ListaProcsEmpregado(), QStringLiteral("3;"));
    EXPECT_TRUE(e->CarregadoDoHistorico);
    // Nothing stored for the list: nothing loaded, no error shown.
    EXPECT_FALSE(processaDoFicheiro(QStringLiteral("4;")));
    EXPECT_EQ(linhas(), "");
    EXPECT_TRUE(prompt.shown.isEmpty());
    // A failed read is the call's failure.
    exec(company, QStringLiteral("DROP TABLE HistCCDescontosAgrupados"));
    EXPECT_FALSE(processaDoFicheiro(QStringLiteral("3;")));
    EXPECT_FALSE(e->UltimoErro().isEmpty());
}

QUORVATH_INSTANTIATE_ENGINES(EngineLoadTest);

}  // namespace
