#include "payroll/engine_lines.h"
#include "payroll/engine_processa_fixture.h"

#include <gtest/gtest.h>

using enginetest::C;
using enginetest::descontoLinha;
using enginetest::linha;
using sessiontest::exec;

namespace {

// Garnishment limits 500.00 / 1,500.00 with 66.67 % unseizable.
class EnginePenhorasTest : public enginetest::ProcessaEngineTest {
protected:
    void SetUp() override
    {
        ProcessaEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        limites("500", "1500", "66.67");
        rem = std::make_shared<CCRemuneracoes>();
        engine->setClsRemuneracoes(rem);
        grupos = std::make_shared<CCDescontosAgrupados>();
        engine->setClsDescontosAgrupadosEmpregado(grupos);
    }

    void limites(const QVariant& inf, const QVariant& sup, const QVariant& per)
    {
        exec(company, QStringLiteral("DELETE FROM Configura"));
        const auto v = [](const QVariant& x) {
            return x.typeId() == QMetaType::QString ? toVariant(C(x.toString().toLatin1().constData())) : x;
        };
        exec(company, QStringLiteral("INSERT INTO Configura (Penhora_IliqLimInf, Penhora_IliqLimSup, "
                                     "Penhora_PerImpenhoravel) VALUES (?, ?, ?)"),
             {v(inf), v(sup), v(per)});
    }

    std::shared_ptr<CDescontosAgrupados> penhora(const char* pedido, qint16 tipoLim = 1)
    {
        return grupos->add(15, -1, QStringLiteral("Penhora"), {}, {}, C(pedido), {}, {}, 0, 0, 0, QString(), 0,
                           QString(), tipoLim, 0);
    }

    // A garnishment line of the deduction table with the remunerations it falls on.
    void linhaTabela(const char* tipoIncidencia, const char* trataIncidencia)
    {
        LinhaDescontoFixo& l = engine->Tabelas().gmvDescontosFixos.append();
        l.Desconto = QStringLiteral("P1");
        l.TrataDesconto = 15;
        l.Penhora_TipoLim = 1;
        l.Proveniencia = 14;
        l.TipoIncidencia = QLatin1String(tipoIncidencia);
        l.TrataIncidencia = QLatin1String(trataIncidencia);
    }

    std::string valores() const
    {
        QStringList out;
        for (const auto& g : *grupos)
            if (g->TrataDesconto() == 15)
                out << g->Incidencia().toString(2) + QLatin1Char('/') + g->Valor().toString(2);
        return out.join(QLatin1Char(' ')).toStdString();
    }

