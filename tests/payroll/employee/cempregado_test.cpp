#include "payroll/employee/employee_fixture.h"

namespace {

using employeetest::EmployeeRecordTest;
using employeetest::money;
using sessiontest::exec;

TEST_P(EmployeeRecordTest, PayRatesPerDayWeekHourAndMinute)
{
    employee(QStringLiteral("E1"), "22", "37.5", "7.5");
    remuneration(QStringLiteral("E1"), "R00", "1234.56");
    deductionCode(QStringLiteral("D1"), "07", "V", "SL");
    deduction(QStringLiteral("E1"), QStringLiteral("D1"), "0", "1234.56", "0");
    load(QStringLiteral("E1"));

    EXPECT_EQ(record->GetTotalRemuneracoes(), money("1234.56"));
    EXPECT_EQ(record->GetRemuneracaoDia(), money("56.1164"));
    EXPECT_EQ(record->GetRemuneracaoSemanal(), money("280.5820"));
    // 7.5972923... prints as 7.597292 and is cut, not rounded.
    EXPECT_EQ(record->GetRemuneracaoHora(), money("7.5972"));
    EXPECT_EQ(record->GetRemuneracaoMinuto(), money("0.1266"));
    EXPECT_EQ(record->GetTotalDescontosFixosEmpregado(1), money("1234.56"));
    EXPECT_EQ(record->GetDescontosFixosHora(1), money("7.5973"));
    EXPECT_EQ(record->GetNumHorasTrabalhoMensal(), money("162.5"));

    employee(QStringLiteral("E2"), "22", "40", "8");
    load(QStringLiteral("E2"));
    const struct {
        const char* base;
        const char* hour;
    } hours[] = {{"1000", "5.7692"}, {"1040", "6.0000"}, {"-1000", "-5.7692"}};
    for (const auto& h : hours)
        EXPECT_EQ(record->GetRemuneracaoHora(money(h.base)), money(h.hour)) << h.base;
    EXPECT_EQ(record->GetRemuneracaoSemanal(money("100")), money("500.0000"));
}

TEST_P(EmployeeRecordTest, NoWeeklyHoursGivesNoHourlyRates)
{
    employee(QStringLiteral("E0"), "22", "0", "0");
    remuneration(QStringLiteral("E0"), "R00", "1000");
    load(QStringLiteral("E0"));
    EXPECT_EQ(record->GetRemuneracaoHora(), Currency());
    EXPECT_EQ(record->GetRemuneracaoMinuto(), Currency());
    EXPECT_EQ(record->GetNumHorasTrabalhoMensal(), Currency());
    EXPECT_EQ(record->GetRemuneracaoSemanal(), Currency());
}

TEST_P(EmployeeRecordTest, AnUnknownEmployeeIsReportedAndReadsZero)
{
    load(QStringLiteral("ZZ"));
    EXPECT_TRUE(record->GetInputsBaseEmpregado(true));
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown.first().text, QStringLiteral("Este Empregado não Existe ! (ZZ)"));
    EXPECT_EQ(prompt.shown.first().title, QStringLiteral("GetInputsBaseEmpregado"));
    EXPECT_EQ(record->GetNumDiasTrabalhoMensal(), Currency());
    EXPECT_EQ(record->GetNumHorasTrabalhoSemanal(), Currency());
    EXPECT_EQ(record->GetRemuneracaoDia(), Currency());
    EXPECT_EQ(record->GetTotalRemuneracoes(), Currency());
    EXPECT_EQ(record->SituacaoEmpregado(), QString());
    EXPECT_EQ(record->AnoTabelaIRS(), QStringLiteral("2024"));
}

