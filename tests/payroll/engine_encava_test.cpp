#include "payroll/engine/engine_values.h"
#include "payroll/engine_processa_fixture.h"

#include <gtest/gtest.h>

using enginetest::C;

namespace {

// The engine's state a load leaves and the tests set by hand.
struct Estado : CMovRec {
    static bool& historico(CMovRec& e) { return e.*(&Estado::CarregadoDoHistorico); }
    static std::unique_ptr<db::Connection>& propria(CMovRec& e) { return e.*(&Estado::m_connPropria); }
};

QString chaveRectro(qint32 numeroMov, qint32 indiceMov, const char* codigo)
{
    return QStringLiteral("%1%2").arg(numeroMov, 10, 10, QLatin1Char('0')).arg(indiceMov, 10, 10, QLatin1Char('0'))
           + QLatin1String(codigo);
}

// March 2024 of E1 as a load leaves it: remuneration lines with their
// deductions, the employee's groups and the fixed-deduction table.
class EncavaTest : public enginetest::ProcessaEngineTest {
protected:
    void SetUp() override
    {
        ProcessaEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        rems = std::make_shared<CCRemuneracoes>();
        engine->setClsRemuneracoes(rems);
        grupos = std::make_shared<CCDescontosAgrupados>();
        engine->setClsDescontosAgrupadosEmpregado(grupos);
    }

    std::shared_ptr<CRemuneracao> rem(qint32 trata, const char* valor, const QString& codigo = QStringLiteral("R01"),
                                      const QString& ano = QStringLiteral("2024"), qint16 mes = 3, qint32 numeroMov = 1,
                                      qint16 indiceMov = 1)
    {
        return rems->add(trata, QStringLiteral("01"), codigo, QStringLiteral("T") + QString::number(trata), QString(),
                         C(valor), std::make_shared<CCDescontos>(), 0, 0, {}, {}, QStringLiteral("D"), {}, QString(),
                         QString(), numeroMov, indiceMov, 0, 0, {}, QString(), mes, ano, 8, QString(), QString(),
                         QString(), 0, QString(), QString(), QString(), {}, 0, QString(), QString());
    }

    static std::shared_ptr<CDesconto> desc(CRemuneracao& r, qint32 trata, const char* incidencia, const char* valor,
                                           const char* taxa = "0", const QString& codigo = QString())
    {
        return r.Descontos()->add(trata, codigo.isEmpty() ? QStringLiteral("D") + QString::number(trata) : codigo,
                                  QString(), QString(), QStringLiteral("P"), C(incidencia), C(taxa), C(valor), 0,
                                  QString(), {}, {}, {}, {}, {}, {}, {}, {}, {}, 0, QString(), 0, 0, QString(), 0, 0,
                                  QString(), QString());
    }

    // A rate deduction of the employee's file fitted into every line.
    LinhaDescontoFixo& entrada(const char* codigo = "DP", qint32 trata = 5, const char* incidencia = "1000",
                               const char* valor = "110")
    {
        WorkTable<LinhaDescontoFixo>& t = engine->Tabelas().gmvDescontosFixos;
        LinhaDescontoFixo& e = t.isBlank() ? t[0] : t.append();
        e.Desconto = QLatin1String(codigo);
        e.TrataDesconto = trata;
        e.TipoDesconto = QStringLiteral("P");
        e.Proveniencia = 14;
        e.TipoIncidencia = QStringLiteral("T");
        e.Incidencia = C(incidencia);
        e.Valor = C(valor);
        e.Taxa = C("11");
        e.AnoRefere = QStringLiteral("2024");
        e.MesRefere = 3;
        e.RetroTrataRemOrigem = -1;
        return e;
    }

    std::shared_ptr<CDescontosAgrupados> grupo(qint32 trata, const char* incidencia, const char* valor)
    {
        return grupos->add(trata, -1, QString(), C(incidencia), {}, C(valor));
    }

    // The deductions of every line, "code:employee incidence/employee value", lines apart by "|".
    std::string descontos() const
    {
        QStringList linhas;
        for (const auto& r : *rems) {
            QStringList ds;
            for (const auto& d : *r->Descontos())
                ds << QStringLiteral("%1:%2/%3").arg(d->Codigo(), d->IncidenciaEmpregado().toString(2),
                                                     d->ValorEmpregado().toString(2));
            linhas << QString::number(r->TrataRemune()) + QLatin1Char('=') + ds.join(QLatin1Char(','));
        }
        return linhas.join(QLatin1Char('|')).toStdString();
    }

    void historico(bool ligado) { Estado::historico(*engine) = ligado; }
    LinhaDescontoFixo& tabela(qsizetype i) { return engine->Tabelas().gmvDescontosFixos[i]; }

    qint64 movimento(QVariantMap v) { return line(v); }

