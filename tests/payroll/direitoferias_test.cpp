#include "payroll/support/direitoferias.h"
#include "payroll/support/feriasbase.h"
#include "time_counts_fixture.h"

using timecounts::cur;
using timecounts::insert;

namespace {

using Linha = LinhaDireitoFerias;

Linha linha(const char* texto, double dias, qint32 tipo = 0)
{
    Linha l;
    l.Descricao = QString::fromUtf8(texto);
    l.NumDias = cur(dias);
    l.TipoLinha = tipo;
    return l;
}

class DireitoFeriasTest : public timecounts::TimeCountsTest {
protected:
    void SetUp() override
    {
        TimeCountsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SessionValues& s = gSession();
        s.NumDecQuant = 2;
        s.SepDecimal = QStringLiteral(",");
        s.SepMilhares = QStringLiteral(".");
        insert(company, QStringLiteral("Configura"),
               {{QStringLiteral("Ano"), QStringLiteral("2024")}, {QStringLiteral("TipoFerias"), 0},
                {QStringLiteral("NumDiasFeriasIguais"), 22}, {QStringLiteral("NumDiasFeriasIguaisSuplemento"), 0}});
    }

    void worker(const QString& emp, const char* admissao = "2010-01-01")
    {
        employee(emp, {{QStringLiteral("AdmiEmpresa"), QLatin1String(admissao)}, {QStringLiteral("NumHorasDia"), 8}});
    }

    void ferias(const QString& emp, qint32 mov, const char* ini, const char* fim, double dias, double acum = 0)
    {
        insert(company, QStringLiteral("MovRec"),
               {{QStringLiteral("Empregado"), emp}, {QStringLiteral("Ano"), QString::fromLatin1(ini).left(4)},
                {QStringLiteral("Mes"), QString::fromLatin1(ini).mid(5, 2).toInt()}, {QStringLiteral("NumeroMov"), mov},
                {QStringLiteral("Proveniencia"), 5}, {QStringLiteral("DataIni"), QLatin1String(ini)},
                {QStringLiteral("DataFim"), QLatin1String(fim)}, {QStringLiteral("Ferias_NumDias"), dias},
                {QStringLiteral("Ferias_DiasAcum"), acum}});
    }

    void deducao(const QString& emp, qint32 mov, const char* anoRefere, const char* codigo, double dias)
    {
        insert(company, QStringLiteral("MovRec"),
               {{QStringLiteral("Empregado"), emp}, {QStringLiteral("Ano"), QLatin1String(anoRefere)}, {QStringLiteral("Mes"), 5},
                {QStringLiteral("NumeroMov"), mov}, {QStringLiteral("AnoRefere"), QLatin1String(anoRefere)},
                {QStringLiteral("Faltas_PeriodosFeriasAnoDesconta"), QLatin1String(codigo)},
                {QStringLiteral("Faltas_PeriodosFeriasDesconto"), dias}});
    }

    // January to March, 3 bonus days, no useful period.
    void periodoBonus()
    {
        insert(company, QStringLiteral("ConfiguraPeriodosFerias"),
               {{QStringLiteral("MesIni"), 1}, {QStringLiteral("DiaIni"), 1}, {QStringLiteral("MesFim"), 3},
                {QStringLiteral("DiaFim"), 31}, {QStringLiteral("PeriodoDefinido"), 0}, {QStringLiteral("NumDiasBonus"), 3},
                {QStringLiteral("AfectaSubsFerias"), 1}, {QStringLiteral("NumDiasSubsFerias"), 2}});
    }

