#include "payroll/employee/employee_fixture.h"

#include "common/lists/coded_lists.h"
#include "payroll/results/ccdescontos.h"
#include "payroll/results/ccremuneracoes.h"
#include "payroll/support/tipoarred.h"

namespace {

using employeetest::money;
using sessiontest::exec;

// The record's deduction rules: deduction codes with their conditions and
// other deductions, links of remuneration codes to them, retentions.
class EmployeeDeductionsTest : public employeetest::EmployeeRecordTest {
protected:
    void SetUp() override
    {
        EmployeeRecordTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        InitListasOpcoes();
        InstallTipoArred();
    }

    struct Desconto {
        const char* codigo;
        const char* trata;
        const char* cond = "SL";
        const char* tipo = "P";
        const char* tipoLimite = "V";
        const char* aplic = "0";
        const char* sujeito = "2";
        int natureza = 1;
        int penhora = 0;
        const char* outro = "";
    };
    void desconto(const Desconto& d)
    {
        exec(config, QStringLiteral("INSERT INTO Descontos (Codigo, Descricao, TrataDesconto, TipoDesconto, "
                                    "CondicoesDesconto, TipoLimite, AplicLimite, Sujeito, Natureza, Penhora_TipoLim, "
                                    "OutroDesconto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {QLatin1String(d.codigo), QStringLiteral("Desconto ") + QLatin1String(d.codigo), QLatin1String(d.trata),
              QLatin1String(d.tipo), QLatin1String(d.cond), QLatin1String(d.tipoLimite), QLatin1String(d.aplic),
              QLatin1String(d.sujeito), d.natureza, d.penhora, QLatin1String(d.outro)});
    }
    // Employee's share (percentage, value, limit), employer's share, and the
    // employee's share of the other deduction.
    struct Ligacao {
        const char* rem;
        const char* desc;
        const char* per = "0";
        const char* val = "0";
        const char* lim = "0";
        const char* perEmpresa = "0";
        const char* valEmpresa = "0";
        const char* limEmpresa = "0";
        const char* perOutro = "0";
        const char* valOutro = "0";
    };
    void liga(const Ligacao& l)
    {
        exec(config, QStringLiteral("INSERT INTO RemunDescontos (Remuneracao, Desconto, PerEmpregado, ValEmpregado, "
                                    "LimEmpregado, PerEmpresa, ValEmpresa, LimEmpresa, PerEmpregadoOutroDesconto, "
                                    "ValEmpregadoOutroDesconto, TrataLimite, TrataLimiteOutroDesconto) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"),
             {QLatin1String(l.rem), QLatin1String(l.desc), toVariant(money(l.per)), toVariant(money(l.val)),
              toVariant(money(l.lim)), toVariant(money(l.perEmpresa)), toVariant(money(l.valEmpresa)),
              toVariant(money(l.limEmpresa)), toVariant(money(l.perOutro)), toVariant(money(l.valOutro))});
    }
    void remuneracaoCodigo(const char* codigo, const char* trata, int autonomo = 0, int junta = 0, int cga = 0)
    {
        exec(config, QStringLiteral("INSERT INTO Remuneracoes (Codigo, Descricao, TrataRemune, TrataDescAutonomo, "
                                    "JuntaAutonomos, CGAGratificacao) VALUES (?, ?, ?, ?, ?, ?)"),
             {QLatin1String(codigo), QStringLiteral("Remuneração ") + QLatin1String(codigo), QLatin1String(trata),
              autonomo, junta, cga});
    }
    void retencao(const char* empregado, const char* mes, const char* grupo, int dinamico, const char* perc,
                  const char* valor, const char* lado = "E")
    {
        exec(company, QStringLiteral("INSERT INTO EmpregadoRetencoes (EmpregadoInstituicao, Empregado, Ano, Mes, "
                                     "GrupoDesconto, Desconto, Retem, Percentagem, Valor, Dinamico) "
                                     "VALUES (?, ?, '2024', ?, ?, 'RET', 1, ?, ?, ?)"),
             {QLatin1String(lado), QLatin1String(empregado), QLatin1String(mes), QLatin1String(grupo),
              toVariant(money(perc)), toVariant(money(valor)), dinamico});
    }
    struct Valores {
        Currency incidencia;
        Currency taxa;
        Currency valor;
        bool fixado = false;
    };
    Valores valores(qint32 trata, qint32 sujeito, const FiltroDescontos& f = {})
    {
        Valores v;
        EXPECT_EQ(record->GetValoresTrataDescontoRemuneracoes(trata, sujeito, v.incidencia, v.taxa, v.valor,
                                                              &v.fixado, f),
                  1);
        return v;
    }
    void irs(const char* ano, const char* tabela, const char* de, const char* ate, const QString& coluna,
             const char* taxa, const char* tipoMapa = "A")
    {
        exec(config, QStringLiteral("INSERT INTO IRS (Ano, Tabela, TipoMapa, LimiteInferior, LimiteSuperior, %1) "
                                    "VALUES (?, ?, ?, ?, ?, ?)")
                         .arg(coluna),
             {QLatin1String(ano), QLatin1String(tabela), QLatin1String(tipoMapa), toVariant(money(de)),
              toVariant(money(ate)), toVariant(money(taxa))});
    }
    const WorkTable<LinhaDescontoTrata>& resumo() const { return record->Tabelas().gmvDescontosTrata; }
};

TEST_P(EmployeeDeductionsTest, AConditionOnOneLine)
{
    const struct {
        const char* name;
        const char* cond;
        const char* salario;
        const char* per;
        const char* val;
        const char* lim;
        const char* incidencia;
        const char* valor;
    } cases[] = {
        {"only the excess", "XL", "1000", "10", "0", "600", "400", "40"},
        {"exceeding, at the limit", "EL", "1000", "10", "0", "1000", "0", "0"},
        {"exceeding, a cent over", "EL", "1000.01", "10", "0", "1000", "1000.01", "100"},
        {"a value up to the limit", "AL", "1000", "0", "80", "50", "50", "50"},
        {"without a limit", "SL", "1000", "11", "0", "0", "1000", "110"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString code = QStringLiteral("E%1").arg(++n);
        const QByteArray rem = QStringLiteral("X%1").arg(n).toLatin1();
        const QByteArray ded = QStringLiteral("D%1").arg(n).toLatin1();
        remuneracaoCodigo(rem.constData(), "00");
        desconto({ded.constData(), "07", c.cond, c.val[0] == '0' ? "P" : "V"});
        liga({rem.constData(), ded.constData(), c.per, c.val, c.lim});
        employee(code);
        remuneration(code, rem.constData(), c.salario);
        load(code);
        const Valores v = valores(7, 1);
        EXPECT_EQ(v.incidencia, money(c.incidencia)) << c.name;
        EXPECT_EQ(v.valor, money(c.valor)) << c.name;
        EXPECT_FALSE(v.fixado) << c.name;
    }
}

TEST_P(EmployeeDeductionsTest, DeductionValuesOverSeveralLines)
{
    // One remuneration under two deductions of one treatment: its incidence
    // counts once, both values add.
    desconto({"S1", "07"});
    desconto({"S2", "07", "SL", "V"});
    liga({"R00", "S1", "1"});
    liga({"R00", "S2", "0", "5"});
    employee(QStringLiteral("E1"));
    remuneration(QStringLiteral("E1"), "R00", "1000");
    load(QStringLiteral("E1"));
    Valores v = valores(7, 1);
    EXPECT_EQ(v.incidencia, money("1000"));
    EXPECT_EQ(v.valor, money("15"));
    EXPECT_EQ(v.taxa, money("1.5"));

    // Only the listed codes: "07;" admits 07, not 08.
    remuneracaoCodigo("07", "01");
    remuneracaoCodigo("08", "01");
    liga({"07", "S1", "1"});
    liga({"08", "S1", "1"});
    employee(QStringLiteral("E2"));
    remuneration(QStringLiteral("E2"), "07", "100");
    remuneration(QStringLiteral("E2"), "08", "200");
    load(QStringLiteral("E2"));
    FiltroDescontos f;
    f.ListaRemuneConta = QStringLiteral("07;");
    v = valores(7, 1, f);
    EXPECT_EQ(v.incidencia, money("100"));
    EXPECT_EQ(valores(7, 1).incidencia, money("300"));
    // The employer's share is its own.
    EXPECT_EQ(valores(7, 0).valor, Currency());
}

TEST_P(EmployeeDeductionsTest, AFixedAmountCountsOnItsFirstLine)
{
    remuneracaoCodigo("X1", "01");
    remuneracaoCodigo("X2", "01");
    desconto({"SEG", "08"});
    for (const char* r : {"R00", "X1", "X2"})
        liga({r, "SEG", "2"});
    employee(QStringLiteral("E1"));
    for (const char* r : {"R00", "X1", "X2"})
        remuneration(QStringLiteral("E1"), r, "1000");
    retencao("E1", "04", "08", 0, "0", "50");
    load(QStringLiteral("E1"));
    const Valores v = valores(8, 1);
    EXPECT_EQ(v.incidencia, money("1000"));
    EXPECT_EQ(v.valor, money("50"));
    EXPECT_EQ(v.taxa, money("5.0000"));
    EXPECT_TRUE(v.fixado);
}

TEST_P(EmployeeDeductionsTest, FixedRetentionsOfTheMonth)
{
    // A percentage over two lines: the incidence is whole before the entry
    // is in use.
    remuneracaoCodigo("X1", "01");
    desconto({"IRS", "00"});
    liga({"R00", "IRS"});
    liga({"X1", "IRS"});
    employee(QStringLiteral("E1"));
    remuneration(QStringLiteral("E1"), "R00", "600");
    remuneration(QStringLiteral("E1"), "X1", "400");
    retencao("E1", "04", "00", 1, "12.5", "0");
    // An amount on no incidence, and a row of the institution.
    retencao("E1", "04", "07", 0, "0", "50");
    retencao("E1", "04", "09", 0, "0", "70", "I");
    load(QStringLiteral("E1"));

    const auto& lista = record->RetencoesEmpregado();
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].GrupoDesconto, 0);
    EXPECT_EQ(lista[0].Incidencia, money("1000"));
    EXPECT_EQ(lista[0].Valor, money("125"));
    EXPECT_EQ(lista[0].Dinamico, 1);
    EXPECT_EQ(lista[1].GrupoDesconto, 7);
    EXPECT_EQ(lista[1].Taxa, Currency());
    EXPECT_EQ(lista[1].Valor, money("50"));