    std::shared_ptr<CCRemuneracoes> rems;
    std::shared_ptr<CCDescontosAgrupados> grupos;
};

// --- which rules fit a result ---

TEST_P(EncavaTest, TheFirstLinesStampChoosesTheRules)
{
    // The current rules find the deduction's movement again and drop a
    // line deduction without amounts; the older ones do neither.
    const qint64 numRegisto = movimento({{QStringLiteral("IDRemunDesconto"), QStringLiteral("D")},
                                         {QStringLiteral("RemunDesconto"), QStringLiteral("DV")},
                                         {QStringLiteral("NumeroMov"), 7}, {QStringLiteral("IndiceMov"), 2}});
    struct Caso {
        const char* primeiro;
        const char* segundo;
        bool actuais;
    };
    for (const Caso& c : {Caso{"000400000213", "", false}, Caso{"000400000214", "", true},
                          Caso{"000400010000", "", true}, Caso{"", "", true},
                          Caso{"000400000213", "000400010000", false}}) {
        SCOPED_TRACE(std::string(c.primeiro) + " " + c.segundo);
        rems = std::make_shared<CCRemuneracoes>();
        engine->setClsRemuneracoes(rems);
        engine->Tabelas().gmvDescontosFixos.clear();
        LinhaDescontoFixo& e = entrada("DV");
        e.TipoDesconto = QStringLiteral("V");
        e.NumeroMov = 7;
        e.IndiceMov = 2;
        rem(0, "1000")->setvSave(QLatin1String(c.primeiro));
        const auto segunda = rem(1, "500");
        segunda->setvSave(QLatin1String(c.segundo));
        desc(*segunda, 5, "0", "0");
        historico(true);
        engine->EncavaDescontosFixosNasRemuneracoes();
        EXPECT_EQ(tabela(0).NumRegistoMovRec, c.actuais ? qint32(numRegisto) : 0);
        EXPECT_EQ(rems->Item(2)->Descontos()->Count(), c.actuais ? 0 : 1);
    }
    // Without lines the current rules run all the same.
    rems = std::make_shared<CCRemuneracoes>();
    engine->setClsRemuneracoes(rems);
    tabela(0).NumRegistoMovRec = 0;
    engine->EncavaDescontosFixosNasRemuneracoes();
    EXPECT_EQ(tabela(0).NumRegistoMovRec, qint32(numRegisto));
    EXPECT_TRUE(engine->UltimoErro().isEmpty()) << engine->UltimoErro().toStdString();
}

TEST_P(EncavaTest, AfterALoadOnlyDeductionsWithoutAnyAmountLeaveTheLines)
{
    struct Caso {
        const char* versao;
        bool carregado;
        const char* fica;
    };
    for (const Caso& c : {Caso{"000400010000", true, "0=D7:0.00/0.00,D8:0.00/0.00"},
                          Caso{"000400010000", false, "0=D5:0.00/0.00,D6:0.00/0.00,D7:0.00/0.00,D8:0.00/0.00"},
                          Caso{"000400000213", true, "0=D5:0.00/0.00,D6:0.00/0.00,D7:0.00/0.00,D8:0.00/0.00"}}) {
        SCOPED_TRACE(c.versao);
        rems = std::make_shared<CCRemuneracoes>();
        engine->setClsRemuneracoes(rems);
        const auto r = rem(0, "1000");
        r->setvSave(QLatin1String(c.versao));
        desc(*r, 5, "0", "0");
        desc(*r, 6, "0", "0");
        desc(*r, 7, "0", "0")->setIncidenciaEmpresa(C("5"));
        desc(*r, 8, "0", "0")->setValorEmpresa(C("-1"));
        historico(c.carregado);
        engine->EncavaDescontosFixosNasRemuneracoes();
        EXPECT_EQ(descontos(), c.fica);
    }
}

// --- fitting of the rate deductions ---

TEST_P(EncavaTest, AListedIncidenceFitsTheListedTreatmentsOfItsRun)
{
    LinhaDescontoFixo& e = entrada();
    e.Proveniencia = 12;
    e.TipoIncidencia = QStringLiteral("U");
    e.TrataIncidencia = QStringLiteral("01;02;");
    const auto um = rem(1, "400");
    const auto dois = rem(2, "600");
    const auto tres = rem(3, "500");
    const auto rectro = rem(51, "100", QStringLiteral("R51"), QStringLiteral("2023"), 11);
    const auto outraCorrida = rem(2, "500", QStringLiteral("R02"));
    outraCorrida->setProcessamentoNumero(7);
    engine->EncavaDescontosFixosNasRemuneracoes();
    ASSERT_EQ(um->Descontos()->Count(), 1);
    ASSERT_EQ(dois->Descontos()->Count(), 1);
    EXPECT_EQ(dois->Descontos()->Item(1)->ValorEmpregado(), C("66"));
    EXPECT_EQ(tres->Descontos()->Count(), 0);
    EXPECT_EQ(rectro->Descontos()->Count(), 0);
    EXPECT_EQ(outraCorrida->Descontos()->Count(), 0);
    const auto d = um->Descontos()->Item(1);
    EXPECT_EQ(d->EncavadoN(), QStringLiteral("True"));
    EXPECT_NE(d->EncavadoRectroRamo(), 0);
    EXPECT_EQ(d->TrataDesconto(), 5);
    EXPECT_EQ(d->TaxaEmpregado(), C("11"));
    EXPECT_EQ(d->IncidenciaEmpregado(), C("400"));
    EXPECT_EQ(d->ValorEmpregado(), C("44"));
    EXPECT_TRUE(engine->UltimoErro().isEmpty()) << engine->UltimoErro().toStdString();
}

TEST_P(EncavaTest, EntriesThatSayNothingOfWhereTheyIncideAreFittedNowhere)
{
    struct Caso {
        const char* tipoDesconto;
        qint32 proveniencia;
        const char* tipoIncidencia;
        const char* incidencia;
        const char* fica;
    };
    for (const Caso& c : {Caso{"P", 14, "T", "0", "0=|1="}, Caso{"P", 14, "X", "1000", "0=|1="},
                          Caso{"P", 14, "", "1000", "0=|1="}, Caso{"V", 14, "T", "1000", "0=|1="},
                          Caso{"P", 9, "C", "1000", "0=|1="},
                          Caso{"P", 14, "C", "1000", "0=DP:400.00/44.00|1=DP:600.00/66.00"}}) {
        SCOPED_TRACE(std::string(c.tipoDesconto) + c.tipoIncidencia + c.incidencia);
        rems = std::make_shared<CCRemuneracoes>();
        engine->setClsRemuneracoes(rems);
        engine->Tabelas().gmvDescontosFixos.clear();
        LinhaDescontoFixo& e = entrada("DP", 5, c.incidencia);
        e.TipoDesconto = QLatin1String(c.tipoDesconto);
        e.Proveniencia = c.proveniencia;
        e.TipoIncidencia = QLatin1String(c.tipoIncidencia);
        rem(0, "400");
        rem(1, "600");
        engine->EncavaDescontosFixosNasRemuneracoes();
        EXPECT_EQ(descontos(), c.fica);
    }
}

TEST_P(EncavaTest, AbsencesComeOffTheLinesValueOnce)
{
    LinhaFalta& f = faltas()[0];
    f.Codigo = QStringLiteral("F1");
    f.CodigoRemuneracao = QStringLiteral("R01");
    f.Valor = C("400");
    entrada();
    entrada("DQ", 6);
    rem(0, "400");
    rem(1, "600", QStringLiteral("R02"));
    rem(2, "600", QStringLiteral("R01"));
    engine->EncavaDescontosFixosNasRemuneracoes();
    // The absence zeroes the first line for the first entry only: counted
    // once, it comes off neither the third line nor the next entry.
    EXPECT_EQ(descontos(),
              "0=DQ:400.00/44.00|1=DP:600.00/66.00,DQ:600.00/66.00|2=DP:600.00/66.00,DQ:600.00/66.00");
}

TEST_P(EncavaTest, TheSurchargeFollowsTheLinesIncomeTaxBase)
{
    LinhaDescontoFixo& e = entrada("DS", 31, "1000", "35");
    e.Taxa = C("3.5");
    desc(*rem(0, "1200"), 0, "500", "60");
    rem(1, "800");
    desc(*rem(2, "700"), 0, "0", "0");
    engine->EncavaDescontosFixosNasRemuneracoes();
    EXPECT_EQ(descontos(), "0=D0:500.00/60.00,DS:500.00/17.50|1=|2=D0:0.00/0.00");
}

TEST_P(EncavaTest, ASecondEntryOfTheSameCodePassesOverTheLinesTheFirstReached)
{
    entrada();
    entrada("DP", 5, "500", "50");
    entrada("dp ", 5, "500", "50");
    rem(0, "400");
    engine->EncavaDescontosFixosNasRemuneracoes();
    EXPECT_EQ(descontos(), "0=DP:400.00/44.00");
}

TEST_P(EncavaTest, EachLineTakesItsShareOfTheFourAmounts)
{
    LinhaDescontoFixo& e = entrada();
    e.IncidenciaEmpresa = C("1000");
    e.ValorEmpresa = C("237.5");
    e.TaxaEmpresa = C("23.75");
    rem(0, "400");
    rem(1, "333.33");
    engine->EncavaDescontosFixosNasRemuneracoes();
    const auto d = rems->Item(1)->Descontos()->Item(1);
    EXPECT_EQ(d->IncidenciaEmpregado(), C("400"));
    EXPECT_EQ(d->ValorEmpregado(), C("44"));
    EXPECT_EQ(d->IncidenciaEmpresa(), C("400"));
    EXPECT_EQ(d->ValorEmpresa(), C("95"));
    EXPECT_EQ(d->TaxaEmpresa(), C("23.75"));
    // 333.33 of 1,000.00 is a share of 0.3333.
    const auto d2 = rems->Item(2)->Descontos()->Item(1);
    EXPECT_EQ(d2->IncidenciaEmpregado(), C("333.3"));
    EXPECT_EQ(d2->ValorEmpregado(), C("36.663"));
}

TEST_P(EncavaTest, ALineWithoutADeductionCollectionGetsOneForItsShare)
{
    entrada();
    rem(0, "400")->setDescontos(nullptr);
    engine->EncavaDescontosFixosNasRemuneracoes();
    ASSERT_TRUE(rems->Item(1)->Descontos());
    EXPECT_EQ(descontos(), "0=DP:400.00/44.00");
}

TEST_P(EncavaTest, RetroactiveEntriesGoOnlyToTheRetroactiveLinesOfTheirMonth)
{
    LinhaDescontoFixo& e = entrada("DR", 55, "300", "33");
    e.AnoRefere = QStringLiteral("2023");
    e.MesRefere = 11;
    rem(0, "1000");
    rem(50, "100", QStringLiteral("R50"), QStringLiteral("2023"), 10);
    rem(50, "150", QStringLiteral("R50"), QStringLiteral("2023"), 11);
    entrada("DC", 5, "1000", "110");
    engine->EncavaDescontosFixosNasRemuneracoes();
    // Put back in the standard order: treatment, year, month.
    EXPECT_EQ(descontos(), "0=DC:1000.00/110.00|50=|50=DR:150.00/16.50");
}

// --- preparation from the movements ---

class EncavaMovimentosTest : public EncavaTest {
protected:
    // The line a retroactive deduction corrects (movement 5 of January) with
    // its deduction's own settings, and the retroactive deduction of March.
    void rectroactivo(const char* taxa)
    {
        movimento({{QStringLiteral("Mes"), 1}, {QStringLiteral("IDRemunDesconto"), QStringLiteral("D")},
                   {QStringLiteral("RemunDesconto"), QStringLiteral("D05")}, {QStringLiteral("NumeroMov"), 5},
                   {QStringLiteral("IndiceMov"), 1}, {QStringLiteral("Proveniencia"), 12},
                   {QStringLiteral("TrataRemunDesconto"), QStringLiteral("05")}});
        desconto(5, "", {{QStringLiteral("Desconto"), QStringLiteral("D05")},
                         {QStringLiteral("TipoIncidencia"), QStringLiteral("U")},
                         {QStringLiteral("TrataIncidencia"), QStringLiteral("01;05;52;")},
                         {QStringLiteral("TipoDesconto"), QStringLiteral("P")},
                         {QStringLiteral("PerEmpregado"), m(taxa)}, {QStringLiteral("PerEmpresa"), m("0")}});
        movimento({{QStringLiteral("IDRemunDesconto"), QStringLiteral("D")},
                   {QStringLiteral("RemunDesconto"), QStringLiteral("D55")}, {QStringLiteral("NumeroMov"), 9},
                   {QStringLiteral("IndiceMov"), 3}, {QStringLiteral("TrataRemunDesconto"), QStringLiteral("55")},
                   {QStringLiteral("ChaveRectro"), chaveRectro(5, 1, "D05")}});
        LinhaDescontoFixo& e = entrada("D55", 55, "0", "10");
        e.TipoDesconto = QStringLiteral("V");
        e.Proveniencia = 19;
        e.Taxa = Currency();
        e.NumeroMov = 9;
        e.IndiceMov = 3;
        e.ChaveRectro = chaveRectro(5, 1, "D05");
    }
};

TEST_P(EncavaMovimentosTest, RetroactiveDeductionsTakeTheSettingsOfTheLineTheyCorrect)
{
    for (const auto& [taxa, incidencia] : {std::pair{"11", "90.9091"}, std::pair{"0", "0"}}) {
        SCOPED_TRACE(taxa);
        sessiontest::exec(company, QStringLiteral("DELETE FROM MovRec"));
        sessiontest::exec(company, QStringLiteral("DELETE FROM MovRec_Descontos"));
        engine->Tabelas().gmvDescontosFixos.clear();
        rectroactivo(taxa);
        engine->EncavaDescontosFixosNasRemuneracoes();
        const LinhaDescontoFixo& e = tabela(0);
        EXPECT_EQ(e.Incidencia, C(incidencia));
        EXPECT_EQ(e.Taxa, C(taxa));
        EXPECT_EQ(e.TipoDesconto, QStringLiteral("P"));
        EXPECT_EQ(e.Proveniencia, 12);
        EXPECT_EQ(e.TipoIncidencia, QStringLiteral("U"));
        // The listed treatments become their retroactive forms.
        EXPECT_EQ(e.TrataIncidencia, QStringLiteral("51;55;52;"));
        EXPECT_TRUE(engine->UltimoErro().isEmpty()) << engine->UltimoErro().toStdString();
    }
}

TEST_P(EncavaMovimentosTest, TheMonthsDeductionsTakeTheirIncidenceFromTheirMovement)
{
    movimento({{QStringLiteral("IDRemunDesconto"), QStringLiteral("D")},
               {QStringLiteral("RemunDesconto"), QStringLiteral("DP")}, {QStringLiteral("NumeroMov"), 4},
               {QStringLiteral("IndiceMov"), 1}, {QStringLiteral("AnoRefere"), QStringLiteral("2024")},
               {QStringLiteral("MesRefere"), 2}});
    desconto(4, "", {{QStringLiteral("Desconto"), QStringLiteral("DP")},
                     {QStringLiteral("TipoIncidencia"), QStringLiteral("U")},
                     {QStringLiteral("TrataIncidencia"), QStringLiteral("01;")}});
    // Both lines of the movement, whatever their index; not another movement.
    for (const qint32 indice : {1, 2}) {
        LinhaDescontoFixo& e = entrada(indice == 1 ? "DP" : "dp ");
        e.NumeroMov = 4;
        e.IndiceMov = indice;
        e.TipoIncidencia = QStringLiteral("C");
    }
    entrada().NumeroMov = 8;
    engine->EncavaDescontosFixosNasRemuneracoes();
    for (const qsizetype i : {0, 1}) {
        EXPECT_EQ(tabela(i).TipoIncidencia, QStringLiteral("U"));
        EXPECT_EQ(tabela(i).TrataIncidencia, QStringLiteral("01;"));
        EXPECT_EQ(tabela(i).MesRefere, 2);
    }
    EXPECT_EQ(tabela(2).TipoIncidencia, QStringLiteral("T"));
}

TEST_P(EncavaMovimentosTest, RetroactiveLinesTakeTheIndependentWorkerTreatmentOfTheirOrigin)
{
    movimento({{QStringLiteral("Mes"), 1}, {QStringLiteral("RemunDesconto"), QStringLiteral("R30")},
               {QStringLiteral("NumeroMov"), 4}, {QStringLiteral("IndiceMov"), 1},
               {QStringLiteral("TrataRemunDesconto"), QStringLiteral("30")}, {QStringLiteral("RemuneTrataAutonomo"), 1}});
    movimento({{QStringLiteral("Mes"), 1}, {QStringLiteral("RemunDesconto"), QStringLiteral("R01")},
               {QStringLiteral("NumeroMov"), 6}, {QStringLiteral("IndiceMov"), 1},
               {QStringLiteral("TrataRemunDesconto"), QStringLiteral("01")}});
    movimento({{QStringLiteral("RemunDesconto"), QStringLiteral("R80")}, {QStringLiteral("NumeroMov"), 9},
               {QStringLiteral("IndiceMov"), 1}, {QStringLiteral("TrataRemunDesconto"), QStringLiteral("80")},
               {QStringLiteral("ChaveRectro"), chaveRectro(4, 1, "R30")}});
    movimento({{QStringLiteral("RemunDesconto"), QStringLiteral("R51")}, {QStringLiteral("NumeroMov"), 9},
               {QStringLiteral("IndiceMov"), 2}, {QStringLiteral("TrataRemunDesconto"), QStringLiteral("51")},
               {QStringLiteral("ChaveRectro"), chaveRectro(6, 1, "R01")}});
    // A key that holds no number finds no origin line.
    movimento({{QStringLiteral("RemunDesconto"), QStringLiteral("R52")}, {QStringLiteral("NumeroMov"), 9},
               {QStringLiteral("IndiceMov"), 4}, {QStringLiteral("TrataRemunDesconto"), QStringLiteral("52")},
               {QStringLiteral("ChaveRectro"), QStringLiteral("abcdefghijklmnopqrstR01 ")}});
    rem(80, "100", QStringLiteral("R80"), QStringLiteral("2024"), 1, 9, 1);
    rem(51, "100", QStringLiteral("R51"), QStringLiteral("2024"), 1, 9, 2)->setTrataAutonomo(1);
    rem(52, "100", QStringLiteral("R52"), QStringLiteral("2024"), 1, 9, 4)->setTrataAutonomo(1);
    engine->EncavaDescontosFixosNasRemuneracoes();
    EXPECT_EQ(rems->Item(1)->TrataRemune(), 51);
    EXPECT_EQ(rems->Item(1)->TrataAutonomo(), 0);
    EXPECT_EQ(rems->Item(2)->TrataAutonomo(), 1);
    EXPECT_EQ(rems->Item(3)->TrataAutonomo(), 1);
    EXPECT_TRUE(engine->UltimoErro().isEmpty()) << engine->UltimoErro().toStdString();
}

TEST_P(EncavaMovimentosTest, RetroactiveDeductionsOfIndependentWorkTakeTheirOriginsTreatment)
{
    movimento({{QStringLiteral("Mes"), 1}, {QStringLiteral("RemunDesconto"), QStringLiteral("R30")},
               {QStringLiteral("NumeroMov"), 4}, {QStringLiteral("IndiceMov"), 1},
               {QStringLiteral("TrataRemunDesconto"), QStringLiteral("30")}, {QStringLiteral("RemuneTrataAutonomo"), 1}});
    const qint64 a = movimento({{QStringLiteral("IDRemunDesconto"), QStringLiteral("D")},
                                {QStringLiteral("RemunDesconto"), QStringLiteral("D50")}, {QStringLiteral("NumeroMov"), 9},
                                {QStringLiteral("TrataRemunDesconto"), QStringLiteral("50")},
                                {QStringLiteral("ChaveRectro"), chaveRectro(4, 1, "D50")}});
    const qint64 b = movimento({{QStringLiteral("IDRemunDesconto"), QStringLiteral("D")},
                                {QStringLiteral("RemunDesconto"), QStringLiteral("D51")}, {QStringLiteral("NumeroMov"), 10},
                                {QStringLiteral("TrataRemunDesconto"), QStringLiteral("51")},
                                {QStringLiteral("ChaveRectro"), chaveRectro(4, 1, "D51")}});
    for (const auto& [numRegisto, autonomo] : {std::pair{a, 1}, std::pair{b, 0}}) {
        LinhaDescontoFixo& e = entrada("DX", 50, "0", "0");
        e.TipoDesconto = QStringLiteral("V");
        e.NumRegistoMovRec = qint32(numRegisto);
        e.RetroTrataAutonomo = qint16(autonomo);
        e.RetroTrataRemOrigem = 7;
    }
    engine->EncavaDescontosFixosNasRemuneracoes();
    EXPECT_EQ(tabela(0).RetroTrataRemOrigem, 30);
    EXPECT_EQ(tabela(1).RetroTrataRemOrigem, -1);
}

TEST_P(EncavaMovimentosTest, AnEntryAsALoadLeavesItIsFittedByItsMovementsSettings)
{
    // The history keeps neither the record number nor the incidence
    // settings: the movements give them back.
    const qint64 numRegisto =
        movimento({{QStringLiteral("IDRemunDesconto"), QStringLiteral("D")},
                   {QStringLiteral("RemunDesconto"), QStringLiteral("DP")}, {QStringLiteral("NumeroMov"), 4},
                   {QStringLiteral("IndiceMov"), 1}, {QStringLiteral("Proveniencia"), 14}});
    desconto(4, "", {{QStringLiteral("Desconto"), QStringLiteral("DP")},
                     {QStringLiteral("TipoIncidencia"), QStringLiteral("U")},
                     {QStringLiteral("TrataIncidencia"), QStringLiteral("01;")}});
    LinhaDescontoFixo& e = entrada();
    e.TipoIncidencia.clear();
    e.NumeroMov = 4;
    e.IndiceMov = 1;
    historico(true);
    desc(*rem(0, "400"), 0, "400", "40");
    desc(*rem(1, "600"), 0, "600", "60");
    engine->EncavaDescontosFixosNasRemuneracoes();
    EXPECT_EQ(tabela(0).NumRegistoMovRec, qint32(numRegisto));
    EXPECT_EQ(descontos(), "0=D0:400.00/40.00|1=D0:600.00/60.00,DP:600.00/66.00");
    EXPECT_TRUE(engine->UltimoErro().isEmpty()) << engine->UltimoErro().toStdString();
}

TEST_P(EncavaMovimentosTest, AFailedReadLeavesItsValuesAndTheRestRuns)
{
    // Without the movements after a load the empty deduction stays too.
    for (const char* tabelaPerdida : {"MovRec_Descontos", "MovRec"}) {
        SCOPED_TRACE(tabelaPerdida);
        sessiontest::exec(company, QStringLiteral("DROP TABLE ") + QLatin1String(tabelaPerdida));
        rems = std::make_shared<CCRemuneracoes>();
        engine->setClsRemuneracoes(rems);
        engine->Tabelas().gmvDescontosFixos.clear();
        entrada();
        desc(*rem(0, "400"), 6, "0", "0");
        historico(true);
        engine->EncavaDescontosFixosNasRemuneracoes();
        EXPECT_EQ(tabela(0).TipoIncidencia, QStringLiteral("T"));
        EXPECT_EQ(descontos(), QLatin1String(tabelaPerdida) == QLatin1String("MovRec")
                                   ? "0=D6:0.00/0.00,DP:400.00/44.00"
                                   : "0=DP:400.00/44.00");
        // Told to the caller that asks, never shown.
        EXPECT_TRUE(engine->UltimoErro().startsWith(QLatin1String("EncavaDescontosFixosNasRemuneracoes: ")));
        EXPECT_TRUE(prompt.shown.isEmpty());
    }
}

TEST_P(EncavaMovimentosTest, ARunOnCopiesReadsItsCopies)
{
    rectroactivo("11");
    ASSERT_TRUE(engine->DefineTabelasMovimento(QStringLiteral("tmp_MovRec"), QStringLiteral("tmp_MovRec_Descontos")));
    sessiontest::exec(company, QStringLiteral("CREATE TEMPORARY TABLE tmp_MovRec AS SELECT * FROM MovRec"));
    sessiontest::exec(company,
                      QStringLiteral("CREATE TEMPORARY TABLE tmp_MovRec_Descontos AS SELECT * FROM MovRec_Descontos"));
    sessiontest::exec(company, QStringLiteral("UPDATE tmp_MovRec_Descontos SET PerEmpregado = 20"));
    engine->EncavaDescontosFixosNasRemuneracoes();
    EXPECT_EQ(tabela(0).Incidencia, C("50"));
}

// --- retroactive income tax and the balancing ---

TEST_P(EncavaTest, TheFirstMatchingRetroactiveLineTakesTheRetroactiveTax)
{
    LinhaDescontoFixo& e = entrada("D50", 50, "100", "12");
    e.TipoDesconto = QStringLiteral("V");
    e.AnoRefere = QStringLiteral("2023");
    e.MesRefere = 11;
    for (const char* codigo : {"R71", "R72"})
        desc(*rem(71, "100", QLatin1String(codigo), QStringLiteral("2023"), 11), 50, "100", "5");
    engine->EncavaDescontosFixosNasRemuneracoes();
    EXPECT_EQ(descontos(), "71=D50:100.00/17.00|71=D50:100.00/5.00");
    EXPECT_EQ(tabela(0).Valor, Currency());
}

TEST_P(EncavaTest, AGroupsShortfallIsSpreadByIncidenceShare)
{
    struct Caso {
        const char* nome;
        const char* valorGrupo;
        qint32 processamentoLinhas;
        const char* tabela;  // value of a treatment-5 table entry
        const char* fica;
    };
    for (const Caso& c :
         {Caso{"reached", "33.00", 0, "0", "0=D5:100.00/11.00|1=D5:100.00/11.00|2=D5:100.00/11.00"},
          Caso{"reached with the table", "43.00", 0, "10", "0=D5:100.00/11.00|1=D5:100.00/11.00|2=D5:100.00/11.00"},
          Caso{"exceeded", "30.00", 0, "0", "0=D5:100.00/11.00|1=D5:100.00/11.00|2=D5:100.00/11.00"},
          Caso{"nothing counted", "33.10", 2, "0", "0=D5:100.00/11.00|1=D5:100.00/11.00|2=D5:100.00/11.00"},
          Caso{"shortfall", "33.10", 0, "0", "0=D5:100.00/11.03|1=D5:100.00/11.03|2=D5:100.00/11.03"}}) {
        SCOPED_TRACE(c.nome);
        rems = std::make_shared<CCRemuneracoes>();
        engine->setClsRemuneracoes(rems);
        grupos = std::make_shared<CCDescontosAgrupados>();
        engine->setClsDescontosAgrupadosEmpregado(grupos);
        engine->Tabelas().gmvDescontosFixos.clear();
        LinhaDescontoFixo& e = entrada("DT", 5, "0", c.tabela);
        e.TipoDesconto = QStringLiteral("V");
        grupo(5, "300", c.valorGrupo);
        for (qint32 t : {0, 1, 2}) {
            const auto r = rem(t, "1000");
            r->setProcessamentoNumero(c.processamentoLinhas);
            desc(*r, 5, "100", "11");
        }
        engine->EncavaDescontosFixosNasRemuneracoes();
        EXPECT_EQ(descontos(), c.fica);
    }
}

TEST_P(EncavaTest, AnIndependentWorkersShortfallStaysOnItsOwnLines)
{
    const auto g = grupo(5, "100", "11");
    g->setTrataAutonomo(1);
    g->setTrataRemOrigem(30);
    const auto autonomo = rem(30, "1000");
    autonomo->setTrataAutonomo(1);
    desc(*autonomo, 5, "100", "10");
    desc(*rem(0, "1000"), 5, "100", "10");
    engine->EncavaDescontosFixosNasRemuneracoes();
    EXPECT_EQ(descontos(), "0=D5:100.00/10.00|30=D5:100.00/11.00");
}

// --- the rules of older versions ---

class EncavaAntTest : public EncavaTest {
protected:
    std::shared_ptr<CRemuneracao> rem(qint32 trata, const char* valor, const QString& codigo = QStringLiteral("R01"),
                                      const QString& ano = QStringLiteral("2024"), qint16 mes = 3)
    {
        const auto r = EncavaTest::rem(trata, valor, codigo, ano, mes);
        r->setvSave(QStringLiteral("000400000213"));
        return r;
    }
};

TEST_P(EncavaAntTest, TheRetroactiveSurchargeIsSharedByLineValue)
{
    regra(31, 1, 1);
    LinhaDescontoFixo& e = entrada("D81", 81, "100", "2.5");
    e.TipoDesconto = QStringLiteral("V");
    e.AnoRefere = QStringLiteral("2023");
    e.MesRefere = 11;
    for (const char* codigo : {"R71", "R72"}) {
        const auto d = desc(*rem(71, "80", QLatin1String(codigo), QStringLiteral("2023"), 11), 81, "80", "2", "2.5");
        d->setValorEmpresa(C("1"));
    }
    engine->EncavaDescontosFixosNasRemuneracoes();
    EXPECT_EQ(descontos(), "71=D81:50.00/1.25|71=D81:50.00/1.25");
    // Without employer incidences the employer's side stays as it was.
    EXPECT_EQ(rems->Item(1)->Descontos()->Item(1)->ValorEmpresa(), C("1"));

    // An entry whose incidence covers the lines' leaves them.
    e.Incidencia = C("160");
    for (const auto& r : *rems)
        r->Descontos()->Item(1)->setIncidenciaEmpregado(C("80"));
    engine->EncavaDescontosFixosNasRemuneracoes();
    EXPECT_EQ(descontos(), "71=D81:80.00/1.25|71=D81:80.00/1.25");
}

TEST_P(EncavaAntTest, AShortfallGoesToTheFirstDeduction)
{
    grupo(5, "300", "33.03");
    for (qint32 t : {0, 1, 2})
        desc(*rem(t, "1000"), 5, "100", "11");
    // A line of an independent worker does not count for an ordinary group.
    const auto autonomo = rem(30, "1000");
    autonomo->setTrataAutonomo(1);
    desc(*autonomo, 6, "100", "5");
    grupo(6, "100", "6");
    engine->EncavaDescontosFixosNasRemuneracoes();
    EXPECT_EQ(descontos(), "0=D5:100.00/11.03|1=D5:100.00/11.00|2=D5:100.00/11.00|30=D6:100.00/5.00");
}

TEST_P(EncavaAntTest, LinesKeepTheirOrderAndRetroactiveTaxStaysInTheTable)
{
    LinhaDescontoFixo& e = entrada("D50", 50, "100", "12");
    e.TipoDesconto = QStringLiteral("V");
    e.AnoRefere = QStringLiteral("2023");
    e.MesRefere = 11;
    entrada("DP", 5, "1000", "110");
    desc(*rem(71, "100", QStringLiteral("R71"), QStringLiteral("2023"), 11), 50, "100", "5");
    rem(0, "1000");
    engine->EncavaDescontosFixosNasRemuneracoes();
    EXPECT_EQ(descontos(), "71=D50:100.00/5.00|0=DP:1000.00/110.00");
    EXPECT_EQ(tabela(0).Valor, C("12"));
    // Fitted shares are not stored again by a later save.
    EXPECT_EQ(rems->Item(2)->Descontos()->Item(1)->EncavadoN(), QStringLiteral("True"));
}

// --- deductions of earlier years, older rules ---

class RetroAnosAntTest : public EncavaTest {
protected:
    std::shared_ptr<CRemuneracao> rectro(const char* ano, const char* incidencia, const char* valor, qint32 trata = 50)
    {
        const auto r = rem(71, incidencia, QStringLiteral("R71"), QLatin1String(ano), 11);
        r->setvSave(QStringLiteral("000400000213"));
        desc(*r, trata, incidencia, valor);
        return r;
    }

