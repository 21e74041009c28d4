#include "payroll/engine_load_fixture.h"

#include <gtest/gtest.h>

using enginetest::C;
using sessiontest::exec;

namespace {

QString n(Currency c) { return c.toString(); }

// What a load gives back of a result, as text: every value the history
// keeps of the lines, their deductions, both sides' groups, the fixed
// deductions and the absences, in order.
QString resultado(const CMovRec& e)
{
    QStringList out;
    for (const auto& r : *e.clsRemuneracoes()) {
        out << QStringList{QString::number(r->TrataRemune()), r->AnoRefere(), r->Beneficiario(), r->ChaveRectro(),
                           r->DataMov(), r->DescricaoRemune(), r->DescricaoTrataRemune(), r->Estabelecimento(),
                           QString::number(r->IndiceMov()), r->InstSegSocial(), QString::number(r->IRSProporcional()),
                           QString::number(r->JuntaAutonomos()), QString::number(r->MesRefere()), n(r->NumDias()),
                           QString::number(r->NumeroMov()), n(r->NumHoras()), r->ObsPrev(), r->Processamento(),
                           QString::number(r->Proveniencia()), n(r->Quantidade()), r->Remuneracao(),
                           QString::number(r->TipoGratificacaoCGA()), QString::number(r->TrataAutonomo()),
                           r->UnidadeMov(), n(r->Valor()), n(r->ValRemunDesconto()), r->Departamento(), r->Seccao(),
                           r->SubDivisao(), QString::number(r->RemAuxSegSocial()), r->Cortes_ChaveMovOrigem()}
                   .join(u'|');
        if (r->Descontos())
            for (const auto& x : *r->Descontos()) {
                if (x->EncavadoN() == QLatin1String("True"))
                    continue;
                out << QStringLiteral("  ")
                           + QStringList{x->ChaveRectro(), x->Codigo(), x->DescricaoDesconto(),
                                         x->DescricaoTrataDesconto(), n(x->IncidenciaEmpregado()),
                                         n(x->IncidenciaEmpresa()), QString::number(x->RetencaoEmpregado()),
                                         n(x->RetencaoEmpresa()), n(x->RetTaxaEmpregado()), n(x->RetTaxaEmpresa()),
                                         x->RetTipoEmpregado(), n(x->RetTipoEmpresa()), n(x->RetValorEmpregado()),
                                         n(x->RetValorEmpresa()), n(x->TaxaEmpregado()), n(x->TaxaEmpresa()),
                                         x->TipoDesconto(), QString::number(x->TrataDesconto()),
                                         n(x->ValorEmpregado()), n(x->ValorEmpresa()), x->CategRendim()}
                                 .join(u'|');
            }
    }
    for (const auto& [lado, grupos] : {std::pair{"E", e.clsDescontosAgrupadosEmpregado()},
                                       std::pair{"P", e.clsDescontosAgrupadosEmpresa()}})
        for (const auto& g : *grupos)
            out << QLatin1String(lado)
                       + QStringList{g->AnoRefere(), QString::number(g->CGATipoGratificacao()), g->Descricao(),
                                     n(g->Incidencia()), n(g->IncidenciaAutonomo()), QString::number(g->MesRefere()),
                                     QString::number(g->RetFixada()), n(g->Taxa()), QString::number(g->TrataAutonomo()),
                                     QString::number(g->TrataDesconto()), QString::number(g->TrataRemOrigem()),
                                     n(g->Valor()), n(g->ValorAutonomo()), g->CategRendim()}
                             .join(u'|');
    for (const LinhaDescontoFixo& f : e.Tabelas().gmvDescontosFixos)
        if (!f.Desconto.trimmed().isEmpty())
            out << QStringLiteral("F")
                       + QStringList{f.Desconto, QString::number(f.TrataDesconto), f.TipoDesconto,
                                     f.DescricaoTrataDesconto, f.DescricaoDesconto, n(f.Taxa), n(f.TaxaEmpresa),
                                     n(f.Incidencia), n(f.Quantidade), n(f.Valor), n(f.ValorNaoArred),
                                     n(f.IncidenciaEmpresa), n(f.ValorEmpresa), n(f.ValorEmpresaNaoArred),
                                     f.Processamento, f.DataMov, f.Observacao, f.ChaveRectro,
                                     QString::number(f.Proveniencia), QString::number(f.NumeroMov),
                                     QString::number(f.IndiceMov), QString::number(f.Reservado),
                                     QString::number(f.MesRefere), f.AnoRefere, f.Estabelecimento, f.Departamento,
                                     f.Seccao, f.SubDivisao, f.CategRendim, QString::number(f.RetroTrataAutonomo),
                                     QString::number(f.RetroTrataRemOrigem)}
                             .join(u'|');
    for (const LinhaFalta& f : e.Tabelas().gmvMovRecFaltas)
        if (!f.Codigo.trimmed().isEmpty())
            out << QStringLiteral("A")
                       + QStringList{f.Codigo, f.DescricaoFalta, QString::number(f.TrataRemune), f.CodigoRemuneracao,
                                     f.DescricaoRemuneracao, f.DataMov, f.Processamento, n(f.Dias), n(f.Horas),
                                     n(f.Quantidade), n(f.ValorUnitario), f.Unidade, n(f.Incidencia), n(f.Valor),
                                     QString::number(f.TemIRS), f.IncideFaltaIRS, QString::number(f.DescontaSubsNatal),
                                     QString::number(f.DescontaSubsFerias), QString::number(f.DescontaSubsRefeicao),
                                     QString::number(f.Paga), QString::number(f.Justificada),
                                     QString::number(f.Processada), QString::number(f.TempProcessada),
                                     QString::number(f.MesRefere), f.AnoRefere, f.ChaveRectro,
                                     QString::number(f.NumeroMov), QString::number(f.IndiceMov),
                                     f.ListaTrataDescontoIgnorar, QString::number(f.TipoLinhaFaltas),
                                     f.Estabelecimento, f.InstSegSocial, f.Departamento, f.Seccao, f.SubDivisao,
                                     f.Cortes_ChaveMovOrigem}
                             .join(u'|');
    return out.join(u'\n');
}

// A private company's month computed from its movements (base pay with
// income tax and social security, an absence, a fixed deduction line),
// saved under a processing and read back.
class EngineLoadRoundTripTest : public enginetest::LoadEngineTest {
protected:
    void SetUp() override
    {
        LoadEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        vencimento(1, "1234.57");
        regra(0, 1, 1);
        regra(1, 1, 0);
        falta({{QStringLiteral("Processamento"), QStringLiteral("01")}, {QStringLiteral("NumeroMov"), 2},
               {QStringLiteral("ValRemunDesconto"), m("41.15")}});
        line({{QStringLiteral("IDRemunDesconto"), QStringLiteral("D")}, {QStringLiteral("Proveniencia"), 14},
              {QStringLiteral("RemunDesconto"), QStringLiteral("Q1")}, {QStringLiteral("TrataRemunDesconto"), QStringLiteral("07")},
              {QStringLiteral("Processamento"), QStringLiteral("01")}, {QStringLiteral("NumeroMov"), 3},
              {QStringLiteral("Quantidade"), 1}});
        desconto(3, "", {{QStringLiteral("Desconto"), QStringLiteral("Q1")},
                         {QStringLiteral("Remuneracao"), QStringLiteral("")},
                         {QStringLiteral("TrataDesconto"), QStringLiteral("07")},
                         {QStringLiteral("TipoDesconto"), QStringLiteral("P")},
                         {QStringLiteral("TipoIncidencia"), QStringLiteral("T")},
                         {QStringLiteral("Sujeito"), QStringLiteral("2")},
                         {QStringLiteral("PerEmpregado"), m("1")},
                         {QStringLiteral("PerEmpresa"), m("2")}});
    }

