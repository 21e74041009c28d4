#include "payroll/engine_lines.h"
#include "payroll/engine_processa_fixture.h"

#include "payroll/engine/engine_values.h"

#include <gtest/gtest.h>

using enginetest::C;
using enginetest::descontoLinha;
using enginetest::linha;

namespace {

// Regular pay of 2,000.00 with 220.00 of compulsory deductions and 300.00 of
// tax, the surcharge movement at 3.5 %, amounts kept to four places.
class EngineSobretaxaTest : public enginetest::ProcessaEngineTest {
protected:
    void SetUp() override
    {
        ProcessaEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gSession().NumDecDescontos = 4;
        gSession().SalMinimoSTIRS = C("530");
        engine->setSTIRS_IncideTx(-1);
        engine->setSTIRS_IncIRS(1);
        engine->setSTIRS_AplicaVE(1);
        engine->setSTIRS_AplicaSF(1);
        movimento("3.5");
        rem = std::make_shared<CCRemuneracoes>();
        const auto r = linha(*rem, 0, "2000");
        descontoLinha(*r, 0, "2000", "15", "300");
        descontoLinha(*r, 1, "2000", "11", "220", 1);
        engine->setClsRemuneracoes(rem);
        grupos = std::make_shared<CCDescontosAgrupados>();
        grupos->add(0, -1, QString(), C("2000"), C("15"), C("300"));
        grupos->add(1, -1, QString(), C("2000"), C("11"), C("220"));
        engine->setClsDescontosAgrupadosEmpregado(grupos);
    }

    void movimento(const char* taxa)
    {
        WorkTable<LinhaDescontoFixo>& t = engine->Tabelas().gmvDescontosFixos;
        t.clear();
        t[0].Desconto = QStringLiteral("D31");
        t[0].TrataDesconto = 31;
        t[0].TipoDesconto = QStringLiteral("P");
        t[0].Taxa = C(taxa);
    }

    void feriasAParte()
    {
        const auto r = linha(*rem, 6, "1000", 1, 8, QStringLiteral("R06"));
        descontoLinha(*r, 0, "1000", "10", "100");
        grupos->add(0, 6, QString(), C("1000"), C("10"), C("100"), {}, {}, 0, 1);
    }

    std::string sobretaxa() const
    {
        QStringList out;
        for (const auto& g : *engine->clsDescontosAgrupadosEmpregado())
            if (g->TrataDesconto() == 31)
                out << QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(g->TrataRemOrigem())
                           .arg(g->Incidencia().toString(), g->Taxa().toString(), g->Valor().toString(), g->Descricao());
        return out.join(QStringLiteral("; ")).toStdString();
    }