    // A retroactive fixed deduction of movement numeroMov.
    LinhaDescontoFixo& fixo(qint32 numeroMov, const char* incidencia, const char* valor, qint32 trata = 50)
    {
        LinhaDescontoFixo& e = entrada("DF", trata, incidencia, valor);
        e.DescricaoTrataDesconto = QStringLiteral("IRS Retroactivos");
        e.NumeroMov = numeroMov;
        return e;
    }

    void anoDoMovimento(qint32 numeroMov, const QVariant& ano)
    {
        movimento({{QStringLiteral("IDRemunDesconto"), QStringLiteral("D")}, {QStringLiteral("NumeroMov"), numeroMov},
                   {QStringLiteral("AnoRefere"), ano}});
    }

    std::string anos() const
    {
        QStringList out;
        for (const auto& g : *engine->clsDescontosAgrupadosAnos())
            out << QStringLiteral("%1/%2 %3 %4%5")
                       .arg(g->TrataDesconto())
                       .arg(g->AnoRefere(), g->Incidencia().toString(2), g->Valor().toString(2),
                            g->Interno_ListaRemIncidenciaRemunDesconto().isEmpty()
                                ? QString()
                                : QLatin1Char(' ') + g->Interno_ListaRemIncidenciaRemunDesconto());
        return out.join(QStringLiteral("; ")).toStdString();
    }
};

TEST_P(RetroAnosAntTest, RetroactiveLinesGiveOneGroupPerYear)
{
    rectro("2008", "300", "30");
    rectro("2007", "200", "20");
    rectro("2007", "100", "10");
    grupo(50, "600", "60")->setAnoRefere(QStringLiteral("2008"));
    EXPECT_EQ(engine->LoadDescontosRetroAnos(1), "2007;2008;");
    EXPECT_EQ(anos(), "50/2007 300.00 30.00; 50/2008 300.00 30.00");
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(RetroAnosAntTest, FixedDeductionsAddOnlyToTheirOwnGroups)
{
    rectro("2007", "200", "20");
    anoDoMovimento(21, QStringLiteral("2007"));
    anoDoMovimento(22, QStringLiteral("2006"));
    anoDoMovimento(22, QStringLiteral("2005"));  // a later row of the movement
    fixo(21, "50", "5");
    fixo(22, "100", "10");
    fixo(22, "40", "4");
    // An independent worker's deduction: in the year's group unless the
    // groups are told apart by origin.
    LinhaDescontoFixo& autonomo = fixo(22, "10", "1");
    autonomo.RetroTrataAutonomo = 1;
    autonomo.RetroTrataRemOrigem = 30;
    grupo(50, "350", "35")->setAnoRefere(QStringLiteral("2007"));
    EXPECT_EQ(engine->LoadDescontosRetroAnos_Ant(0), "2006;2007;");
    EXPECT_EQ(anos(), "50/2006 150.00 15.00 GMV; 50/2007 200.00 20.00");
    EXPECT_EQ(engine->LoadDescontosRetroAnos_Ant(1), "2006;2007;");
    EXPECT_EQ(anos(), "50/2006 10.00 1.00 GMV; 50/2006 140.00 14.00 GMV; 50/2007 200.00 20.00");
    const auto g = engine->clsDescontosAgrupadosAnos()->Find_TrataDesc_TrataRemOrigem_AnoRefere(50, 30, "2006");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->TrataAutonomo(), 1);
    EXPECT_EQ(g->Descricao(), QStringLiteral("IRS Retroactivos (")
                                  + engine::nomeTratamento(QStringLiteral("30"), OpcTrataRemuneracoes)
                                  + QStringLiteral(")"));
}

TEST_P(RetroAnosAntTest, EmployeeGroupsWithoutYearsAreFiledUnderTheEnginesYear)
{
    rectro("2008", "300", "30");
    grupos->add(50, -1, QString(), C("300"), {}, C("30"))->setAnoRefere(QStringLiteral("2008"));
    grupos->add(55, -1, QStringLiteral("CGA"), C("80"), {}, C("8"));
    EXPECT_EQ(engine->LoadDescontosRetroAnos_Ant(1), "2008;2024;");
    // A year group with no amount takes no difference.
    EXPECT_EQ(anos(), "50/2008 300.00 30.00; 55/2024 0.00 0.00");
}

TEST_P(RetroAnosAntTest, TheYearsOfATreatmentAddUpToTheMonth)
{
    rectro("2007", "200", "20.004");
    rectro("2008", "300", "30");
    rectro("2009", "0", "0");
    grupo(50, "510", "50.5")->setAnoRefere(QStringLiteral("2008"));
    EXPECT_EQ(engine->LoadDescontosRetroAnos_Ant(0), "2007;2008;2009;");
    // Rounded per year, the rest of the month's group on the last year with both amounts.
    EXPECT_EQ(anos(), "50/2007 200.00 20.00; 50/2008 310.00 30.50; 50/2009 0.00 0.00");
}

TEST_P(RetroAnosAntTest, AFailedReadOfTheYearEndsTheCallWithoutAResult)
{
    rectro("2008", "300", "30");
    fixo(21, "50", "5");
    sessiontest::exec(company, QStringLiteral("DROP TABLE MovRec"));
    EXPECT_EQ(engine->LoadDescontosRetroAnos(1), QString());
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown.last().title, QStringLiteral("LoadDescontosRetroAnos_Ant"));
}