    struct Saida {
        Currency total;
        QList<Linha> linhas;
        QList<Linha> periodos;
    };
    Saida direito(const QString& emp, bool anterior = false, bool so = false)
    {
        Saida s;
        db::DbError e;
        const bool ok = anterior ? CalcDireitoFeriasAnterior(company, emp, QStringLiteral("2024"), s.total, s.linhas, s.periodos, so, &e)
                                 : CalcDireitoFerias(company, emp, QStringLiteral("2024"), s.total, s.linhas, s.periodos, so, &e);
        EXPECT_TRUE(ok) << e.text().toStdString();
        return s;
    }
};

TEST_P(DireitoFeriasTest, LinesOfTheEntitlement)
{
    worker(QStringLiteral("A1"), "2024-03-01");
    ferias(QStringLiteral("A1"), 7, "2024-08-01", "2024-08-05", 5, 4);
    worker(QStringLiteral("A2"), "2024-03-01");
    worker(QStringLiteral("D1"));
    deducao(QStringLiteral("D1"), 1, "2024", "A", 2);
    worker(QStringLiteral("D2"));
    deducao(QStringLiteral("D2"), 2, "2023", "P", 3);
    worker(QStringLiteral("D3"));
    deducao(QStringLiteral("D3"), 3, "2024", "A", 2);
    deducao(QStringLiteral("D3"), 4, "2023", "P", 1.5);
    worker(QStringLiteral("C1"));
    ferias(QStringLiteral("C1"), 9, "2024-07-01", "2024-07-05", 5, 5);
    ferias(QStringLiteral("C1"), 8, "2024-08-01", "2024-08-05", 5, 3);
    worker(QStringLiteral("N1"));

    struct Case {
        const char* emp;
        QList<Linha> linhas;
        double total;
        const char* why;
    };
    const Case cases[] = {
        {"A1", {linha("Período Normal de Férias", 4)}, 4, "admitted in the year: the days carried over"},
        {"A2", {linha("Período Normal de Férias", 0)}, 0, "admitted in the year, no holiday movement"},
        {"D1", {linha("Período Normal de Férias (Dedução de 2,00 dias Ano Actual)", 20)}, 20, "this year's deduction"},
        {"D2", {linha("Período Normal de Férias (Dedução de 3,00 dias Ano Anterior)", 19)}, 19, "last year's deduction"},
        {"D3", {linha("Período Normal de Férias (Dedução de 3,50 dias Ano Actual / Anterior)", 18.5)}, 18.5, "both"},
        {"C1", {linha("Período Normal de Férias", 25)}, 25, "carried over from the first holiday movement"},
        {"N1", {linha("Período Normal de Férias", 22)}, 22, "no supplement line for a supplement of 0"},
    };
    for (const Case& c : cases) {
        const Saida s = direito(QLatin1String(c.emp));
        EXPECT_EQ(s.linhas, c.linhas) << c.why;
        EXPECT_EQ(s.total, cur(c.total)) << c.why;
        ASSERT_EQ(s.periodos.size(), 1) << c.why;
        EXPECT_EQ(s.periodos.first().TipoLinha, QString::fromLatin1(c.emp).startsWith(u'A') ? 1 : 0) << c.why;
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(DireitoFeriasTest, SupplementAndSeniorityLines)
{
    sessiontest::exec(company, QStringLiteral("UPDATE Configura SET NumDiasFeriasIguaisSuplemento = 3"));
    gSession().gblnFuncPublica = true;
    employee(QStringLiteral("P1"), {{QStringLiteral("AdmiEmpresa"), QStringLiteral("2000-01-01")},
                                   {QStringLiteral("DataIngressoFuncPub"), QStringLiteral("1990-01-01")}});
    insert(company, QStringLiteral("HistContagensTempo"),
           {{QStringLiteral("Empregado"), QStringLiteral("P1")}, {QStringLiteral("Data"), QStringLiteral("2024-12-31")},
            {QStringLiteral("Tipo"), 1}, {QStringLiteral("Refere"), 0}, {QStringLiteral("Anos"), 21}});
    const Saida s = direito(QStringLiteral("P1"));
    const QList<Linha> esperadas{linha("Período Normal de Férias", 22),
                                 linha("Período Normal de Férias (Bonificação por Antiguidade)", 2),
                                 linha("Período Normal de Férias (Suplemento)", 3)};
    EXPECT_EQ(s.linhas, esperadas);
    EXPECT_EQ(s.total, cur(27));
}

TEST_P(DireitoFeriasTest, BonusForHolidaysTakenInsideBonusPeriods)
{
    periodoBonus();
    // Two days more than the 22 of 2023, all inside the period.
    worker(QStringLiteral("B1"));
    ferias(QStringLiteral("B1"), 1, "2023-02-01", "2023-02-20", 20);
    ferias(QStringLiteral("B1"), 2, "2023-03-01", "2023-03-04", 4);
    // The same, after a 2022 that earned its own previous-year bonus.
    worker(QStringLiteral("B2"));
    ferias(QStringLiteral("B2"), 3, "2023-02-01", "2023-02-24", 24);
    ferias(QStringLiteral("B2"), 4, "2022-02-01", "2022-02-22", 22);
    // Not all of 2023 taken.
    worker(QStringLiteral("B3"));
    ferias(QStringLiteral("B3"), 5, "2023-02-01", "2023-02-10", 10);
    // Taken outside the period.
    worker(QStringLiteral("B4"));
    ferias(QStringLiteral("B4"), 6, "2023-05-01", "2023-05-24", 24);

    Linha bonus = linha("Bónus por Férias em Período de Bonificação no Ano Anterior", 1, 1);
    bonus.BonusAnoAnterior = true;
    bonus.PeriodoIni = QStringLiteral("2023-01-01");
    bonus.PeriodoFim = QStringLiteral("2023-03-31");
    bonus.PeriodoUtilIni = bonus.PeriodoUtilFim = QStringLiteral("2024");
    Linha bonusInteiro = bonus;
    bonusInteiro.NumDias = cur(3);
    const Linha normal = linha("Período Normal de Férias", 22);
    struct Case {
        const char* emp;
        QList<Linha> linhas;
        const char* why;
    };
    const Case cases[] = {
        {"B1", {normal, bonus}, "the period's bonus less the two days over"},
        {"B2", {normal, bonusInteiro}, "no reduction after a previous-year bonus"},
        {"B3", {normal}, "holidays left: no bonus"},
        {"B4", {normal}, "outside the period: no bonus"},
    };
    for (const Case& c : cases) {
        const Saida s = direito(QLatin1String(c.emp), true);
        EXPECT_EQ(s.linhas, c.linhas) << c.why;
        Currency soma;
        for (const Linha& l : c.linhas)
            soma += l.NumDias;
        EXPECT_EQ(s.total, soma) << c.why;
        // CalcDireitoFerias itself grants no bonus.
        EXPECT_EQ(direito(QLatin1String(c.emp)).linhas, QList<Linha>{normal}) << c.why;
    }
    // This year's holidays, one day over, inside this year's period.
    worker(QStringLiteral("B5"));
    ferias(QStringLiteral("B5"), 20, "2023-02-01", "2023-02-24", 24);
    ferias(QStringLiteral("B5"), 21, "2024-01-08", "2024-01-31", 24);
    Linha bonusAct = linha("Bónus por Férias Tiradas em Período de Bonificação no Ano Actual", 2, 1);
    bonusAct.PeriodoIni = QStringLiteral("2024-01-01");
    bonusAct.PeriodoFim = QStringLiteral("2024-03-31");
    const Saida s = direito(QStringLiteral("B5"), true);
    EXPECT_EQ(s.linhas, (QList<Linha>{normal, bonus, bonusAct})) << "the first period's bonus less this year's excess";
    EXPECT_EQ(s.total, cur(25));

    // Only the lines up to the previous-year bonus.
    ferias(QStringLiteral("B1"), 10, "2024-02-01", "2024-02-02", 2, 6);
    EXPECT_EQ(direito(QStringLiteral("B1"), true, true).total, cur(23));
    EXPECT_EQ(direito(QStringLiteral("B1"), true, false).total, cur(29));
}

TEST_P(DireitoFeriasTest, AnUnopenablePreviousYearIsShownAndChangesNothing)
{
    sessiontest::exec(company, QStringLiteral("UPDATE Configura SET AnoAnt1 = '0002', AnoAnt1Di = '2020-01-01', AnoAnt1Df = '2023-12-31'"));
    insert(config, QStringLiteral("Empresas"), {{QStringLiteral("Codigo"), QStringLiteral("0002")}});
    insert(config, QStringLiteral("UserDatabases"),
           {{QStringLiteral("LoginName"), QStringLiteral("ana")}, {QStringLiteral("Db_Name"), QStringLiteral("Tovrana0002")}});
    prompt.answer({1});
    worker(QStringLiteral("E1"));
    Currency total = cur(77);
    QList<Linha> linhas{linha("x", 1)};
    QList<Linha> periodos{linha("y", 2)};
    db::DbError e;
    EXPECT_FALSE(CalcDireitoFerias(company, QStringLiteral("E1"), QStringLiteral("2024"), total, linhas, periodos, false, &e));
    EXPECT_TRUE(e.isError());
    EXPECT_EQ(total, cur(77));
    EXPECT_EQ(linhas, QList<Linha>{linha("x", 1)});
    EXPECT_EQ(periodos, QList<Linha>{linha("y", 2)});
    EXPECT_FALSE(prompt.messages().isEmpty());
}

TEST_P(DireitoFeriasTest, AFailingReadReachesTheCaller)
{
    worker(QStringLiteral("E1"));
    sessiontest::exec(company, QStringLiteral("DROP TABLE ConfiguraPeriodosFerias"));
    Currency total = cur(77);
    QList<Linha> linhas;
    QList<Linha> periodos;
    db::DbError e;
    EXPECT_FALSE(CalcDireitoFerias(company, QStringLiteral("E1"), QStringLiteral("2024"), total, linhas, periodos, false, &e));
    EXPECT_TRUE(e.isError());
    EXPECT_EQ(total, cur(77));
}

// A run over every employee reads each statement once for all of them; each
// employee's entitlement must come out as when read alone, codes matching as
// they do in the per-employee statements (case, trailing blanks).
TEST_P(DireitoFeriasTest, ARunOverEveryEmployeeGivesEachOneHisOwnEntitlement)
{
    sessiontest::exec(company, QStringLiteral("UPDATE Configura SET NumDiasFeriasIguaisSuplemento = 3"));
    periodoBonus();
    const auto suplementar = [&](const QString& emp, qint32 mov, const char* unidade, double dias, double horas) {
        insert(company, QStringLiteral("MovRec"),
               {{QStringLiteral("Empregado"), emp}, {QStringLiteral("Ano"), QStringLiteral("2023")}, {QStringLiteral("Mes"), 4},
                {QStringLiteral("NumeroMov"), mov}, {QStringLiteral("IndiceMov"), 1},
                {QStringLiteral("Faltas_FeriasPeriodoSuplementar"), 1}, {QStringLiteral("Unidade"), QLatin1String(unidade)},
                {QStringLiteral("Faltas_NumDias"), dias}, {QStringLiteral("Faltas_NumHoras"), horas}});
    };
    worker(QStringLiteral("A1"), "2024-03-01");
    ferias(QStringLiteral("a1 "), 7, "2024-08-01", "2024-08-05", 5, 4);
    worker(QStringLiteral("D1"));
    deducao(QStringLiteral("D1"), 1, "2024", "A", 2);
    deducao(QStringLiteral("d1"), 2, "2023", "P", 1.5);
    suplementar(QStringLiteral("D1 "), 3, "D", 2, 0);
    worker(QStringLiteral("S1"));
    suplementar(QStringLiteral("S1"), 4, "H", 0, 17);
    suplementar(QStringLiteral("s1"), 4, "H", 0, 17);
    worker(QStringLiteral("B1"));
    ferias(QStringLiteral("B1"), 5, "2023-02-01", "2023-02-10", 10);
    ferias(QStringLiteral("B1"), 6, "2023-03-01", "2023-03-12", 12);
    ferias(QStringLiteral("B1"), 8, "2024-01-10", "2024-01-12", 3, 2);
    worker(QStringLiteral("N1"));

    const QStringList codes{QStringLiteral("A1"), QStringLiteral("D1"), QStringLiteral("S1"), QStringLiteral("B1"),
                            QStringLiteral("N1"), QStringLiteral("X9")};
    for (bool anterior : {false, true}) {
        QList<Saida> sos;
        for (const QString& c : codes)
            sos << direito(c, anterior);
        QList<Saida> emLote;
        {
            const LeiturasFeriasEmLote lote;
            for (const QString& c : codes)
                emLote << direito(c, anterior);
        }
        for (qsizetype i = 0; i < codes.size(); ++i) {
            SCOPED_TRACE(codes[i].toStdString() + (anterior ? " previous-year twin" : ""));
            EXPECT_EQ(emLote[i].total, sos[i].total);
            EXPECT_EQ(emLote[i].linhas, sos[i].linhas);
            EXPECT_EQ(emLote[i].periodos, sos[i].periodos);
        }
    }
    // The rows were really there: deductions, supplement steps and hours.
    EXPECT_EQ(direito(QStringLiteral("D1")).linhas.first().NumDias, cur(18.5));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

QUORVATH_INSTANTIATE_ENGINES(DireitoFeriasTest);

}  // namespace
