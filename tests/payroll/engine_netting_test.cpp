#include "payroll/engine_processa_fixture.h"

#include "payroll/engine/payrollrun.h"

#include <gtest/gtest.h>

using enginetest::C;
using sessiontest::exec;

namespace {

// Withholding brackets of 10 % up to 1,200.00 and 12 % above; processings
// 01 (1,500.00), 02 (600.00 and 400.00) and 03 (1,000.00) of March 2024.
class EngineNettingTest : public enginetest::ProcessaEngineTest {
protected:
    void SetUp() override
    {
        ProcessaEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(config, QStringLiteral("DELETE FROM IRS"));
        for (const auto& [inf, sup, taxa] : {std::tuple{"0", "1200", "10"}, std::tuple{"1200.01", "99999", "12"}})
            exec(config, QStringLiteral("INSERT INTO IRS (Ano, Tabela, TipoMapa, LimiteInferior, LimiteSuperior, Nivel0) "
                                        "VALUES ('2024', '01', 'B', ?, ?, ?)"),
                 {m(inf), m(sup), m(taxa)});
        regra(0, 1, 1);
        regra(1, 1, 1);
    }

    void processamentos(const QString& empregado = QStringLiteral("E1"))
    {
        const QVariantMap e{{QStringLiteral("Empregado"), empregado}};
        const auto em = [&](const char* processamento) {
            QVariantMap v = e;
            v.insert(QStringLiteral("Processamento"), QLatin1String(processamento));
            return v;
        };
        const qint32 base = empregado == QLatin1String("E1") ? 0 : 10;
        vencimento(base + 1, "1500", em("01"));
        vencimento(base + 2, "600", em("02"));
        vencimento(base + 3, "400", em("02"));
        vencimento(base + 4, "1000", em("03"));
    }

    bool calcula(const QString& empregado, const QString& procIRS, const QString& todosMenos, const QString& lista,
                 const QString& movRec = QStringLiteral("MovRec"),
                 const QString& descontos = QStringLiteral("MovRec_Descontos"))
    {
        engine->SetProcessamentosIRS(procIRS, todosMenos);
        Currency salMin;
        return engine->ProcessaEmpregadinho(empregado, 0, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"), 0,
                                            QString(), {}, db::Filter(), QString(), false, movRec, descontos, -1, lista,
                                            true, false, QString(), false, true, true, false, salMin);
    }

    std::shared_ptr<CDescontosAgrupados> grupoIRS() const
    {
        const auto g = engine->clsDescontosAgrupadosEmpregado();
        const qint32 i = g ? g->Find(0, -1) : -1;
        return i > 0 ? g->Item(i) : nullptr;
    }