TEST_P(RetroAnosAntTest, AYearWithoutValueIsEmptyAndAConnectionOpenedHereIsClosed)
{
    anoDoMovimento(21, QVariant());
    // An engine without the run's connections opens its own.
    enginetest::Engine proprio;
    prepara(proprio);
    proprio.setClsDescontosAgrupadosEmpregado(grupos);
    proprio.setClsRemuneracoes(rems);
    fixo(21, "50", "5");
    EXPECT_EQ(proprio.LoadDescontosRetroAnos_Ant(1), ";");
    EXPECT_EQ(proprio.clsDescontosAgrupadosAnos()->Count(), 1);
    EXPECT_EQ(proprio.clsDescontosAgrupadosAnos()->Item(1)->AnoRefere(), QString());
    EXPECT_FALSE(Estado::propria(proprio) && Estado::propria(proprio)->isOpen());
    EXPECT_TRUE(proprio.UltimoErro().isEmpty()) << proprio.UltimoErro().toStdString();
}

QUORVATH_INSTANTIATE_ENGINES(EncavaTest);
QUORVATH_INSTANTIATE_ENGINES(EncavaMovimentosTest);
QUORVATH_INSTANTIATE_ENGINES(EncavaAntTest);
QUORVATH_INSTANTIATE_ENGINES(RetroAnosAntTest);

}  // namespace