TEST_P(EmployeeRecordTest, FixedRemunerationsAreValuedInValueOrder)
{
    employee(QStringLiteral("E1"));
    remuneration(QStringLiteral("E1"), "R01", "100");
    remuneration(QStringLiteral("E1"), "R00", "250");
    remuneration(QStringLiteral("E1"), "R01", "12.50", 1, 2, "3");
    remuneration(QStringLiteral("E1"), "R01", "7", 0, 0, "0", "SN");
    remuneration(QStringLiteral("E1"), "R01", "9", 0, 0, "0", "XX");
    load(QStringLiteral("E1"));
    const auto& ve = record->Tabelas().gmvRemuneracoesVE;
    ASSERT_EQ(ve.size(), 3);
    EXPECT_EQ(ve[0].Valor, money("250"));
    EXPECT_EQ(ve[0].TrataRemune, 0);
    EXPECT_EQ(ve[0].Descricao, QStringLiteral("Vencimento"));
    EXPECT_EQ(ve[1].Valor, money("100"));
    EXPECT_EQ(ve[2].Valor, money("37.50"));
    EXPECT_EQ(ve[2].Quantidade, money("3"));
    EXPECT_EQ(ve[2].ValorUnitario, money("12.50"));
    EXPECT_EQ(record->GetTotalRemuneracoesBase(), money("250"));
    EXPECT_EQ(record->SomaRemuneracoesTrata(QStringLiteral("0;1;")), money("387.50"));
    EXPECT_EQ(record->SomaRemuneracoesTrata(QStringLiteral("0;1")), money("250"));
    EXPECT_TRUE(record->Tabelas().gmvRemuneracoesSF.isBlank());
    ASSERT_EQ(record->Tabelas().gmvRemuneracoesSN.size(), 1);
    EXPECT_EQ(record->Tabelas().gmvRemuneracoesSN[0].Valor, money("7"));
}