    // The tax share of each remuneration line, in line order.
    std::string partesIRS() const
    {
        QStringList out;
        for (const auto& r : *engine->clsRemuneracoes()) {
            const qint32 i = r->Descontos()->FindTrataDesconto(0);
            out << (i > 0 ? r->Descontos()->Item(i)->ValorEmpregado().toString(2) : QStringLiteral("-"));
        }
        return out.join(QLatin1Char(' ')).toStdString();
    }
};

TEST_P(EngineNettingTest, TheProcessingsTaxIsTheMonthsTaxLessWhatTheOtherProcessingsWithheld)
{
    processamentos();
    struct Case {
        const char* procIRS;
        const char* todosMenos;
        const char* taxa;
        const char* valor;
        const char* partes;
    };
    const Case cases[] = {
        // 2,500.00 at 12 % less 1,500.00 at 12 %: 300.00 - 180.00.
        {"01;02;", "01;", "12", "120", "72.00 48.00"},
        // The other processings withheld as much as the whole: nothing is left.
        {"01;02;", "01;03;", "10", "0", "0.00 0.00"},
        // One list for both runs: the processing keeps its own tax (10 % of 1,000.00).
        {"02;", "", "10", "100", "60.00 40.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procIRS + std::string(" / ") + c.todosMenos);
        ASSERT_TRUE(calcula(QStringLiteral("E1"), QLatin1String(c.procIRS), QLatin1String(c.todosMenos),
                            QStringLiteral("02;")))
            << engine->UltimoErro().toStdString();
        const auto g = grupoIRS();
        ASSERT_TRUE(g);
        EXPECT_EQ(g->Incidencia(), C("1000"));
        EXPECT_EQ(g->Valor(), C(c.valor));
        if (C(c.valor) != Currency()) {
            EXPECT_EQ(g->Taxa(), C(c.taxa));
        }
        EXPECT_EQ(partesIRS(), c.partes);
    }
    EXPECT_TRUE(prompt.shown.isEmpty());

    // A report run: the snapshot runs read the same copies.
    PayrollRun relatorio(company, PayrollRun::Kind::Report);
    QString erro;
    ASSERT_TRUE(relatorio.Begin({QStringLiteral("E1")}, &erro)) << erro.toStdString();
    exec(company, QStringLiteral("DELETE FROM MovRec WHERE Processamento = '01'"));
    ASSERT_TRUE(calcula(QStringLiteral("E1"), QStringLiteral("01;02;"), QStringLiteral("01;"), QStringLiteral("02;"),
                        relatorio.TabelaMovRec(), relatorio.TabelaMovRecDescontos()))
        << engine->UltimoErro().toStdString();
    EXPECT_EQ(grupoIRS()->Valor(), C("120"));
}

TEST_P(EngineNettingTest, ASnapshotRunThatFindsNothingLeavesNothingOfTheLastEmployee)
{
    exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, Nome, TipoMapaIRS) VALUES ('E2', 'Rui', 'B')"));
    processamentos();
    const QVariantMap e2{{QStringLiteral("Empregado"), QStringLiteral("E2")},
                         {QStringLiteral("Processamento"), QStringLiteral("02")}};
    vencimento(21, "1000", e2);
    QVariantMap e2b = e2;
    e2b.insert(QStringLiteral("Processamento"), QStringLiteral("03"));
    vencimento(22, "500", e2b);

    ASSERT_TRUE(calcula(QStringLiteral("E1"), QStringLiteral("01;02;"), QStringLiteral("01;"), QStringLiteral("02;")));
    EXPECT_EQ(grupoIRS()->Valor(), C("120"));
    // Runs that find no tax data at all leave both snapshots empty.
    ASSERT_TRUE(engine->GuardaInstantaneos(QStringLiteral("E9"), 0, QStringLiteral("2024-03-01"),
                                           QStringLiteral("2024-03-31"), 0, QString(), {}, db::Filter(), QString(),
                                           false, QStringLiteral("MovRec"), QStringLiteral("MovRec_Descontos"), -1));
    EXPECT_EQ(engine->DescontosEmpregadoIRS->Count(), 0);
    EXPECT_EQ(engine->DescontosEmpregadoIRSTodosMenos->Count(), 0);
    EXPECT_EQ(engine->RemuneracoesIRS->Count(), 0);
    // E2 has nothing in 09: only what 03 withheld (10 % of 500.00) is taken off.
    ASSERT_TRUE(calcula(QStringLiteral("E2"), QStringLiteral("09;"), QStringLiteral("03;"), QStringLiteral("02;")))
        << engine->UltimoErro().toStdString();
    EXPECT_EQ(engine->DescontosEmpregadoIRS->Count(), 0);
    EXPECT_EQ(grupoIRS()->Valor(), C("-50"));
}

TEST_P(EngineNettingTest, SnapshotsShareNothingWithTheRunsTheyWereTakenFrom)
{
    processamentos();
    engine->SetProcessamentosIRS(QStringLiteral("01;02;"), QStringLiteral("01;"));
    ASSERT_TRUE(engine->GuardaInstantaneos(QStringLiteral("E1"), 0, QStringLiteral("2024-03-01"),
                                           QStringLiteral("2024-03-31"), 0, QString(), {}, db::Filter(), QString(),
                                           false, QStringLiteral("MovRec"), QStringLiteral("MovRec_Descontos"), -1));
    // The collections still hold the second run's result.
    const auto run = engine->clsDescontosAgrupadosEmpregado();
    const auto copia = engine->DescontosEmpregadoIRSTodosMenos;
    ASSERT_TRUE(run && copia);
    ASSERT_EQ(run->Count(), copia->Count());
    ASSERT_GT(copia->Count(), 0);
    const Currency antes = copia->Item(1)->Valor();
    run->Item(1)->setValor(C("999"));
    EXPECT_EQ(copia->Item(1)->Valor(), antes);
    const auto linhas = engine->clsRemuneracoes();
    ASSERT_EQ(linhas->Count(), engine->RemuneracoesIRSTodosMenos->Count());
    linhas->Item(1)->Descontos()->Item(1)->setValorEmpregado(C("999"));
    for (const auto& r : *engine->RemuneracoesIRSTodosMenos)
        for (const auto& d : *r->Descontos())
            EXPECT_NE(d->ValorEmpregado(), C("999"));

    // A whole computation: changing its snapshots afterwards changes nothing.
    ASSERT_TRUE(calcula(QStringLiteral("E1"), QStringLiteral("01;02;"), QStringLiteral("01;"), QStringLiteral("02;")));
    const std::string resultado = grupos(engine->clsDescontosAgrupadosEmpregado());
    for (const auto& g : *engine->DescontosEmpregadoIRS)
        g->setValor(C("999"));
    EXPECT_EQ(grupos(engine->clsDescontosAgrupadosEmpregado()), resultado);
}

// The distribution on hand-built lines: one ordinary line of 1,000.00 and
// one separately taxed line of 500.00, each with a tax line.
class EngineDistribuicaoTest : public EngineNettingTest {
protected:
    void linhas(qint16 proveniencia)
    {
        auto rem = std::make_shared<CCRemuneracoes>();
        for (const auto& [trata, autonomo, valor] : {std::tuple{0, qint16(0), "1000"}, std::tuple{6, qint16(1), "500"}}) {
            auto d = std::make_shared<CCDescontos>();
            d->add(0, QStringLiteral("D00"), QString(), QString(), QStringLiteral("P"), C(valor), C("10"), C("33"), 0,
                   QString(), {}, {}, C("400"), C("10"), C("44"), {}, {}, {}, {}, 0, QString(), 0, 0, QString(), 0, 0,
                   QString(), QString());
            rem->add(trata, QStringLiteral("02"), QStringLiteral("R"), QString(), QString(), C(valor), d, autonomo, 0, {},
                     {}, QStringLiteral("D"), {}, QString(), QString(), 1, 1, 0, 0, {}, QString(), 3,
                     QStringLiteral("2024"), proveniencia, QString(), QString(), QString(), 0, QString(), QString(),
                     QString(), {}, 0, QString(), QString());
        }
        engine->setClsRemuneracoes(rem);
        auto emp = std::make_shared<CCDescontosAgrupados>();
        emp->add(0, -1, QString(), C("1000"), C("12"), C("120"));
        engine->setClsDescontosAgrupadosEmpregado(emp);
        auto ent = std::make_shared<CCDescontosAgrupados>();
        ent->add(0, -1, QString(), C("400"), C("9"), C("60"));
        engine->setClsDescontosAgrupadosEmpresa(ent);
    }

