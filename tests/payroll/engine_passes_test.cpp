#include "common/ediv.h"
#include "payroll/engine_processa_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using enginetest::C;
using sessiontest::exec;

namespace {

class EnginePassesTest : public enginetest::ProcessaEngineTest {
protected:
    static std::shared_ptr<CCDescontos> semDescontos() { return std::make_shared<CCDescontos>(); }

    // A remuneration line for the passes that read the collections.
    std::shared_ptr<CRemuneracao> linha(CCRemuneracoes& rems, qint32 trata, const char* codigo, const char* valor,
                                        qint16 proveniencia = 8, const QString& chave = QString(), qint16 mes = 3,
                                        qint16 gratificacao = 0, const QString& processamento = QStringLiteral("01"))
    {
        return rems.add(trata, processamento, QLatin1String(codigo), QString(), QString(), C(valor), semDescontos(), 0,
                        0, {}, {}, QString(), {}, QString(), QString(), 1, 1, 0, 1, {}, chave, mes,
                        QStringLiteral("2024"), proveniencia, QString(), QString(), QString(), gratificacao, QString(),
                        QString(), QString(), {}, 0, QString(), QString());
    }

    static void deducao(CRemuneracao& r, qint32 trata, const char* inc, const char* taxa, const char* valor,
                        const char* incEmpresa = "0", const char* valorEmpresa = "0", const char* codigo = "D")
    {
        r.Descontos()->add(trata, QLatin1String(codigo), QString(), QString(), QString(), C(inc), C(taxa), C(valor), 0,
                           QString(), {}, {}, C(incEmpresa), C(taxa), C(valorEmpresa), {}, {}, {}, {}, 0, QString(), 0,
                           0, QString(), 0, 0, QString(), QString());
    }
};

TEST_P(EnginePassesTest, ConsolidationKeepsRatesApartAndAListStopsZeroTaxGroupsAddingBase)
{
    struct Case {
        const char* lista;
        const char* irs;
    };
    // The zero-value tax group folds into the 10 % one; with a list its
    // base was taxed elsewhere.
    for (const Case& c : {Case{"", "0/-1 140.0000 10.0000 10.0000"}, Case{"01;", "0/-1 100.0000 10.0000 10.0000"}}) {
        SCOPED_TRACE(c.lista);
        auto empregado = std::make_shared<CCDescontosAgrupados>();
        empregado->add(0, -1, QStringLiteral("IRS"), C("100"), C("10"), C("10"));
        empregado->add(0, -1, QStringLiteral("IRS"), C("50"), C("12"), C("6"));
        empregado->add(0, -1, QStringLiteral("IRS"), C("40"), C("10"), C("0"));
        empregado->add(1, -1, QStringLiteral("SS"), C("100"), C("11"), C("11"), {}, {}, 0, 0, 3, QStringLiteral("2024"), 2);
        empregado->add(1, -1, QStringLiteral("SS"), C("40"), C("11"), C("4.4"));
        auto empresa = std::make_shared<CCDescontosAgrupados>();
        empresa->add(15, -1, QStringLiteral("Penhora"), C("100"), C("0"), C("30"), {}, {}, 0, 0, 0, QString(), 0,
                     QString(), 2, 1, 1, 1);
        engine->setClsDescontosAgrupadosEmpregado(empregado);
        engine->setClsDescontosAgrupadosEmpresa(empresa);
        engine->ListaProcessamentos = QLatin1String(c.lista);
        std::shared_ptr<CCDescontosAgrupados> e, f;
        engine->ConsolidaDescontosAgrupados(e, f);
        EXPECT_EQ(grupos(e), std::string(c.irs) + "; 0/-1 50.0000 12.0000 6.0000; 1/-1 140.0000 11.0000 15.4000");
        EXPECT_EQ(e->Item(3)->AnoRefere(), QString());
        EXPECT_EQ(e->Item(3)->CGATipoGratificacao(), 0);
        ASSERT_EQ(f->Count(), 1);
        // Garnishment fields live on the employee side only.
        EXPECT_EQ(f->Item(1)->Penhora_TipoLim(), 0);
        EXPECT_EQ(f->Item(1)->Interno_IRSProp(), 0);
    }
}

TEST_P(EnginePassesTest, HandOverRoundsCompanyAndEmployeeGroupsByTheirOwnRule)
{
    regra(0, 1, 1);
    regra(1, 1, 2);
    regra(7, 2, 1);
    // The employee's own income-tax mode: none (-1), so the month's rule holds.
    line({{QStringLiteral("TipoArredIRS"), -1}});
    CCDescontosAgrupados empregado, empresa;
    empregado.add(0, -1, QStringLiteral("IRS"), C("100"), C("10"), C("10.005"));
    empregado.add(1, -1, QStringLiteral("SS"), C("100"), C("11"), C("11.0049"));
    empregado.add(7, -1, QStringLiteral("Sind"), C("100"), C("1"), C("1.001"));
    empresa.add(1, -1, QStringLiteral("SS"), C("100"), C("23.75"), C("23.7551"), {}, {}, 0, 0, 0, QString(), 0, QString(),
                0, 0, 1, 1);
    engine->EntregaDescontosAgrupados(empregado, empresa);
    EXPECT_EQ(grupos(engine->clsDescontosAgrupadosEmpregado()),
              QStringLiteral("0/-1 100.0000 10.0000 10.0100; 1/-1 100.0000 11.0000 11.0049; 7/-1 100.0000 1.0000 %1")
                  .arg(gEDiv().ArredondaVal(C("1.001"), 2, 2).toString())
                  .toStdString());
    EXPECT_EQ(grupos(engine->clsDescontosAgrupadosEmpresa()), "1/-1 100.0000 23.7500 23.7551");
    EXPECT_EQ(engine->clsDescontosAgrupadosEmpresa()->Item(1)->Penhora_TrataAutonomo(), 0);
}

// A retroactive line of a retroactive processing (origin 19) of January
// pay: source movement 5/1 with an income-tax line, conditions "SL"; an
// absence of January of 30 that reduces the tax base.
class EngineRectroIRSTest : public EnginePassesTest {
protected:
    void SetUp() override
    {
        EnginePassesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(config, QStringLiteral("INSERT INTO Descontos (Codigo, Descricao, TrataDesconto, TipoDesconto) "
                                    "VALUES ('D50', 'Retro IRS', '50', 'T')"));
        rem(5, "R01", "1000", "00", "01", {{QStringLiteral("Mes"), 1}, {QStringLiteral("DataMov"), QDate(2024, 1, 10)}});
        LinhaFalta& f = faltas().next(true);
        f.CodigoRemuneracao = QStringLiteral("R01");
        f.AnoRefere = QStringLiteral("2024");
        f.MesRefere = 1;
        f.TemIRS = true;
        f.Valor = C("30");
        rems = std::make_shared<CCRemuneracoes>();
        engine->setClsRemuneracoes(rems);
        engine->setClsDescontosAgrupadosEmpregado(std::make_shared<CCDescontosAgrupados>());
    }

