#include "payroll/engine_processa_fixture.h"

#include <gtest/gtest.h>

using enginetest::C;
using sessiontest::exec;

namespace {

class EngineProcessaTest : public enginetest::ProcessaEngineTest {};

TEST_P(EngineProcessaTest, BasePayGivesOneLineAndTaxGroupsRoundedByTheTaxRule)
{
    vencimento(1, "1234.57");
    regra(1, 1, 0);
    struct Case {
        int parcTot;
        const char* irs;
    };
    // 1234.57 x 12.3 % = 151.852110: the rule rounds it, or keeps four places.
    for (const Case& c : {Case{1, "151.85"}, Case{2, "151.8521"}}) {
        SCOPED_TRACE(c.parcTot);
        exec(config, QStringLiteral("DELETE FROM TipoArredTrataDesc WHERE TrataDesconto = 0"));
        regra(0, 1, c.parcTot);
        ASSERT_TRUE(processa()) << engine->UltimoErro().toStdString();
        ASSERT_EQ(engine->clsRemuneracoes()->Count(), 1);
        EXPECT_EQ(engine->clsRemuneracoes()->Item(1)->Valor(), C("1234.57"));
        EXPECT_EQ(grupos(engine->clsDescontosAgrupadosEmpregado()),
                  QStringLiteral("0/-1 1234.5700 12.3000 %1; 1/-1 1234.5700 11.0000 135.8000")
                      .arg(C(c.irs).toString())
                      .toStdString());
        EXPECT_EQ(grupos(engine->clsDescontosAgrupadosEmpresa()), "1/-1 1234.5700 23.7500 293.2100");
        EXPECT_TRUE(engine->UltimoErro().isEmpty());
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(EngineProcessaTest, DatesOfOneMonthTakeTheMonthsLinesAndLongerPeriodsTheDateRange)
{
    vencimento(1, "1000", {{QStringLiteral("DataMov"), QDate(2024, 3, 10)}});
    // Filed in March, dated in February.
    vencimento(2, "200", {{QStringLiteral("DataMov"), QDate(2024, 2, 28)}});
    vencimento(3, "50", {{QStringLiteral("DataMov"), QDate(2024, 2, 15)}, {QStringLiteral("Mes"), 2}});
    regra(0, 1, 1);
    struct Case {
        const char* ini;
        const char* fim;
        const char* incidencia;
    };
    const Case cases[] = {
        {"2024-03-01", "2024-03-31", "1200"},
        {"2024-03-05", "2024-03-31", "1200"},  // the month's lines whatever their day
        {"2024-02-01", "2024-03-31", "1250"},
        {"2024-02-20", "2024-03-09", "200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        enginetest::Chamada ch;
        ch.ini = QLatin1String(c.ini);
        ch.fim = QLatin1String(c.fim);
        ASSERT_TRUE(processa(ch)) << engine->UltimoErro().toStdString();
        EXPECT_EQ(engine->clsDescontosAgrupadosEmpregado()->GetTotalIncidencia(0), C(c.incidencia));
    }
}

TEST_P(EngineProcessaTest, BlankDatesAreRefusedBeforeAnythingIsWritten)
{
    vencimento(1, "1000");
    exec(company, QStringLiteral("INSERT INTO EmpregadoRetencoes (Empregado, Mes, Ano, GrupoDesconto, Retem) "
                                 "VALUES ('E1', '02', '2024', '00', 1)"));
    for (const char* fim : {"", " "}) {
        enginetest::Chamada ch;
        ch.fim = QLatin1String(fim);
        EXPECT_FALSE(processa(ch));
        ASSERT_FALSE(prompt.shown.isEmpty());
        EXPECT_EQ(prompt.shown.last().text, QStringLiteral("Tem que Definir as datas de Inicio e Fim!"));
        EXPECT_EQ(prompt.shown.last().title, QStringLiteral("SetEmpregado"));
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM EmpregadoRetencoes")), 1);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MovRec")), 1);
    }
}

// An employee whose only line is an absence, computed over the lines of
// origin 13: the income-tax data come from an auxiliary line.
class EngineAuxiliarTest : public EngineProcessaTest {
protected:
    void SetUp() override
    {
        EngineProcessaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        falta({{QStringLiteral("Proveniencia"), 7}, {QStringLiteral("Processamento"), QStringLiteral("01")},
               {QStringLiteral("MesCalculo"), 1}});
        antes = conta(QStringLiteral("SELECT COUNT(*) FROM MovRec"));
    }