    std::string partes()
    {
        QStringList out;
        for (const auto& r : *engine->clsRemuneracoes()) {
            const auto d = r->Descontos()->Item(1);
            out << QStringLiteral("%1/%2/%3 %4/%5/%6")
                       .arg(d->IncidenciaEmpregado().toString(2), d->TaxaEmpregado().toString(2),
                            d->ValorEmpregado().toString(2), d->IncidenciaEmpresa().toString(2),
                            d->TaxaEmpresa().toString(2), d->ValorEmpresa().toString(2));
        }
        return out.join(QStringLiteral("; ")).toStdString();
    }
};

TEST_P(EngineDistribuicaoTest, TaxLinesTakeTheirShareAndFixedAmountsClearThem)
{
    struct Case {
        bool activa;
        qint16 dinamico;
        qint16 proveniencia;
        const char* esperado;
    };
    // The company's share is divided by the employee's base too (60 x 1,000 /
    // 1,000); the separately taxed line keeps what it had.
    const char* partilhado = "1000.00/12.00/120.00 400.00/9.00/60.00; 500.00/10.00/33.00 400.00/10.00/44.00";
    const Case cases[] = {
        {false, 0, 8, partilhado},
        {true, 1, 8, partilhado},   // a rate: not cleared
        {true, 0, 13, partilhado},  // the employee file's pay keeps it
        {true, 0, 8, "0.00/0.00/0.00 400.00/9.00/60.00; 0.00/0.00/0.00 400.00/10.00/44.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.esperado);
        linhas(c.proveniencia);
        LinhaRetencaoFixa fixa;
        fixa.Activa = c.activa;
        fixa.TipoDesconto = 0;
        fixa.Dinamico = c.dinamico;
        engine->RetencoesEmpregado.assign(1, fixa);
        engine->DistribuiRetencaoIRS(c.proveniencia == 13);
        EXPECT_EQ(partes(), c.esperado);
    }
}

TEST_P(EngineNettingTest, WithoutTheOriginSplitOneDifferenceTakesTheRateOfTheTotalIncidence)
{
    gSession().gblnMantemRemOrigem = false;
    engine->TipoMapaIRS = QStringLiteral("B");
    engine->TabelaIRS = QStringLiteral("01");
    engine->NumeroDepend = 0;
    auto actual = std::make_shared<CCDescontosAgrupados>();
    actual->add(0, -1, QString(), C("1000"), C("10"), C("100"));
    actual->add(0, 6, QString(), C("500"), C("0"), C("50"), {}, {}, 0, 1);
    engine->setClsDescontosAgrupadosEmpregado(actual);
    engine->setClsDescontosAgrupadosEmpresa(std::make_shared<CCDescontosAgrupados>());
    engine->DescontosEmpregadoIRS = std::make_shared<CCDescontosAgrupados>();
    engine->DescontosEmpregadoIRS->add(0, -1, QString(), C("2500"), C("0"), C("300"));
    engine->DescontosEmpregadoIRSTodosMenos = std::make_shared<CCDescontosAgrupados>();
    engine->DescontosEmpregadoIRSTodosMenos->add(0, -1, QString(), C("1500"), C("12"), C("180"));
    engine->SetProcessamentosIRS(QStringLiteral("01;02;"), QStringLiteral("01;"));
    engine->AcertaRetencaoIRS();
    // 120.00 on the first group, with the month's incidence and its bracket's
    // rate (12 % of 1,500.00); the other group gives its value and incidence up.
    EXPECT_EQ(grupos(engine->clsDescontosAgrupadosEmpregado()), "0/-1 1500.0000 12.0000 120.0000; 0/-1 0.0000 0.0000 0.0000");
    gSession().gblnMantemRemOrigem = true;
}

QUORVATH_INSTANTIATE_ENGINES(EngineNettingTest);
QUORVATH_INSTANTIATE_ENGINES(EngineDistribuicaoTest);

}  // namespace