TEST_P(EmployeeRecordTest, FixedDeductionsByCondition)
{
    const struct {
        const char* name;
        const char* salario;
        const char* tipo;
        const char* cond;
        const char* limite;
        const char* perc;
        const char* valor;
        bool line;
        const char* incidencia;
        const char* resultado;
        const char* taxa;
    } cases[] = {
        {"percentage without limit", "1000", "P", "SL", "0", "11", "0", true, "1000", "110", "11"},
        {"percentage up to the limit", "1000", "P", "AL", "500", "10", "0", true, "500", "50", "10"},
        {"value up to the limit", "1000", "V", "AL", "500", "0", "80", true, "500", "80", "16"},
        {"only the excess, not exceeded", "900", "P", "XL", "1000", "10", "0", false, "0", "0", "0"},
        {"only the excess", "1200", "P", "XL", "1000", "10", "0", true, "200", "20", "10"},
        {"exceeding exactly at the limit", "1000", "P", "EL", "1000", "10", "0", false, "0", "0", "0"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString code = QStringLiteral("E%1").arg(++n);
        const QString desconto = QStringLiteral("D%1").arg(n);
        employee(code);
        remuneration(code, "R00", c.salario);
        deductionCode(desconto, "07", c.tipo, c.cond);
        deduction(code, desconto, c.perc, c.valor, c.limite);
        load(code);
        const auto& fixos = record->Tabelas().gmvDescontosFixos;
        ASSERT_EQ(fixos.size(), 1) << c.name;
        if (!c.line) {
            EXPECT_TRUE(fixos.isBlank()) << c.name;
            continue;
        }
        EXPECT_EQ(fixos[0].Desconto, desconto) << c.name;
        EXPECT_EQ(fixos[0].TrataDesconto, 7) << c.name;
        EXPECT_EQ(fixos[0].Incidencia, money(c.incidencia)) << c.name;
        EXPECT_EQ(fixos[0].Valor, money(c.resultado)) << c.name;
        EXPECT_EQ(fixos[0].Taxa, money(c.taxa)) << c.name;
        EXPECT_EQ(fixos[0].Natureza, 1) << c.name;
    }
}

TEST_P(EmployeeRecordTest, TheSurchargeLineIsAddedWhenItApplies)
{
    gSession().STIRSMEs_AplicaVE = 1;
    gSession().STIRSMEs_AplicaSF = 0;
    gSession().STIRSMes_Desconto = QStringLiteral("SOB");
    deductionCode(QStringLiteral("SOB"), "31", "P", "SL");
    employee(QStringLiteral("E1"));
    remuneration(QStringLiteral("E1"), "R00", "1000");
    load(QStringLiteral("E1"));
    const auto& fixos = record->Tabelas().gmvDescontosFixos;
    ASSERT_EQ(fixos.size(), 1);
    EXPECT_EQ(fixos[0].Desconto, QStringLiteral("SOB"));
    EXPECT_EQ(fixos[0].TrataDesconto, 31);
    EXPECT_EQ(fixos[0].Automatico, -1);
    EXPECT_EQ(fixos[0].MesRefere, 4);
    EXPECT_EQ(fixos[0].AnoRefere, QStringLiteral("2024"));
    EXPECT_EQ(fixos[0].Valor, Currency());

    // Not for a holiday subsidy whose surcharge does not apply.
    load(QStringLiteral("E1"), "SF");
    EXPECT_TRUE(record->Tabelas().gmvDescontosFixos.isBlank());
}

TEST_P(EmployeeRecordTest, TheNextEmployeeKeepsNothingOfThePrevious)
{
    gSession().STIRSMEs_AplicaVE = 2;
    employee(QStringLiteral("E1"), "22", "40", "8",
             QStringLiteral("STIRSMes_AplicaVE, STIRSMes_TxCadastroVE, STIRSMes_Tabela, PerRemuneComplementar"),
             {1, 5.5, 2, 10});
    employee(QStringLiteral("E2"));
    load(QStringLiteral("E1"));
    EXPECT_EQ(record->STIRSMes_AplicaVE(), 1);
    EXPECT_EQ(record->STIRSMes_TxCadastroVE(), money("5.5"));
    EXPECT_EQ(record->STIRSMes_Tabela(), 2);
    EXPECT_EQ(record->GetPerRemuneComplementar(), money("10"));
    load(QStringLiteral("E2"));
    EXPECT_EQ(record->STIRSMes_AplicaVEFicha(), -1);
    EXPECT_EQ(record->STIRSMes_AplicaVE(), 2);
    EXPECT_EQ(record->STIRSMes_TxCadastroVE(), Currency());
    EXPECT_EQ(record->STIRSMes_Tabela(), 0);
    EXPECT_EQ(record->GetPerRemuneComplementar(), Currency());
    // An unknown code leaves the surcharge members as they were.
    load(QStringLiteral("ZZ"));
    EXPECT_EQ(record->STIRSMes_AplicaVE(), 2);
}

TEST_P(EmployeeRecordTest, BaseDataComesWithItsCodeTables)
{
    exec(config, QStringLiteral("INSERT INTO IRT (Codigo, ValSubsRef) VALUES ('I1', 7.63)"));
    exec(config, QStringLiteral("INSERT INTO SitEmpregados (Codigo, TipoSituacao) VALUES ('S1', 2)"));
    exec(config, QStringLiteral("INSERT INTO RegSegSocial (Codigo, Taxa, TaxaEmpregado) VALUES ('RG', 34.75, 11)"));
    exec(company, QStringLiteral("INSERT INTO InstSegSocial (Codigo, RegimeSegSoc) VALUES ('SS', 'RG')"));
    employee(QStringLiteral("E1"), "22", "40", "8",
             QStringLiteral("Irtc, Situacao, SegurancaSocial, SaidaEmpresa, TabelaIRS, NumeroDepend"),
             {QStringLiteral("I1"), QStringLiteral("S1"), QStringLiteral("SS"), QDate(2024, 5, 31),
              QStringLiteral(" T01 "), 2});
    load(QStringLiteral("E1"));
    EXPECT_EQ(record->ValSubsRefeicao(), money("7.63"));
    EXPECT_EQ(record->SituacaoEmpregado(), QStringLiteral("2"));
    EXPECT_TRUE(record->TemRegimeSegSoc());
    EXPECT_EQ(record->TaxaSegSocEmpregado(), money("11"));
    EXPECT_EQ(record->TaxaSegSocEmpresa(), money("23.75"));
    EXPECT_EQ(record->DataDemissao(), QStringLiteral("2024-05-31"));
    EXPECT_EQ(record->TabelaIRS(), QStringLiteral("T01"));
    EXPECT_EQ(record->NumeroDepend(), 2);
    EXPECT_EQ(record->TipoMapaIRS(), QStringLiteral("A"));
}

TEST_P(EmployeeRecordTest, RetentionsAreCarriedIntoAMonthWithout)
{
    employee(QStringLiteral("E1"));
    retention("E1", "2024", "02", "OLD");
    retention("E1", "2024", "03", "A");
    retention("E1", "2024", "03", "B");
    const QString april = QStringLiteral("SELECT COUNT(*) FROM EmpregadoRetencoes WHERE Ano = '2024' AND Mes = '04'");
    // Loading the record carries nothing into the stored month.
    load(QStringLiteral("E1"));
    EXPECT_EQ(count(april), 0);
    db::DbError e;
    ASSERT_TRUE(CopyEmpregadoRetencoes(company, QStringLiteral("04"), QStringLiteral("2024"), QStringLiteral("E1"),
                                       QStringLiteral("EmpregadoRetencoes"), &e))
        << e.text().toStdString();
    EXPECT_EQ(count(april), 2);
    EXPECT_EQ(count(april + QStringLiteral(" AND Rectificado = 1 AND Utilizador = 'ana' AND DataSys IS NOT NULL "
                                           "AND Desconto IN ('A', 'B')")),
              2);
    ASSERT_TRUE(CopyEmpregadoRetencoes(company, QStringLiteral("04"), QStringLiteral("2024"), QStringLiteral("E1"),
                                       QStringLiteral("EmpregadoRetencoes"), &e));
    EXPECT_EQ(count(april), 2);

    // January takes the December before.
    retention("E1", "2023", "12", "DEZ");
    ASSERT_TRUE(CopyEmpregadoRetencoes(company, QStringLiteral("01"), QStringLiteral("2024"), QString(),
                                       QStringLiteral("EmpregadoRetencoes"), &e))
        << e.text().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EmpregadoRetencoes WHERE Ano = '2024' AND Mes = '01' "
                                   "AND Desconto = 'DEZ'")),
              1);
}