    void semLinhaAuxiliar()
    {
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MovRec WHERE RemunDesconto = 'XXXX'")), 0);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MovRec")), antes);
    }

    qint64 antes = 0;
};

TEST_P(EngineAuxiliarTest, TheAuxiliaryLineBringsTheTaxDataAndIsGoneWhenTheCallEnds)
{
    for (const char* lista : {"", "01"}) {
        SCOPED_TRACE(lista);
        enginetest::Chamada ch;
        ch.proveniencias = {13};
        ch.lista = QLatin1String(lista);
        EXPECT_TRUE(processa(ch)) << engine->UltimoErro().toStdString();
        for (const auto& r : *engine->clsRemuneracoes())
            EXPECT_NE(r->Remuneracao(), QStringLiteral("XXXX"));
        semLinhaAuxiliar();
    }
}

TEST_P(EngineAuxiliarTest, NoAuxiliaryLineWhereItIsNotAllowedOrCannotHelp)
{
    enginetest::Chamada ch;
    ch.proveniencias = {13};
    ch.insereXX = false;
    EXPECT_FALSE(processa(ch));
    semLinhaAuxiliar();

    gSession().gblnFuncPublica = true;
    ch.insereXX = true;
    EXPECT_FALSE(processa(ch));
    semLinhaAuxiliar();
    gSession().gblnFuncPublica = false;

    // A past calculation month: the auxiliary line (filed in the working
    // month) lies outside the period, and the call ends instead of looping.
    enginetest::Chamada passado;
    passado.tipoSelect = 1;
    passado.ini = QStringLiteral("2024-01-01");
    passado.fim = QStringLiteral("2024-01-31");
    passado.mes = 1;
    passado.ano = QStringLiteral("2024");
    passado.proveniencias = {13};
    EXPECT_FALSE(processa(passado));
    semLinhaAuxiliar();
}

TEST_P(EngineProcessaTest, ListedProcessingsAreThoseWithMovementsAndTheOthersArePruned)
{
    for (const char* p : {"A", "B", "1", "11"})
        rem(1, "R01", "10", "00", p);
    rem(2, "R01", "10", "00", "P", {{QStringLiteral("Processamento_Numero"), 7}});
    struct Case {
        const char* lista;
        const char* outros;
        bool ok;
        const char* listaFinal;
        const char* outrosFinal;
    };
    const Case cases[] = {
        {"A;A;B;", "", true, "A;B;", ""},
        {" B ; A", "A;11;C;", true, "A;B;", "11;"},
        {"11", "1;11;", true, "11;", "1;"},  // whole codes: "1" is no part of "11"
        {"C;D;", "A;", false, "", ""},
        {"P;", "", false, "", ""},  // processed lines are left out
    };
    engine->DefinePeriodo(0, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"), 0, QString());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lista);
        engine->SetProcessamentosIRS(QString(), QLatin1String(c.outros));
        QString lista = QLatin1String(c.lista);
        EXPECT_EQ(engine->SeleccionaProcessamentos(lista, true), c.ok);
        EXPECT_EQ(lista, QLatin1String(c.listaFinal));
        if (c.ok) {
            EXPECT_EQ(engine->ProcessamentosIRSTodosMenos(), QLatin1String(c.outrosFinal));
        }
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(EngineProcessaTest, AnEmployeeWithoutMovementsInTheListedProcessingsIsNotComputed)
{
    vencimento(1, "1000");
    enginetest::Chamada ch;
    ch.lista = QStringLiteral("09;");
    EXPECT_FALSE(processa(ch));
    EXPECT_TRUE(engine->UltimoErro().isEmpty());
}

QUORVATH_INSTANTIATE_ENGINES(EngineProcessaTest);
QUORVATH_INSTANTIATE_ENGINES(EngineAuxiliarTest);

}  // namespace