    std::shared_ptr<CCRemuneracoes> rem;
    std::shared_ptr<CCDescontosAgrupados> grupos;
};

TEST_P(EnginePenhorasTest, TheGrossBaseKeepsTheUnseizablePart)
{
    struct Case {
        const char* base;
        const char* pedido;
        const char* esperado;
    };
    const Case cases[] = {
        {"1500", "800", "1500.00/499.95"},  // 1,500.00 - 1,000.05
        {"1500", "300", "1500.00/300.00"},
        {"900", "800", "900.00/400.00"},    // down to the lower limit
        {"400", "800", ""},                 // nothing seizable: the group goes
        {"3000", "2000", "3000.00/1500.00"},  // the upper limit is the lesser
        {"2000", "1000", "2000.00/666.60"},   // the percentage is the lesser
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        rem = std::make_shared<CCRemuneracoes>();
        linha(*rem, 0, c.base);
        engine->setClsRemuneracoes(rem);
        grupos = std::make_shared<CCDescontosAgrupados>();
        engine->setClsDescontosAgrupadosEmpregado(grupos);
        penhora(c.pedido);
        ASSERT_TRUE(engine->CalculaPenhoras(false));
        EXPECT_EQ(valores(), c.esperado);
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(EnginePenhorasTest, TheNetBaseTakesTheContributionRateOffTheLimits)
{
    struct Case {
        std::vector<std::pair<qint32, const char*>> contribuicoes;  // treatment, rate
        const char* esperado;
    };
    // Base 1,000.00 less 200.00 of compulsory deductions: 800.00 over the
    // lower limit less the rate (500.00 - 55.00 at 11 %, - 47.50 at 9.5 %).
    const Case cases[] = {
        {{{1, "11"}, {2, "0"}}, "1000.00/355.00"},
        {{{4, "9.5"}, {1, "11"}}, "1000.00/347.50"},  // the first rate found stays
        {{{1, "0"}, {1, "11"}}, "1000.00/355.00"},    // a zero rate is passed over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.esperado);
        rem = std::make_shared<CCRemuneracoes>();
        const auto r = linha(*rem, 0, "1000");
        grupos = std::make_shared<CCDescontosAgrupados>();
        // Each share with its group, so that the rounding has nothing to move.
        for (const auto& [trata, taxa] : c.contribuicoes) {
            descontoLinha(*r, trata, "1000", taxa, "100", 1);
            const qint32 i = grupos->Find(trata, -1);
            if (i > 0)
                grupos->Item(i)->setValor(grupos->Item(i)->Valor() + C("100"));
            else
                grupos->add(trata, -1, QString(), C("1000"), C(taxa), C("100"));
        }
        engine->setClsRemuneracoes(rem);
        engine->setClsDescontosAgrupadosEmpregado(grupos);
        penhora("900", 2);
        ASSERT_TRUE(engine->CalculaPenhoras(false));
        EXPECT_EQ(valores(), c.esperado);
    }
}

TEST_P(EnginePenhorasTest, TheGarnishmentLinesSayWhichRemunerationsTheyReach)
{
    limites("0", "0", "0");  // the whole base seizable
    linha(*rem, 1, "1000");
    linha(*rem, 3, "500");
    linha(*rem, 2, "300", 0, 13);
    penhora("10");
    linhaTabela("U", "01;02;");
    ASSERT_TRUE(engine->CalculaPenhoras(false));
    EXPECT_EQ(valores(), "1300.00/10.00");
    // Both lines must admit a remuneration: the employee file's only.
    linhaTabela("C", "");
    ASSERT_TRUE(engine->CalculaPenhoras(false));
    EXPECT_EQ(valores(), "300.00/10.00");
    EXPECT_FALSE(engine->RemuneracaoIncidePenhora(1, 8));
    EXPECT_TRUE(engine->RemuneracaoIncidePenhora(2, 11));
    // The totals go to the first garnishment line of the table.
    const WorkTable<LinhaDescontoFixo>& t = engine->Tabelas().gmvDescontosFixos;
    EXPECT_EQ(t[1].Valor, C("10"));
    EXPECT_EQ(t[1].Incidencia, C("300"));
    EXPECT_EQ(t[2].Valor, Currency());
}

TEST_P(EnginePenhorasTest, LimitsAreReadOnlyForALimitedGarnishmentAndMustBeSet)
{
    linha(*rem, 0, "1000");
    limites(QVariant(), "1500", "66.67");
    // Nothing to limit: no limit is needed.
    ASSERT_TRUE(engine->CalculaPenhoras(false));
    EXPECT_TRUE(prompt.shown.isEmpty());
    penhora("300");
    EXPECT_FALSE(engine->CalculaPenhoras(false));
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown.last().text.contains(QStringLiteral("Penhora_IliqLimInf")));
    EXPECT_EQ(prompt.shown.last().title, QStringLiteral("CalculaPenhoras"));

    // No settings row: limits 0, the whole base is seizable.
    exec(company, QStringLiteral("DELETE FROM Configura"));
    ASSERT_TRUE(engine->CalculaPenhoras(false));
    EXPECT_EQ(valores(), "1000.00/300.00");
}

TEST_P(EnginePenhorasTest, NettingTakesTheSecondSnapshotsGarnishmentsOff)
{
    struct Case {
        const char* incidencia;
        const char* valor;
        const char* esperado;
    };
    const Case cases[] = {{"600", "60", "400.00/40.00"}, {"1000", "100", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.valor);
        grupos = std::make_shared<CCDescontosAgrupados>();
        engine->setClsDescontosAgrupadosEmpregado(grupos);
        penhora("999");
        grupos->add(15, -1, QStringLiteral("Sem limite"), {}, {}, C("7"));  // unlimited: left as it is
        const auto instantaneo = [](const char* incidencia, const char* valor) {
            auto g = std::make_shared<CCDescontosAgrupados>();
            g->add(15, -1, QStringLiteral("Penhora"), C(incidencia), {}, C(valor), {}, {}, 0, 0, 0, QString(), 0,
                   QString(), 1, 0);
            return g;
        };
        engine->DescontosEmpregadoIRS = instantaneo("1000", "100");
        engine->DescontosEmpregadoIRSTodosMenos = instantaneo(c.incidencia, c.valor);
        engine->SetProcessamentosIRS(QStringLiteral("01;02;"), QStringLiteral("01;"));
        ASSERT_TRUE(engine->CalculaPenhoras(true));
        EXPECT_EQ(valores(), std::string("0.00/7.00") + (c.esperado[0] ? " " : "") + c.esperado);
    }
    // One list for both snapshots: the run's own groups are limited.
    linha(*rem, 0, "1500");
    grupos = std::make_shared<CCDescontosAgrupados>();
    engine->setClsDescontosAgrupadosEmpregado(grupos);
    penhora("800");
    engine->SetProcessamentosIRS(QStringLiteral("01;"), QStringLiteral("01;"));
    ASSERT_TRUE(engine->CalculaPenhoras(true));
    EXPECT_EQ(valores(), "1500.00/499.95");
}

QUORVATH_INSTANTIATE_ENGINES(EnginePenhorasTest);

}  // namespace