    bool calcula(CMovRec& e)
    {
        Currency salMin;
        return e.ProcessaEmpregadinho(QStringLiteral("E1"), 0, QStringLiteral("2024-03-01"),
                                      QStringLiteral("2024-03-31"), 0, QString(), {}, db::Filter(), QString(), false,
                                      QStringLiteral("MovRec"), QStringLiteral("MovRec_Descontos"), -1, QString(), false,
                                      false, QString(), true, false, false, false, salMin);
    }
    bool grava(CMovRec& e, qint32 processamento)
    {
        QString categoria;
        return e.Save(true, 0, 0, QString(), QStringLiteral("2024-03-31"), QStringLiteral("Março"), processamento,
                      QString(), QString(), false, categoria);
    }
};

TEST_P(EngineLoadRoundTripTest, AMonthSavedUnderAProcessingComesBackAsItWas)
{
    ASSERT_TRUE(calcula(*e)) << e->UltimoErro().toStdString();
    const QString calculado = resultado(*e);
    ASSERT_GE(e->clsRemuneracoes()->Count(), 1);
    ASSERT_GE(e->clsDescontosAgrupadosEmpregado()->Count(), 1);
    ASSERT_GE(e->clsDescontosAgrupadosEmpresa()->Count(), 1);
    ASSERT_TRUE(calculado.contains(QLatin1String("\nFQ1|"))) << calculado.toStdString();
    ASSERT_TRUE(calculado.contains(QLatin1String("\nAF1|"))) << calculado.toStdString();
    ASSERT_TRUE(grava(*e, 5)) << prompt.messages().join(u'\n').toStdString();

    auto lido = std::make_unique<enginetest::LoadEngine>();
    lido->SetConnections(company, config);
    lido->AnoProc = QStringLiteral("2024");
    lido->MesProc = 3;
    lido->CodigoEmpregado = QStringLiteral("E1");
    ASSERT_TRUE(lido->Load(QStringLiteral("5;"), true)) << lido->UltimoErro().toStdString();
    EXPECT_EQ(resultado(*lido).toStdString(), calculado.toStdString());
    EXPECT_EQ(lido->ListaProcsEmpregado(), QStringLiteral("5;"));
    for (const auto& r : *lido->clsRemuneracoes()) {
        EXPECT_EQ(r->vSave(), QStringLiteral("000400010000"));
        EXPECT_EQ(r->ProcessamentoNumero(), 5);
    }

    // A second save under 40000: each list picks its copies.
    ASSERT_TRUE(calcula(*e));
    ASSERT_TRUE(grava(*e, 40000));
    const qint32 linhas = e->clsRemuneracoes()->Count();
    struct Case {
        const char* lista;
        qint32 copias;
        const char* procs;
    };
    for (const Case& c : {Case{"", 2, "5;40000;"}, Case{";;", 2, "5;40000;"}, Case{"40000;", 1, "40000;"}}) {
        SCOPED_TRACE(c.lista);
        ASSERT_TRUE(lido->Load(QLatin1String(c.lista), true));
        EXPECT_EQ(lido->clsRemuneracoes()->Count(), c.copias * linhas);
        EXPECT_EQ(lido->ListaProcsEmpregado(), QLatin1String(c.procs));
    }
    EXPECT_EQ(lido->clsRemuneracoes()->Item(1)->ProcessamentoNumero(), 40000);
}

QUORVATH_INSTANTIATE_ENGINES(EngineLoadRoundTripTest);

}  // namespace