    std::shared_ptr<CCRemuneracoes> rem;
    std::shared_ptr<CCDescontosAgrupados> grupos;
};

TEST_P(EngineSobretaxaTest, TheBaseIsIncomeLessDeductionsTaxAndTheMinimumWage)
{
    const QString nome = engine::nomeTratamento(QStringLiteral("31"), OpcTrataDescontos);
    ASSERT_TRUE(engine->CalculaSobreTaxaIRS(false, C("505"), false));
    // 2,000.00 - 220.00 - 300.00 - 505.00 = 975.00 at 3.5 %.
    EXPECT_EQ(sobretaxa(), ("-1 975.0000 3.5000 34.1250 " + nome).toStdString());
    const WorkTable<LinhaDescontoFixo>& t = engine->Tabelas().gmvDescontosFixos;
    ASSERT_EQ(t.size(), 1);
    EXPECT_EQ(t[0].Incidencia, C("975"));
    EXPECT_EQ(t[0].Valor, C("34.125"));
    EXPECT_EQ(t[0].Taxa, C("3.5"));

    // A second pass replaces the groups of the first.
    gSession().NumDecDescontos = 2;
    ASSERT_TRUE(engine->CalculaSobreTaxaIRS(false, C("505"), false));
    EXPECT_EQ(sobretaxa(), ("-1 975.0000 3.5000 34.1300 " + nome).toStdString());
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(EngineSobretaxaTest, TheRateComesFromTheMovementOrTheCompanysDefault)
{
    const std::string nome = engine::nomeTratamento(QStringLiteral("31"), OpcTrataDescontos).toStdString();
    gSession().STIRSMes_Per = C("4");
    movimento("0");
    ASSERT_TRUE(engine->CalculaSobreTaxaIRS(false, C("505"), false));
    EXPECT_EQ(sobretaxa(), "-1 975.0000 4.0000 39.0000 " + nome);
    // A simulation keeps the zero rate: a line of value 0, handed over only
    // when the period is the calculation month. (The pass rewrote the
    // movement's entry with the computed line.)
    movimento("0");
    ASSERT_TRUE(engine->CalculaSobreTaxaIRS(false, C("505"), true));
    EXPECT_EQ(sobretaxa(), "-1 975.0000 0.0000 0.0000 " + nome);
    engine->DefinePeriodo(0, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"), 0, QString());
    movimento("0");
    ASSERT_TRUE(engine->CalculaSobreTaxaIRS(false, C("505"), true));
    EXPECT_EQ(sobretaxa(), "");
    ASSERT_EQ(engine->Tabelas().gmvDescontosFixos.size(), 1);
    EXPECT_EQ(engine->Tabelas().gmvDescontosFixos[0].Incidencia, C("975"));
}

TEST_P(EngineSobretaxaTest, WithoutASurchargeMovementNothingChanges)
{
    grupos->add(31, -1, QStringLiteral("anterior"), C("10"), C("1"), C("0.1"));
    engine->Tabelas().gmvDescontosFixos.clear();
    ASSERT_TRUE(engine->CalculaSobreTaxaIRS(false, C("505"), false));
    EXPECT_EQ(sobretaxa(), "-1 10.0000 1.0000 0.1000 anterior");
}

TEST_P(EngineSobretaxaTest, ASeparateHolidayAllowanceHasItsOwnLabelledLine)
{
    feriasAParte();
    const QString nome = engine::nomeTratamento(QStringLiteral("31"), OpcTrataDescontos);
    ASSERT_TRUE(engine->CalculaSobreTaxaIRS(false, C("505"), false));
    // 1,000.00 - 100.00 - 505.00 = 395.00 at 3.5 %.
    EXPECT_EQ(sobretaxa(), ("-1 975.0000 3.5000 34.1250 " + nome + "; 6 395.0000 3.5000 13.8250 " + nome
                            + " (Subs. Férias)")
                               .toStdString());
    EXPECT_EQ(engine->Tabelas().gmvDescontosFixos.size(), 2);
    engine->setSTIRS_AplicaSF(0);
    ASSERT_TRUE(engine->CalculaSobreTaxaIRS(false, C("505"), false));
    EXPECT_EQ(sobretaxa(), ("-1 975.0000 3.5000 34.1250 " + nome).toStdString());
}

TEST_P(EngineSobretaxaTest, NettingTakesTheOtherProcessingsSurchargeOff)
{
    struct Case {
        const char* incidencia;
        const char* valor;
        const char* esperado;
    };
    const Case cases[] = {
        {"1000", "20", "-1 500.0000 2.0000 10.0000 S"},
        {"1500", "30", ""},  // nothing left: no group, one zeroed table entry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.incidencia);
        movimento("3.5");
        engine->DescontosEmpregadoIRS = std::make_shared<CCDescontosAgrupados>();
        engine->DescontosEmpregadoIRS->add(31, -1, QStringLiteral("S"), C("1500"), C("2"), C("30"), {}, {}, 0, 0, 0,
                                           QString(), 0, QString(), 0, 1);
        engine->DescontosEmpregadoIRSTodosMenos = std::make_shared<CCDescontosAgrupados>();
        engine->DescontosEmpregadoIRSTodosMenos->add(31, -1, QStringLiteral("S"), C(c.incidencia), C("2"),
                                                     C(c.valor), {}, {}, 0, 0, 0, QString(), 0, QString(), 0, 1);
        engine->SetProcessamentosIRS(QStringLiteral("01;02;"), QStringLiteral("01;"));
        ASSERT_TRUE(engine->CalculaSobreTaxaIRS(true, C("505"), false));
        EXPECT_EQ(sobretaxa(), c.esperado);
        const WorkTable<LinhaDescontoFixo>& t = engine->Tabelas().gmvDescontosFixos;
        ASSERT_EQ(t.size(), 1);
        EXPECT_EQ(t[0].TrataDesconto, 31);
        EXPECT_EQ(t[0].Valor, C(c.esperado[0] ? "10" : "0"));
    }
}

TEST_P(EngineSobretaxaTest, TheMinimumWageFollowsThePeriodUnlessOneIsSet)
{
    struct Case {
        const char* ano;
        qint32 mes;
        const char* definido;
        const char* esperado;
    };
    const Case cases[] = {
        {"2014", 9, "0", "485"},  {"2014", 10, "0", "505"}, {"2015", 12, "0", "505"},
        {"2016", 1, "0", "530"},  {"2014", 9, "600", "600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ano) + "-" + std::to_string(c.mes));
        engine->AnoProc = QLatin1String(c.ano);
        engine->MesProc = c.mes;
        engine->setSTIRS_ValSalMin(C(c.definido));
        EXPECT_EQ(engine->SalarioMinimoSobreTaxa(), C(c.esperado));
    }
}

QUORVATH_INSTANTIATE_ENGINES(EngineSobretaxaTest);

}  // namespace