    void fonte(const char* trata, const char* condicoes)
    {
        desconto(5, "R01", {{QStringLiteral("Desconto"), QStringLiteral("D") + QLatin1String(trata)},
                            {QStringLiteral("TrataDesconto"), QLatin1String(trata)},
                            {QStringLiteral("CondicoesDesconto"), QLatin1String(condicoes)}});
    }

    std::shared_ptr<CRemuneracao> retro(const char* valor = "200")
    {
        return linha(*rems, 50, "R01", valor, 19, QStringLiteral("0000000005") + QStringLiteral("0000000001")
                                                   + QStringLiteral("R01 "), 1);
    }

    std::shared_ptr<CCRemuneracoes> rems;
};

TEST_P(EngineRectroIRSTest, AQualifyingLineGetsItsTaxLineLessAbsencesAndTheGroupTheBase)
{
    fonte("00", "SL");
    const auto r = retro();
    engine->clsDescontosAgrupadosEmpregado()->add(50, -1, QStringLiteral("R"), C("5"), {}, {});
    engine->clsDescontosAgrupadosEmpregado()->add(50, -1, QStringLiteral("R2"), C("7"), {}, {});
    ASSERT_TRUE(engine->RectroIRSRemuneracoes());
    ASSERT_EQ(r->Descontos()->Count(), 1);
    const auto d = r->Descontos()->Item(1);
    EXPECT_EQ(d->TrataDesconto(), 50);
    EXPECT_EQ(d->Codigo(), QStringLiteral("D50"));
    EXPECT_EQ(d->DescricaoTrataDesconto(), QStringLiteral("Rectroactivos IRS"));
    EXPECT_EQ(d->IncidenciaEmpregado(), C("170"));
    // 200 less the absence: only the first group of the treatment takes it.
    EXPECT_EQ(grupos(engine->clsDescontosAgrupadosEmpregado()),
              "50/-1 175.0000 0.0000 0.0000; 50/-1 7.0000 0.0000 0.0000");
    EXPECT_FALSE(faltas()[0].Processada);
}

TEST_P(EngineRectroIRSTest, LinesThatDoNotQualifyAddNothing)
{
    struct Case {
        const char* trata;
        const char* condicoes;
        bool retroJaFeito;
        const char* why;
    };
    const Case cases[] = {
        {"05", "SL", false, "the source had no income-tax line"},
        {"00", "XL", false, "another condition on the source"},
        {"00", "SL", true, "its retroactive tax was already posted this month"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        exec(company, QStringLiteral("DELETE FROM MovRec_Descontos"));
        exec(company, QStringLiteral("DELETE FROM MovRec WHERE NumeroMov <> 5"));
        fonte(c.trata, c.condicoes);
        if (c.retroJaFeito)
            line({{QStringLiteral("NumeroMov"), 9}, {QStringLiteral("IDRemunDesconto"), QStringLiteral("D")},
                  {QStringLiteral("TrataRemunDesconto"), QStringLiteral("50")},
                  {QStringLiteral("ChaveRectro"), QStringLiteral("00000000050000000001R01 ")}});
        engine->setClsDescontosAgrupadosEmpregado(std::make_shared<CCDescontosAgrupados>());
        rems = std::make_shared<CCRemuneracoes>();
        engine->setClsRemuneracoes(rems);
        const auto r = retro();
        ASSERT_TRUE(engine->RectroIRSRemuneracoes());
        EXPECT_EQ(r->Descontos()->Count(), 0);
        EXPECT_EQ(engine->clsDescontosAgrupadosEmpregado()->Count(), 0);
    }
}

TEST_P(EngineRectroIRSTest, LinesOfOtherOriginsBringOnlyTheirAbsences)
{
    // A retroactive line already carrying a zero tax line: its absences
    // lower the base; no new group value otherwise.
    const auto r = linha(*rems, 50, "R01", "400", 8, QString(), 1);
    deducao(*r, 50, "400", "0", "0");
    ASSERT_TRUE(engine->RectroIRSRemuneracoes());
    EXPECT_EQ(grupos(engine->clsDescontosAgrupadosEmpregado()), "50/-1 -30.0000 0.0000 0.0000");
}

TEST_P(EnginePassesTest, ValuesWithoutIncidenceAreZeroedAndSeparatelyTaxedGroupsNamedByOrigin)
{
    auto rems = std::make_shared<CCRemuneracoes>();
    const auto r = linha(*rems, 0, "R01", "100");
    deducao(*r, 1, "0", "11", "11", "100", "23");   // employee value without base
    deducao(*r, 7, "100", "1", "1", "0", "5");      // company value without base
    deducao(*r, 55, "0", "10", "10", "0", "20");    // retroactive: kept
    engine->setClsRemuneracoes(rems);
    auto g = std::make_shared<CCDescontosAgrupados>();
    g->add(0, 7, QStringLiteral("IRS"), C("100"), C("10"), C("10"), {}, {}, 0, 1);
    g->add(0, -1, QStringLiteral("IRS"), C("100"), C("10"), C("10"), {}, {}, 0, 1);
    g->add(0, 99, QStringLiteral("IRS"), C("100"), C("10"), C("10"), {}, {}, 0, 1);
    g->add(1, 7, QStringLiteral("SS"), C("100"), C("11"), C("11"));
    engine->setClsDescontosAgrupadosEmpregado(g);
    engine->ZeraDescontosSemIncidencia();
    const auto d = r->Descontos();
    EXPECT_EQ(d->Item(1)->ValorEmpregado(), C("0"));
    EXPECT_EQ(d->Item(1)->ValorEmpresa(), C("23"));
    EXPECT_EQ(d->Item(2)->ValorEmpregado(), C("1"));
    EXPECT_EQ(d->Item(2)->ValorEmpresa(), C("0"));
    EXPECT_EQ(d->Item(3)->ValorEmpregado(), C("10"));
    EXPECT_EQ(d->Item(3)->ValorEmpresa(), C("20"));
    QStringList nomes;
    for (const auto& x : *g)
        nomes << x->Descricao();
    EXPECT_EQ(nomes, (QStringList{"IRS (Subsídio de Natal)", "IRS", "IRS ()", "SS"}));
}

TEST_P(EnginePassesTest, CGAGroupsAreRebuiltPerOriginAndMonthOnlyUnderTheGroupRoundingRule)
{
    const auto monta = [&] {
        auto rems = std::make_shared<CCRemuneracoes>();
        deducao(*linha(*rems, 0, "R01", "1000", 8, QString(), 3), 5, "1000", "10", "100.004", "1000", "100.006");
        deducao(*linha(*rems, 0, "R02", "500", 8, QString(), 3), 5, "500", "11", "50.004", "500", "50.004");
        deducao(*linha(*rems, 6, "R06", "300", 8, QString(), 3), 5, "300", "10", "30.004", "300", "30.004");
        deducao(*linha(*rems, 0, "R01", "200", 8, QString(), 2), 5, "200", "10", "20.004", "200", "20.004");
        deducao(*linha(*rems, 0, "R09", "100", 8, QString(), 3, 2), 5, "100", "10", "10.004", "100", "10.004");
        engine->setClsRemuneracoes(rems);
        auto e = std::make_shared<CCDescontosAgrupados>();
        e->add(7, -1, QStringLiteral("Sind"), C("10"), C("1"), C("0.1"));
        e->add(5, -1, QStringLiteral("CGA"), C("2100"), C("10"), C("210.02"));
        e->add(0, -1, QStringLiteral("IRS"), C("10"), C("1"), C("0.1"));
        engine->setClsDescontosAgrupadosEmpregado(e);
        auto f = std::make_shared<CCDescontosAgrupados>();
        f->add(5, -1, QStringLiteral("CGA"), C("2100"), C("10"), C("210.02"));
        engine->setClsDescontosAgrupadosEmpresa(f);
        WorkTable<LinhaDescontoFixo>& t = engine->Tabelas().gmvDescontosFixos;
        LinhaDescontoFixo& semChave = t.next(true);
        semChave.TrataDesconto = 5;
        semChave.Incidencia = C("40");
        semChave.Taxa = C("10");
        semChave.Valor = C("4.004");
        LinhaDescontoFixo& comChave = t.next(false);
        comChave.TrataDesconto = 55;
        comChave.ChaveRectro = QStringLiteral("K");
        comChave.Valor = C("9");
    };

    regra(5, 1, 1);
    monta();
    engine->ReagrupaCGA();
    EXPECT_EQ(grupos(engine->clsDescontosAgrupadosEmpregado()),
              "7/-1 10.0000 1.0000 0.1000; 5/-1 2100.0000 10.0000 210.0200; 0/-1 10.0000 1.0000 0.1000");

    exec(config, QStringLiteral("DELETE FROM TipoArredTrataDesc"));
    regra(5, 1, 2);
    engine->ResetEstado();
    prepara(*engine);
    monta();
    engine->ReagrupaCGA();
    // Sorted by treatment, year and month (ties in no set order); one group
    // per origin (or bonus type) and month, its rate from its first line,
    // each rounded.
    const auto ordenados = [](const std::shared_ptr<CCDescontosAgrupados>& g) {
        QStringList chaves, linhas;
        for (const auto& x : *g) {
            chaves << QStringLiteral("%1%2%3").arg(x->TrataDesconto(), 2, 10, QLatin1Char('0')).arg(x->AnoRefere())
                          .arg(x->MesRefere(), 2, 10, QLatin1Char('0'));
            linhas << QStringLiteral("%1/%2 %3 %4 %5").arg(x->TrataDesconto()).arg(x->TrataRemOrigem())
                         .arg(x->Incidencia().toString(), x->Taxa().toString(), x->Valor().toString());
        }
        QStringList emOrdem = chaves;
        std::sort(emOrdem.begin(), emOrdem.end());
        EXPECT_EQ(chaves, emOrdem);
        linhas.sort();
        return linhas.join(QStringLiteral("; ")).toStdString();
    };
    EXPECT_EQ(ordenados(engine->clsDescontosAgrupadosEmpregado()),
              "0/-1 10.0000 1.0000 0.1000; 5/-1 100.0000 10.0000 10.0000; 5/-1 40.0000 10.0000 4.0000; "
              "5/0 1500.0000 10.0000 150.0100; 5/0 200.0000 10.0000 20.0000; 5/6 300.0000 10.0000 30.0000; "
              "7/-1 10.0000 1.0000 0.1000");
    EXPECT_EQ(ordenados(engine->clsDescontosAgrupadosEmpresa()),
              "5/-1 0.0000 0.0000 0.0000; 5/-1 100.0000 10.0000 10.0000; 5/0 1500.0000 10.0000 150.0100; "
              "5/0 200.0000 10.0000 20.0000; 5/6 300.0000 10.0000 30.0000");
}

TEST_P(EnginePassesTest, RetroactiveDeductionsGoUnderTheirBranch)
{
    auto rems = std::make_shared<CCRemuneracoes>();
    const QString chave = QStringLiteral("00000000050000000001R01 ");
    const auto ramo = linha(*rems, 50, "R01", "100", 8, chave);
    deducao(*ramo, 51, "100", "11", "11", "0", "0", "D01");
    // A branch of a retroactive processing takes its own processing's lines only.
    const auto doRetro = linha(*rems, 50, "R01", "100", 19, chave, 3, 0, QStringLiteral("R2"));
    engine->setClsRemuneracoes(rems);
    WorkTable<LinhaDescontoFixo>& t = engine->Tabelas().gmvDescontosFixos;
    const auto entrada = [&](bool primeira, qint32 trata, const char* codigo, qint32 prov, const char* proc,
                             const char* valor, qint32 numRegisto) -> LinhaDescontoFixo& {
        LinhaDescontoFixo& l = t.next(primeira);
        l.TrataDesconto = trata;
        l.Desconto = QLatin1String(codigo);
        l.Proveniencia = prov;
        l.Processamento = QLatin1String(proc);
        l.ChaveRectro = chave + QStringLiteral("D55 ");
        l.Valor = C(valor);
        l.Incidencia = C(valor);
        l.NumRegistoMovRec = numRegisto;
        return l;
    };
    entrada(true, 55, "D55", 8, "01", "5", 11);   // new under the first branch
    entrada(false, 51, "D01", 19, "R1", "2", 12);  // the branch has its treatment: merged into D01
    entrada(false, 51, "D01", 8, "01", "3", 13);   // the same, not of a retroactive processing: stays
    entrada(false, 7, "D07", 8, "01", "1", 14);    // not retroactive: stays
    t.next(false).ChaveRectro = QStringLiteral("x");
    engine->EncavaRectroactivosnoRamo();
    const auto d = ramo->Descontos();
    ASSERT_EQ(d->Count(), 2);
    EXPECT_EQ(d->Item(1)->ValorEmpregado(), C("13"));
    EXPECT_EQ(d->Item(1)->IncidenciaEmpregado(), C("102"));
    EXPECT_EQ(d->Item(1)->ListaNumRegEncavadoRectroRamo().toStdString(), "12;");
    EXPECT_EQ(d->Item(2)->TrataDesconto(), 55);
    EXPECT_EQ(d->Item(2)->ListaNumRegEncavadoRectroRamo().toStdString(), "11;");
    EXPECT_EQ(d->Item(2)->NumRegistoMovRec(), 11);
    EXPECT_EQ(doRetro->Descontos()->Count(), 0);
    QList<qint32> ficam;
    for (const LinhaDescontoFixo& l : t) {
        ficam << l.NumRegistoMovRec;
        EXPECT_TRUE(l.ChaveRectro.isEmpty());
    }
    EXPECT_EQ(ficam, (QList<qint32>{13, 14, 0}));
}

QUORVATH_INSTANTIATE_ENGINES(EnginePassesTest);
QUORVATH_INSTANTIATE_ENGINES(EngineRectroIRSTest);

}  // namespace