TEST_P(EmployeeRecordTest, AFailedCarryLeavesTheMonthEmpty)
{
    employee(QStringLiteral("E1"));
    retention("E1", "2024", "03", "A");
    retention("E1", "2024", "03", "B");
    // The second copied row breaks this index.
    exec(company, QStringLiteral("CREATE UNIQUE INDEX Ix_Test_Retencoes ON EmpregadoRetencoes (Ano, Mes, Rectificado)"));
    db::DbError e;
    EXPECT_FALSE(CopyEmpregadoRetencoes(company, QStringLiteral("04"), QStringLiteral("2024"), QStringLiteral("E1"),
                                        QStringLiteral("EmpregadoRetencoes"), &e));
    EXPECT_TRUE(e.isError());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EmpregadoRetencoes WHERE Mes = '04'")), 0);
}

TEST_P(EmployeeRecordTest, AReadOnlyCompanyCarriesOnlyIntoTheRunsCopy)
{
    if (GetParam() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "a read-only SQLite file is read-only by its permissions, which root ignores";
    employee(QStringLiteral("E1"));
    retention("E1", "2024", "03", "A");
    exec(company, company.dialect().createTempTable()
                      + QStringLiteral(" tmp_EmpregadoRetencoes AS SELECT * FROM EmpregadoRetencoes"));
    exec(company, QStringLiteral("SET default_transaction_read_only = on"));
    db::DbError e;
    EXPECT_TRUE(CopyEmpregadoRetencoes(company, QStringLiteral("04"), QStringLiteral("2024"), QStringLiteral("E1"),
                                       QStringLiteral("EmpregadoRetencoes"), &e));
    EXPECT_TRUE(CopyEmpregadoRetencoes(company, QStringLiteral("04"), QStringLiteral("2024"), QStringLiteral("E1"),
                                       QStringLiteral("tmp_EmpregadoRetencoes"), &e))
        << e.text().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tmp_EmpregadoRetencoes WHERE Mes = '04'")), 1);
    exec(company, QStringLiteral("SET default_transaction_read_only = off"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EmpregadoRetencoes WHERE Mes = '04'")), 0);
    // Only the stored table or the run's copy.
    EXPECT_FALSE(CopyEmpregadoRetencoes(company, QStringLiteral("04"), QStringLiteral("2024"), QStringLiteral("E1"),
                                        QStringLiteral("MovRec"), &e));
}

TEST_P(EmployeeRecordTest, ModuleRoutines)
{
    exec(config, QStringLiteral("INSERT INTO RemuneComplementar (IndiceIni, IndiceFim, NivelRemIni, NivelRemFim, "
                                "ValRemIni, ValRemFim, Perc) VALUES (100, 199, 12, 12, 0, 0, 7), "
                                "(NULL, NULL, NULL, NULL, 1000, 2000, 3), (100, 150, 90, 90, 0, 0, 4)"));
    employee(QStringLiteral("E1"));
    remuneration(QStringLiteral("E1"), "R00", "1234.56");
    const struct {
        const char* nivel;
        qint32 indice;
        bool found;
        const char* perc;
    } cases[] = {{"A12", 0, true, "7"}, {"12", 0, true, "7"}, {"12A", 0, true, "3"}, {"", 120, true, "7"},
                 {"", 500, false, "0"}};
    for (const auto& c : cases) {
        Currency perc = money("99");
        EXPECT_EQ(FindPerRemuneComplementar(c.indice, perc, QLatin1String(c.nivel), QStringLiteral("E1")), c.found)
            << c.nivel;
        EXPECT_EQ(perc, money(c.perc)) << c.nivel;
    }

    for (int run : {3, 3, 5})
        exec(company, QStringLiteral("INSERT INTO MovRec (Empregado, Ano, Mes, Processamento_Numero) "
                                     "VALUES ('E1', '2024', 4, ?)"),
             {run});
    EXPECT_EQ(GetProcessamentosEmpregado(QStringLiteral("2024"), 4, QStringLiteral("E1"), QStringLiteral("1;2;;3")),
              QStringLiteral("3;"));
    EXPECT_EQ(GetProcessamentosEmpregado(QStringLiteral("2024"), 4, QStringLiteral("E1"), QStringLiteral("5;3;"),
                                         QStringLiteral("Q9")),
              QString());
}

TEST_P(EmployeeRecordTest, PublicSectorPayScale)
{
    exec(config, QStringLiteral("INSERT INTO ValIndice (Regime, Grupo, Carreira, Categoria, Valor) VALUES "
                                "('X', '', '', '', 500), ('X', 'G', 'C', 'K', 1000), ('Y', '', '', '', 10)"));
    exec(config, QStringLiteral("INSERT INTO Carreiras (Codigo, FPRemUnica) VALUES ('C', 0), ('U', 1)"));
    exec(config, QStringLiteral("INSERT INTO FPRemUnica (NivelRem, ValRem) VALUES (12, 1800)"));
    employee(QStringLiteral("E1"), "22", "40", "8", QStringLiteral("RegimeFPub, GrupoPessoal, Carreira, CategProfis, Indice"),
             {QStringLiteral("X"), QStringLiteral("G"), QStringLiteral("C"), QStringLiteral("K"), 245});
    employee(QStringLiteral("E2"), "22", "40", "8", QStringLiteral("RegimeFPub, Carreira, CategProfis, Indice"),
             {QStringLiteral("X"), QStringLiteral("C"), QStringLiteral("Z"), 100});
    employee(QStringLiteral("E3"), "22", "40", "8", QStringLiteral("RegimeFPub, Carreira, NivelRem"),
             {QStringLiteral("X"), QStringLiteral("U"), QStringLiteral("12")});
    EXPECT_EQ(record->GetIndice100(), Currency());
    load(QStringLiteral("E1"));
    EXPECT_EQ(record->GetValorIndice100(), money("1000"));
    EXPECT_EQ(record->GetVencimentoFPub(), money("2450"));
    EXPECT_EQ(record->GetIndice100(), money("245"));
    load(QStringLiteral("E2"));
    EXPECT_EQ(record->GetVencimentoFPub(), money("500"));
    load(QStringLiteral("E3"));
    EXPECT_TRUE(record->FPRemUnica());
    EXPECT_EQ(record->GetNivelRem(), money("12"));
    EXPECT_EQ(record->GetVencimentoFPub(), money("1800"));
}

TEST_P(EmployeeRecordTest, RestDaysAndHolidays)
{
    exec(company, QStringLiteral("INSERT INTO EstabDir (Codigo, Distrito, Concelho) VALUES ('S1', '11', '06')"));
    exec(config, QStringLiteral("INSERT INTO Calendario (Dia, Mes, Ano, Distrito, Concelho) VALUES "
                                "('25', '04', '0', '', ''), ('12', '06', '0', '11', '06'), ('05', '03', '2024', '', '')"));
    // 2024-04-25 is a Thursday.
    employee(QStringLiteral("E1"), "22", "40", "8", QStringLiteral("DescQuinta, Estabelec"), {1, QStringLiteral("S1")});
    employee(QStringLiteral("E2"));
    const struct {
        const char* empregado;
        const char* data;
        bool dayOff;
        bool descanso;
        bool vazio;
    } cases[] = {
        {"E1", "2024-04-25", true, true, false},   // rest day and holiday
        {"E1", "2024-06-12", true, false, false},  // local holiday
        {"E1", "2024-06-11", false, false, false},
        {"E2", "2024-06-12", false, false, true},  // no establishment: only the holidays of every place
        {"E2", "2024-03-05", true, false, true},
        {"E2", "2025-03-05", false, false, true},
    };
    for (const auto& c : cases) {
        load(QLatin1String(c.empregado));
        bool vazio = false, descanso = false;
        EXPECT_EQ(record->CheckDescansoFeriados(QLatin1String(c.data), &vazio, &descanso), c.dayOff) << c.data;
        EXPECT_EQ(descanso, c.descanso) << c.data;
        EXPECT_EQ(vazio, c.vazio) << c.empregado << c.data;
    }
}

TEST_P(EmployeeRecordTest, OnlyKnownTablesAreTaken)
{
    employee(QStringLiteral("E1"));
    const QString bad = QStringLiteral("Empregados; DROP TABLE MovRec");
    EXPECT_FALSE(record->setTabelaEmpregados(bad));
    EXPECT_FALSE(record->setTabelaEmpregadoRemuneracoes(QStringLiteral("MovRec")));
    EXPECT_FALSE(record->setTabelaEmpregadoDescontos(QStringLiteral("NoSuchTable")));
    EXPECT_FALSE(record->setTabelaEmpregadoRetencoes(bad));
    EXPECT_EQ(record->TabelaEmpregados(), QStringLiteral("Empregados"));
    EXPECT_TRUE(record->setTabelaEmpregados(QStringLiteral("Empregados")));
    EXPECT_TRUE(record->setTabelaEmpregadoRetencoes(QStringLiteral("EmpregadoRetencoes")));
    load(QStringLiteral("E1"));
    EXPECT_EQ(record->GetNumDiasTrabalhoMensal(), money("22"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MovRec")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Empregados")), 1);
}

QUORVATH_INSTANTIATE_ENGINES(EmployeeRecordTest);

}  // namespace