    Currency taxa = money("99"), valor = money("99");
    EXPECT_EQ(record->GetRetencaoFixa(9, 1, taxa, valor), -1);
    EXPECT_EQ(record->GetRetencaoFixa(0, 0, taxa, valor), -1);
    EXPECT_EQ(taxa, money("99"));
    qint16 dinamico = 0;
    EXPECT_EQ(record->GetRetencaoFixa(0, 1, taxa, valor, nullptr, &dinamico), 1);
    EXPECT_EQ(taxa, money("12.5"));
    EXPECT_EQ(dinamico, 1);
}

TEST_P(EmployeeDeductionsTest, AMonthWithoutRetentionsReadsTheLastOnesWithoutWriting)
{
    desconto({"SEG", "08"});
    liga({"R00", "SEG"});
    employee(QStringLiteral("E1"));
    remuneration(QStringLiteral("E1"), "R00", "1000");
    retencao("E1", "02", "08", 0, "0", "10");
    retencao("E1", "03", "08", 1, "3", "0");
    load(QStringLiteral("E1"));
    ASSERT_EQ(record->RetencoesEmpregado().size(), 1u);
    EXPECT_EQ(record->RetencoesEmpregado()[0].Valor, money("30"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EmpregadoRetencoes WHERE Mes = '04'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EmpregadoRetencoes")), 2);
}

TEST_P(EmployeeDeductionsTest, WithholdingTableFraming)
{
    employee(QStringLiteral("E1"));
    load(QStringLiteral("E1"));
    const struct {
        const char* p;
        qint16 o;
        const char* e;
        const char* d;
        const char* t;
        qint16 f;
        const char* tabela;
        const char* reporte;
        qint16 stirs;
    } cases[] = {
        {"0", 0, "4", "1", "1", 0, "1", "16", 1},   {"0", 0, "4", "1", "1", 1, "10", "16", 1},
        {"0", 0, "5", "2", "1", 0, "4", "17", 1},   {"0", 0, "7", "1", "2", 0, "2", "16", 2},
        {"0", 0, "1", "1", "3", 0, "3", "16", 1},   {"0", 0, "1", "3", "1", 1, "14", "17", 2},
        {"1", 0, "4", "1", "1", 0, "7", "18", 2},   {"1", 0, "6", "2", "1", 0, "8", "19", 1},
        {"3", 0, "3", "1", "1", 0, "9", "19", 2},   {"1", 1, "7", "1", "3", 0, "3", "16", 1},
        {"9", 0, "4", "1", "1", 0, "1", "", 1},
    };
    for (const auto& c : cases) {
        QString reporte;
        qint16 stirs = 0;
        EXPECT_EQ(record->EnquadraTabIRS(QLatin1String(c.p), c.o, QLatin1String(c.e), QLatin1String(c.d),
                                         QLatin1String(c.t), c.f, &reporte, &stirs),
                  QLatin1String(c.tabela))
            << c.p << c.e << c.d << c.t << c.f;
        EXPECT_EQ(reporte, QLatin1String(c.reporte)) << c.tabela;
        EXPECT_EQ(stirs, c.stirs) << c.tabela;
    }
}

TEST_P(EmployeeDeductionsTest, WithholdingRates)
{
    irs("2023", "01", "0", "5000", QStringLiteral("Nivel0"), "10");
    exec(config, QStringLiteral("UPDATE IRS SET Nivel5 = 5, Nivel2 = 8 WHERE Tabela = '01'"));
    irs("2023", "07", "0", "5000", QStringLiteral("NaoCasado"), "4");
    exec(config, QStringLiteral("UPDATE IRS SET Casado1Tit = 6 WHERE Tabela = '07'"));
    irs("2023", "20", "0", "20000", QStringLiteral("ValRendNaoFixo"), "12");
    irs("2024", "01", "0", "5000", QStringLiteral("Nivel0"), "1", "B");
    employee(QStringLiteral("E1"), "22", "40", "8",
             QStringLiteral("NumeroDepend, EstadoCivil, TitulRendim, MediaRendimentosAnuais"),
             {8, QStringLiteral("4"), QStringLiteral("1"), 15000});
    employee(QStringLiteral("E2"), "22", "40", "8", QStringLiteral("NumeroDepend, EstadoCivil, TitulRendim"),
             {0, QStringLiteral("1"), QStringLiteral("2")});
    const struct {
        const char* empregado;
        const char* ano;
        const char* tabela;
        const char* incidencia;
        const char* taxa;
    } cases[] = {
        {"E1", "2024", "1", "1000", "5"},      // 2024 has only a "B" table: 2023; eight dependants read Nivel5
        {"E2", "2024", "1", "1000", "10"},     // none read Nivel0
        {"E1", "2024", "7", "1000", "4"},      // "07", not married
        {"E2", "2023", "7", "1000", "6"},      // married, one holder
        {"E1", "2024", "20", "999999", "12"},  // by the average annual income
        {"E1", "2024", "1", "9000", "0"},      // no bracket
        {"E1", "2022", "1", "1000", "0"},      // before every table
    };
    for (const auto& c : cases) {
        load(QLatin1String(c.empregado));
        QString erro;
        EXPECT_EQ(record->GetTaxaIRS(QLatin1String(c.ano), 1, money(c.incidencia), QLatin1String(c.tabela),
                                     std::nullopt, &erro),
                  money(c.taxa))
            << c.empregado << " " << c.tabela << " " << c.ano;
        EXPECT_TRUE(erro.isEmpty());
    }
}

TEST_P(EmployeeDeductionsTest, WithholdingBandsAtTheirLimits)
{
    // A band with a Null limit holds nothing; overlapping bands fall to the
    // first stored; a limit beyond any amount still holds.
    exec(config, QStringLiteral("INSERT INTO IRS (Ano, Tabela, TipoMapa, LimiteInferior, LimiteSuperior, Nivel0) "
                                "VALUES ('2023', '02', 'A', NULL, 900, 99)"));
    irs("2023", "02", "0", "1000", QStringLiteral("Nivel0"), "10");
    irs("2023", "02", "1000.01", "2000", QStringLiteral("Nivel0"), "20");
    irs("2023", "02", "1500", "3000", QStringLiteral("Nivel0"), "30");
    exec(config, QStringLiteral("INSERT INTO IRS (Ano, Tabela, TipoMapa, LimiteInferior, LimiteSuperior, Nivel0) "
                                "VALUES ('2023', '02', 'A', 3000.01, 999999999999999, 40)"));
    employee(QStringLiteral("E2"), "22", "40", "8", QStringLiteral("NumeroDepend"), {0});
    load(QStringLiteral("E2"));
    const struct {
        const char* incidencia;
        const char* taxa;
    } cases[] = {{"500", "10"},  {"1000", "10"}, {"1000.01", "20"}, {"1600", "20"},
                 {"2500", "30"}, {"3000.01", "40"}, {"900000", "40"}, {"-1", "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(record->GetTaxaIRS(QStringLiteral("2023"), 1, money(c.incidencia), QStringLiteral("2")), money(c.taxa))
            << c.incidencia;
    EXPECT_TRUE(record->PassosFalhados().isEmpty());
}

TEST_P(EmployeeDeductionsTest, ACodeThatNamesNoRateColumnIsAnError)
{
    irs("2024", "01", "0", "5000", QStringLiteral("Nivel0"), "10");
    irs("2024", "08", "0", "5000", QStringLiteral("NaoCasado"), "4");
    employee(QStringLiteral("E1"), "22", "40", "8", QStringLiteral("NumeroDepend, EstadoCivil, TitulRendim"),
             {-1, QStringLiteral("6"), QStringLiteral("4")});
    record->SetEmpregado(QStringLiteral("E1"), QStringLiteral("VE"), QString());
    for (const char* tabela : {"1", "8"}) {
        QString erro;
        EXPECT_EQ(record->GetTaxaIRS(QStringLiteral("2024"), 1, money("1000"), QLatin1String(tabela), std::nullopt,
                                     &erro),
                  Currency());
        EXPECT_FALSE(erro.isEmpty()) << tabela;
    }
    EXPECT_FALSE(record->PassosFalhados().isEmpty());
}

TEST_P(EmployeeDeductionsTest, DependantsAndDisability)
{
    gSession().IncapacidadeDependentes = 2;
    gSession().IncapacidadeDependentesConj = 3;
    employee(QStringLiteral("E1"), "22", "40", "8", QStringLiteral("Deficiente, ConjugeDeficiente"), {0, 0});
    employee(QStringLiteral("E2"), "22", "40", "8",
             QStringLiteral("Deficiente, ConjugeDeficiente, DependentesIncapacidadeConj"), {0, 1, 1});
    exec(company, QStringLiteral("INSERT INTO EmpregadoDependentes (Empregado, Deficiente, DependentesIncapacidade) "
                                 "VALUES ('E1', 0, 1), ('E1', 1, 0), ('E2', 1, 0)"));
    load(QStringLiteral("E1"));
    qint16 todos = 0, deficientes = 0;
    record->GetDependentesCount(todos, deficientes);
    EXPECT_EQ(todos, 3);
    EXPECT_EQ(deficientes, 1);
    EXPECT_EQ(record->CheckDeficientesEmpregado(), QStringLiteral("5"));
    load(QStringLiteral("E2"));
    record->GetDependentesCount(todos, deficientes);
    EXPECT_EQ(todos, 4);
    // A disabled spouse with disabled dependants.
    EXPECT_EQ(record->CheckDeficientesEmpregado(), QStringLiteral("3"));
}

TEST_P(EmployeeDeductionsTest, TreatmentSummary)
{
    // CGA split by gratification when its total is rounded on the split.
    exec(config, QStringLiteral("INSERT INTO TipoArredTrataDesc (TrataDesconto, Ano, Mes, TipoArred, ParcTot) "
                                "VALUES (5, '2024', '04', 1, 2)"));
    remuneracaoCodigo("G0", "00", 0, 0, 0);
    remuneracaoCodigo("G1", "23", 0, 0, 1);
    desconto({"CGA", "05"});
    desconto({"SOB", "31"});
    desconto({"SIN", "07", "SL", "P", "V", "0", "2", 1, 0, "SEC"});
    desconto({"SEC", "11"});
    for (const char* r : {"G0", "G1"}) {
        liga({r, "CGA", "10"});
        liga({r, "SOB", "1"});
        liga({r, "SIN", "1", "0", "0", "0", "0", "0", "50"});
    }
    employee(QStringLiteral("E1"));
    remuneration(QStringLiteral("E1"), "G0", "1000");
    remuneration(QStringLiteral("E1"), "G1", "200");
    load(QStringLiteral("E1"));
    const auto& t = resumo();
    ASSERT_EQ(t.size(), 5);
    EXPECT_EQ(t[0].Descricao, QStringLiteral("CGA (Regular)"));
    EXPECT_EQ(t[0].Incidencia, money("1000"));
    EXPECT_EQ(t[0].Valor, money("100"));
    EXPECT_EQ(t[1].Descricao, QStringLiteral("CGA (Grat. Permanente)"));
    EXPECT_EQ(t[1].Valor, money("20"));
    EXPECT_EQ(t[2].TrataDesconto, 7);
    EXPECT_EQ(t[2].Valor, money("12"));
    // A treatment without a name is kept when the next line comes.
    EXPECT_EQ(t[3].TrataDesconto, 31);
    EXPECT_EQ(t[3].Descricao, QString());
    EXPECT_EQ(t[3].Valor, money("12"));
    // The other deduction falls on what the first leaves: 50% of 1188.
    EXPECT_EQ(t[4].TrataDesconto, 11);
    EXPECT_EQ(t[4].Descricao, QStringLiteral("Diversos"));
    EXPECT_EQ(t[4].Valor, money("594"));

    // Without the split, one line without a suffix. The rounding rules are
    // read once for a record's life: a record opened after the change sees it.
    exec(config, QStringLiteral("DELETE FROM TipoArredTrataDesc"));
    EXPECT_FALSE(record->LoadDescontosResumo(QStringLiteral("VE")));
    EXPECT_EQ(resumo()[0].Descricao, QStringLiteral("CGA (Regular)"));
    record = std::make_unique<employeetest::Record>(std::make_shared<WorkTables>());
    record->SetConnections(company, config);
    load(QStringLiteral("E1"));
    EXPECT_FALSE(record->LoadDescontosResumo(QStringLiteral("VE")));
    EXPECT_EQ(resumo()[0].Descricao, QStringLiteral("CGA"));
    EXPECT_EQ(resumo()[0].Valor, money("120"));
}

TEST_P(EmployeeDeductionsTest, AutonomousWithholdingLines)
{
    // Those of one origin that join share a line; the others have one each.
    remuneracaoCodigo("A1", "11", 1, 1);
    remuneracaoCodigo("A2", "11", 1, 1);
    remuneracaoCodigo("B1", "12", 1, 0);
    remuneracaoCodigo("B2", "12", 1, 0);
    desconto({"IRS", "00"});
    for (const char* r : {"A1", "A2", "B1", "B2"})
        liga({r, "IRS", "10"});
    employee(QStringLiteral("E1"));
    for (const char* r : {"A1", "A2", "B1", "B2"})
        remuneration(QStringLiteral("E1"), r, "100");
    load(QStringLiteral("E1"));
    const auto& t = resumo();
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0].TrataAutonomo, 1);
    EXPECT_EQ(t[0].ListaRemuneracoes, QStringLiteral("A1;A2;"));
    EXPECT_EQ(t[0].Incidencia, money("200"));
    EXPECT_EQ(t[0].TrataRemOrigem, 11);
    EXPECT_EQ(t[1].ListaRemuneracoes, QStringLiteral("B1;"));
    EXPECT_EQ(t[2].ListaRemuneracoes, QStringLiteral("B2;"));
    EXPECT_EQ(t[2].Incidencia, money("100"));
}

TEST_P(EmployeeDeductionsTest, LoadSequenceTablesYear)
{
    employee(QStringLiteral("E1"));
    load(QStringLiteral("E1"));
    EXPECT_EQ(record->AnoTabelaIRS(), QStringLiteral("2024"));
    exec(company, QStringLiteral("INSERT INTO IRSAnoMes (Ano, Mes, AnoIRS) VALUES ('2024', '3', '2021'), "
                                 "('2024', '4', '2023')"));
    load(QStringLiteral("E1"));
    EXPECT_EQ(record->AnoTabelaIRS(), QStringLiteral("2023"));
    record->SetEmpregado(QStringLiteral("E1"), QStringLiteral("VE"), QStringLiteral("2020"));
    EXPECT_EQ(record->AnoTabelaIRS(), QStringLiteral("2020"));
}

TEST_P(EmployeeDeductionsTest, AFailedStepIsListedAndTheLoadGoesOn)
{
    desconto({"SS", "01"});
    liga({"R00", "SS", "11"});
    employee(QStringLiteral("E1"));
    remuneration(QStringLiteral("E1"), "R00", "1000");
    // An unknown employee is no failure.
    record->SetEmpregado(QStringLiteral("ZZ"), QStringLiteral("VE"), QString());
    EXPECT_TRUE(record->PassosFalhados().isEmpty());

    exec(config, QStringLiteral("DROP TABLE RemunDescontos"));
    record->SetEmpregado(QStringLiteral("E1"), QStringLiteral("VE"), QString());
    EXPECT_TRUE(record->houveFalha());
    QStringList passos;
    for (const PassoFalhado& p : record->PassosFalhados()) {
        passos << p.Passo;
        EXPECT_FALSE(p.Erro.isEmpty());
    }
    EXPECT_TRUE(passos.contains(QStringLiteral("LoadTrataDescontosResumo"))) << passos.join(u',').toStdString();
    // What came before and after the failure is there.
    EXPECT_EQ(record->GetTotalRemuneracoes(), money("1000"));
    EXPECT_EQ(record->GetNumDiasTrabalhoMensal(), money("22"));
}

TEST_P(EmployeeDeductionsTest, AnAmountOutOfRangeFailsItsStepOnly)
{
    employee(QStringLiteral("E1"));
    // 22 days of it do not fit an amount.
    remuneration(QStringLiteral("E1"), "R00", "50000000000000", 1, 1);
    record->SetEmpregado(QStringLiteral("E1"), QStringLiteral("VE"), QString());
    ASSERT_FALSE(record->PassosFalhados().isEmpty());
    EXPECT_EQ(record->PassosFalhados().first().Passo, QStringLiteral("LoadRemuneracoesFixas"));
    EXPECT_EQ(record->GetNumDiasTrabalhoMensal(), money("22"));
    EXPECT_FALSE(record->LoadDescontosDiscriminados(QStringLiteral("VE")));
    QStringList passos;
    for (const PassoFalhado& p : record->PassosFalhados())
        passos << p.Passo;
    EXPECT_TRUE(passos.contains(QStringLiteral("LoadDescontosDiscriminados"))) << passos.join(u',').toStdString();
}

TEST_P(EmployeeDeductionsTest, MonthlySurcharge)
{
    SessionValues& s = gSession();
    s.STIRSMEs_AplicaVE = 1;
    s.STIRSMes_Desconto = QStringLiteral("SOB");
    s.SalMinimoSTIRS = money("760");
    s.STIRSMes_IncIRS = 0;
    s.NumDecTotRecibo = 2;
    s.TipoArredTotRecibo = 1;
    desconto({"SOB", "31"});
    desconto({"SS", "01"});
    liga({"R00", "SS", "11"});
    const struct {
        const char* salario;
        const char* incidencia;
        const char* taxa;
        const char* valor;
    } cases[] = {{"1500", "575", "3.6", "20.70"}, {"800", "0", "3.6", "0"}};
    int n = 0;
    for (const auto& c : cases) {
        const QString code = QStringLiteral("E%1").arg(++n);
        employee(code, "22", "40", "8", QStringLiteral("STIRSMes_AplicaVE, STIRSMes_TxCadastroVE"), {1, 3.6});
        remuneration(code, "R00", c.salario);
        load(code);
        const auto& fixos = record->Tabelas().gmvDescontosFixos;
        ASSERT_EQ(fixos.size(), 1) << c.salario;
        EXPECT_EQ(fixos[0].TrataDesconto, 31);
        EXPECT_EQ(fixos[0].Incidencia, money(c.incidencia)) << c.salario;
        EXPECT_EQ(fixos[0].Taxa, money(c.taxa)) << c.salario;
        EXPECT_EQ(fixos[0].Valor, money(c.valor)) << c.salario;
    }
}

TEST_P(EmployeeDeductionsTest, GarnishmentCaps)
{
    if (count(QStringLiteral("SELECT COUNT(*) FROM Configura")) == 0)
        exec(company, QStringLiteral("INSERT INTO Configura (Ano, Mes) VALUES ('2024', '04')"));
    exec(company, QStringLiteral("UPDATE Configura SET Penhora_IliqLimInf = 600, Penhora_IliqLimSup = 1800, "
                                 "Penhora_PerImpenhoravel = 50"));
    desconto({"PEN", "15", "SL", "V", "V", "0", "2", 0, 1});
    liga({"R00", "PEN", "0", "5000"});
    remuneracaoCodigo("NEG", "01");
    desconto({"PNG", "10", "SL", "V", "V", "0", "2", 0, 1});
    liga({"NEG", "PNG", "0", "-10"});
    const struct {
        const char* bruto;
        const char* limite;
    } cases[] = {{"500", "0"}, {"1000", "400"}, {"1500", "750"}, {"2500", "1250"}};
    int n = 0;
    for (const auto& c : cases) {
        const QString code = QStringLiteral("E%1").arg(++n);
        employee(code);
        remuneration(code, "R00", c.bruto);
        load(code);
        ASSERT_GE(resumo().size(), 1);
        EXPECT_EQ(resumo()[0].TrataDesconto, 15);
        EXPECT_EQ(resumo()[0].Valor, money(c.limite)) << c.bruto;
    }
    employee(QStringLiteral("N1"));
    remuneration(QStringLiteral("N1"), "R00", "2500");
    remuneration(QStringLiteral("N1"), "NEG", "1");
    load(QStringLiteral("N1"));
    ASSERT_EQ(resumo().size(), 2);
    EXPECT_EQ(resumo()[0].TrataDesconto, 10);
    EXPECT_EQ(resumo()[0].Valor, Currency());
}

TEST_P(EmployeeDeductionsTest, RemunerationLinesWithTheirDeductions)
{
    remuneracaoCodigo("X1", "01");
    desconto({"D1", "07"});
    desconto({"D2", "08", "SL", "P", "V", "0", "2", 1, 0, "D3"});
    desconto({"D3", "11"});
    for (const char* r : {"X1", "R00"}) {
        liga({r, "D1", "1"});
        liga({r, "D2", "2", "0", "0", "0", "0", "0", "10"});
    }
    employee(QStringLiteral("E1"));
    remuneration(QStringLiteral("E1"), "X1", "200");
    remuneration(QStringLiteral("E1"), "R00", "1000");
    load(QStringLiteral("E1"));
    EXPECT_FALSE(record->LoadDescontosDiscriminados(QString()));
    const auto linhas = record->clsRemuneracoes();
    ASSERT_TRUE(linhas);
    ASSERT_EQ(linhas->Count(), 2);
    EXPECT_EQ(linhas->Item(1)->Remuneracao(), QStringLiteral("R00"));
    EXPECT_EQ(linhas->Item(1)->DescricaoTrataRemune(), QStringLiteral("Vencimento Base"));
    EXPECT_EQ(linhas->Item(1)->Valor(), money("1000"));
    EXPECT_EQ(linhas->Item(2)->Remuneracao(), QStringLiteral("X1"));
    const struct {
        const char* codigo;
        qint32 trata;
        const char* incidencia;
        const char* valor;
    } r00[] = {{"D1", 7, "1000", "10"}, {"D2", 8, "1000", "20"}, {"D3", 11, "980", "98"}};
    const auto descontos = linhas->Item(1)->Descontos();
    ASSERT_EQ(descontos->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto d = descontos->Item(i + 1);
        EXPECT_EQ(d->Codigo(), QLatin1String(r00[i].codigo));
        EXPECT_EQ(d->TrataDesconto(), r00[i].trata);
        EXPECT_EQ(d->IncidenciaEmpregado(), money(r00[i].incidencia)) << r00[i].codigo;
        EXPECT_EQ(d->ValorEmpregado(), money(r00[i].valor)) << r00[i].codigo;
    }
    EXPECT_EQ(descontos->Item(3)->DescricaoTrataDesconto(), QStringLiteral("Diversos"));
    EXPECT_EQ(linhas->Item(2)->Descontos()->Count(), 3);
    EXPECT_EQ(linhas->Item(2)->Descontos()->Item(1)->ValorEmpregado(), money("2"));
}

TEST_P(EmployeeDeductionsTest, AFixedRetentionIsCarriedByTheFirstLine)
{
    remuneracaoCodigo("X1", "01");
    desconto({"ADS", "04"});
    liga({"R00", "ADS", "1.5"});
    liga({"X1", "ADS", "1.5"});
    employee(QStringLiteral("E1"));
    remuneration(QStringLiteral("E1"), "R00", "1000");
    remuneration(QStringLiteral("E1"), "X1", "500");
    retencao("E1", "04", "04", 0, "0", "40");
    load(QStringLiteral("E1"));
    record->LoadDescontosDiscriminados(QStringLiteral("VE"));
    const auto linhas = record->clsRemuneracoes();
    ASSERT_EQ(linhas->Count(), 2);
    const auto primeira = linhas->Item(1)->Descontos()->Item(1);
    EXPECT_EQ(primeira->ValorEmpregado(), money("40"));
    EXPECT_EQ(primeira->IncidenciaEmpregado(), money("1000"));
    EXPECT_EQ(primeira->RetencaoEmpregado(), 1);
    EXPECT_EQ(primeira->RetValorEmpregado(), money("40"));
    EXPECT_EQ(primeira->RetTipoEmpregado(), QStringLiteral("0"));
    const auto segunda = linhas->Item(2)->Descontos()->Item(1);
    EXPECT_EQ(segunda->ValorEmpregado(), Currency());
    EXPECT_EQ(segunda->TaxaEmpregado(), Currency());
    EXPECT_EQ(segunda->IncidenciaEmpregado(), Currency());
    EXPECT_EQ(segunda->RetencaoEmpregado(), 1);
}

TEST_P(EmployeeDeductionsTest, DeductionValuesOfTheEmployeeFile)
{
    desconto({"PC", "04", "SL", "P"});
    desconto({"VA", "04", "SL", "V"});
    desconto({"OT", "07", "SL", "V"});
    const struct {
        const char* name;
        const char* salario;
        const char* incidencia;
        const char* taxa;
        const char* valor;
    } cases[] = {
        {"a percentage and two amounts, one of them nothing", "1000", "1000", "3.5", "35"},
        {"no base: the amounts still count", "0", "0", "0", "15"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString code = QStringLiteral("E%1").arg(++n);
        employee(code);
        if (money(c.salario) != Currency())
            remuneration(code, "R00", c.salario);
        deduction(code, QStringLiteral("PC"), "2", "0", "0");
        deduction(code, QStringLiteral("VA"), "0", "0", "0");
        deduction(code, QStringLiteral("VA"), "0", "15", "0");
        deduction(code, QStringLiteral("OT"), "0", "99", "0");
        load(code);
        Currency incidencia, taxa, valor;
        EXPECT_EQ(record->GetValoresTrataDescontoCadastro(4, 1, incidencia, taxa, valor), Currency());
        EXPECT_EQ(incidencia, money(c.incidencia)) << c.name;
        EXPECT_EQ(taxa, money(c.taxa)) << c.name;
        EXPECT_EQ(valor, money(c.valor)) << c.name;
    }
}

QUORVATH_INSTANTIATE_ENGINES(EmployeeDeductionsTest);

}  // namespace
