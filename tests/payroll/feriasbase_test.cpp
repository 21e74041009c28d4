#include "common/ediv.h"
#include "payroll/support/feriasbase.h"
#include "time_counts_fixture.h"

using timecounts::cur;
using timecounts::insert;

namespace {

class FeriasBaseTest : public timecounts::TimeCountsTest {
protected:
    // Bands 1: 18-40 → 22, 2: 41-54 → 24, 3: 50-70 → 26 (overlaps 2), 4 and 5 Null.
    QVariantMap settings(const QVariant& tipo, double iguais, double suplemento)
    {
        return {{QStringLiteral("TipoFerias"), tipo},
                {QStringLiteral("NumDiasFeriasIguais"), iguais},
                {QStringLiteral("NumDiasFeriasIguaisSuplemento"), suplemento},
                {QStringLiteral("LimInfIdades1"), 18}, {QStringLiteral("LimSupIdades1"), 40}, {QStringLiteral("NumDiasFeriasLim1"), 22},
                {QStringLiteral("LimInfIdades2"), 41}, {QStringLiteral("LimSupIdades2"), 54}, {QStringLiteral("NumDiasFeriasLim2"), 24},
                {QStringLiteral("LimInfIdades3"), 50}, {QStringLiteral("LimSupIdades3"), 70}, {QStringLiteral("NumDiasFeriasLim3"), 26}};
    }

    Currency base(const QString& ano, const QString& nasce, const QString& irtc = QString(), qint16 controladas = 0,
                  QString* empresa = nullptr, Currency* suplemento = nullptr)
    {
        QString e;
        Currency s = cur(99);
        bool ok = false;
        const Currency r = CalcNumDiasFeriasBase(company, ano, nasce, empresa ? *empresa : e, suplemento ? *suplemento : s, irtc,
                                                 controladas, &ok);
        EXPECT_TRUE(ok);
        return r;
    }
};

TEST_P(FeriasBaseTest, BaseDaysByAgeBandOrForEverybody)
{
    QVariantMap row = settings(1, 25, 3);
    row.insert(QStringLiteral("Ano"), QStringLiteral("2024"));
    insert(company, QStringLiteral("Configura"), row);
    QVariantMap irt = settings(0, 30, 2);
    irt.insert(QStringLiteral("Codigo"), QStringLiteral("IRT1"));
    irt.insert(QStringLiteral("FeriasControladasIRT"), 1);
    insert(config, QStringLiteral("IRT"), irt);
    struct Case {
        const char* ano;
        const char* nasce;
        const char* irtc;
        qint16 controladas;
        double dias;
        const char* why;
    };
    const Case cases[] = {
        {"2024", "1984-01-01", "", 0, 22, "40: upper limit of band 1"},
        {"2024", "1983-12-31", "", 0, 24, "41: lower limit of band 2"},
        {"2024", "1970-01-01", "", 0, 24, "54 in January: overlapping bands give the lowest"},
        {"2024", "1970-12-31", "", 0, 24, "54 in December too: the year of birth counts"},
        {"2024", "1960-06-01", "", 0, 26, "64: band 3"},
        {"2024", "2010-01-01", "", 0, 0, "14: no band"},
        {"2024", "", "", 0, 0, "no birth date: age 1"},
        {"2024", "1984-01-01", "IRT1", 1, 30, "the agreement controls the holidays"},
        {"2024", "1984-01-01", "IRT1", 2, 22, "only 1 switches to the agreement"},
        {"2024", "1984-01-01", "IRT9", 1, 0, "an agreement without a row"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(base(QLatin1String(c.ano), QLatin1String(c.nasce), QLatin1String(c.irtc), c.controladas), cur(c.dias)) << c.why;

    Currency suplemento;
    base(QStringLiteral("2024"), QString(), QString(), 0, nullptr, &suplemento);
    EXPECT_EQ(suplemento, cur(3));
    base(QStringLiteral("2024"), QString(), QStringLiteral("IRT1"), 1, nullptr, &suplemento);
    EXPECT_EQ(suplemento, cur(2));

    sessiontest::exec(company, QStringLiteral("UPDATE Configura SET TipoFerias = 0"));
    EXPECT_EQ(base(QStringLiteral("2024"), QStringLiteral("2010-01-01")), cur(25)) << "the same days for everybody";
    sessiontest::exec(company, QStringLiteral("UPDATE Configura SET TipoFerias = NULL"));
    EXPECT_EQ(base(QStringLiteral("2024"), QStringLiteral("1984-01-01")), cur(22)) << "a Null kind uses the bands";
}

TEST_P(FeriasBaseTest, PreviousYearDatabaseOnlyWhenTheUserMayOpenIt)
{
    insert(company, QStringLiteral("Configura"),
           {{QStringLiteral("Ano"), QStringLiteral("2024")},
            {QStringLiteral("AnoAnt1"), QStringLiteral("0009")}, {QStringLiteral("AnoAnt1Di"), QStringLiteral("2010-01-01")},
            {QStringLiteral("AnoAnt1Df"), QStringLiteral("2015-12-31")},
            {QStringLiteral("AnoAnt2"), QStringLiteral("0002")}, {QStringLiteral("AnoAnt2Di"), QStringLiteral("2020-01-01")},
            {QStringLiteral("AnoAnt2Df"), QStringLiteral("2022-12-31")}});
    insert(config, QStringLiteral("Empresas"), {{QStringLiteral("Codigo"), QStringLiteral("0002")}});
    insert(config, QStringLiteral("Empresas"), {{QStringLiteral("Codigo"), QStringLiteral("0009")}});
    insert(config, QStringLiteral("UserDatabases"),
           {{QStringLiteral("LoginName"), QStringLiteral("ana")}, {QStringLiteral("Db_Name"), QStringLiteral("Tovrana0002")}});
    struct Case {
        const char* ano;
        const char* entrada;
        const char* empresa;
    };
    const Case cases[] = {
        {"2021", "", "0002"}, {"2023", "", "0002"}, {"2024", "", "0001"}, {"2020", "", "0001"},
        {"2024", "0002", "0002"}, {"2013", "", "0001"},  // 0009 is registered but not the user's
    };
    for (const Case& c : cases) {
        QString empresa = QLatin1String(c.entrada);
        base(QLatin1String(c.ano), QString(), QString(), 0, &empresa);
        EXPECT_EQ(empresa, QLatin1String(c.empresa)) << c.ano << " " << c.entrada;
    }

    sessiontest::exec(company, QStringLiteral("DELETE FROM Configura"));
    QString empresa = QStringLiteral("0009");
    EXPECT_EQ(base(QStringLiteral("2024"), QString(), QString(), 0, &empresa), Currency());
    EXPECT_EQ(empresa, QStringLiteral("0001")) << "no settings row: the current company";
}

TEST_P(FeriasBaseTest, AFailingReadIsReported)
{
    QString empresa;
    Currency suplemento;
    bool ok = true;
    db::DbError e;
    sessiontest::exec(company, QStringLiteral("DROP TABLE Configura"));
    CalcNumDiasFeriasBase(company, QStringLiteral("2024"), QString(), empresa, suplemento, QString(), 0, &ok, &e);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(e.isError());
    EXPECT_EQ(empresa, QStringLiteral("0001"));
}

TEST_P(FeriasBaseTest, DaysByAgeTodayFromTheCompanySettings)
{
    QVariantMap row = settings(1, 25, 3);
    row.insert(QStringLiteral("Ano"), QStringLiteral("2024"));
    insert(company, QStringLiteral("Configura"), row);
    employee(QStringLiteral("E1"), {{QStringLiteral("DataNasce"), QStringLiteral("1984-06-15")}});
    struct Case {
        const char* hoje;
        const char* nasce;
        const char* emp;
        qint16 dias;
    };
    const Case cases[] = {
        {"2024-06-14", "1984-06-15", "", 22},  // 39 whole years
        {"2024-06-15", "1984-06-15", "", 22},  // 40
        {"2025-06-15", "1984-06-15", "", 24},  // 41
        {"2025-06-15", "", "E1", 24},
        {"2025-06-15", "", "", 0},
        {"2025-06-15", "", "E9", 0},
    };
    for (const Case& c : cases) {
        gEDiv().SetHoje(QDate::fromString(QLatin1String(c.hoje), Qt::ISODate));
        EXPECT_EQ(GetNumDiasFeriasIdade(QLatin1String(c.nasce), QLatin1String(c.emp)), c.dias) << c.hoje << " " << c.emp;
    }
    gEDiv().SetHoje(QDate());
    sessiontest::exec(company, QStringLiteral("UPDATE Configura SET TipoFerias = NULL"));
    EXPECT_EQ(GetNumDiasFeriasIdade(QString(), QString()), 25) << "a Null kind reads as 0 here";
}

TEST_P(FeriasBaseTest, SeniorityBonusPerTenYearsOfPublicService)
{
    const double anos[] = {9, 10, 19, 20, 29.5};
    const double bonus[] = {0, 1, 1, 2, 2};  // 29.5 years split to 29
    for (int i = 0; i < 5; ++i) {
        const QString emp = QStringLiteral("E%1").arg(i);
        employee(emp);
        insert(company, QStringLiteral("HistContagensTempo"),
               {{QStringLiteral("Empregado"), emp}, {QStringLiteral("Data"), QStringLiteral("2024-12-31")},
                {QStringLiteral("Tipo"), 1}, {QStringLiteral("Refere"), 0}, {QStringLiteral("Anos"), anos[i]}});
        bool ok = false;
        EXPECT_EQ(CalcBonificacaoAntiguidade(company, emp, QStringLiteral("1990-01-01"), QStringLiteral("2024"), &ok), cur(bonus[i]))
            << anos[i];
        EXPECT_TRUE(ok);
    }
    EXPECT_EQ(CalcBonificacaoAntiguidade(company, QStringLiteral("E4"), QString(), QStringLiteral("2024")), Currency())
        << "no entry date";
}

TEST_P(FeriasBaseTest, SupplementLessThePreviousYearsAbsences)
{
    const auto falta = [&](const QString& emp, qint32 mov, const char* unidade, double dias, double horas, qint16 forma = 0,
                           qint32 indice = 1, const char* ano = "2023") {
        insert(company, QStringLiteral("MovRec"),
               {{QStringLiteral("Empregado"), emp}, {QStringLiteral("Ano"), QLatin1String(ano)}, {QStringLiteral("Mes"), 3},
                {QStringLiteral("NumeroMov"), mov}, {QStringLiteral("IndiceMov"), indice},
                {QStringLiteral("Unidade"), QLatin1String(unidade)}, {QStringLiteral("Faltas_NumDias"), dias},
                {QStringLiteral("Faltas_NumHoras"), horas}, {QStringLiteral("Faltas_FeriasPeriodoSuplementar"), 1},
                {QStringLiteral("Faltas_FeriasPeriodoSuplementarFormaDesconta"), forma}});
    };
    const double dias[] = {0, 1, 1.5, 2, 2.5, 3, 3.5};
    const double esperado[] = {3, 3, 2, 2, 1, 1, 0};
    for (int i = 0; i < 7; ++i) {
        const QString emp = QStringLiteral("D%1").arg(i);
        if (dias[i] > 0)
            falta(emp, 100 + i, "D", dias[i], 0);
        EXPECT_EQ(CalcSuplementoFerias(company, emp, QStringLiteral("2024"), cur(8), cur(3)), cur(esperado[i])) << dias[i];
    }
    falta(QStringLiteral("H1"), 1, "H", 0, 16);
    EXPECT_EQ(CalcSuplementoFerias(company, QStringLiteral("H1"), QStringLiteral("2024"), cur(8), cur(3)), cur(1));
    EXPECT_EQ(CalcSuplementoFerias(company, QStringLiteral("H1"), QStringLiteral("2024"), Currency(), cur(3)), cur(3))
        << "no daily hours: hours ignored";
    falta(QStringLiteral("F1"), 2, "D", 5, 0);
    falta(QStringLiteral("F1"), 3, "D", 1, 0, 2);
    EXPECT_EQ(CalcSuplementoFerias(company, QStringLiteral("F1"), QStringLiteral("2024"), cur(8), cur(3)), cur(3))
        << "form 2 gives the whole supplement";
    EXPECT_EQ(CalcSuplementoFerias(company, QStringLiteral("X"), QStringLiteral("2024"), cur(8), cur(2.75)), cur(2));
    falta(QStringLiteral("L1"), 4, "D", 2, 0);
    falta(QStringLiteral("L1"), 4, "D", 2, 0, 0, 2);
    falta(QStringLiteral("L1"), 5, "D", 4, 0, 0, 1, "2024");
    EXPECT_EQ(CalcSuplementoFerias(company, QStringLiteral("L1"), QStringLiteral("2024"), cur(8), cur(3)), cur(2))
        << "only line 1 of the previous year";
    EXPECT_EQ(CalcSuplementoFerias(company, QStringLiteral("H1"), QStringLiteral("2024"), cur(2), cur(3)), cur(-5));
}

TEST_P(FeriasBaseTest, AbsenceDeductionsOfTheYearAndCode)
{
    const auto linha = [&](qint32 mov, qint32 indice, const char* anoRefere, const char* codigo, double desconto) {
        insert(company, QStringLiteral("MovRec"),
               {{QStringLiteral("Empregado"), QStringLiteral("E1")}, {QStringLiteral("Ano"), QStringLiteral("2024")},
                {QStringLiteral("Mes"), 3}, {QStringLiteral("NumeroMov"), mov}, {QStringLiteral("IndiceMov"), indice},
                {QStringLiteral("AnoRefere"), QLatin1String(anoRefere)},
                {QStringLiteral("Faltas_PeriodosFeriasAnoDesconta"), QLatin1String(codigo)},
                {QStringLiteral("Faltas_PeriodosFeriasDesconto"), desconto}});
    };
    linha(1, 1, "2024", "A", 2);
    linha(1, 2, "2024", "A", 2);  // the same values: counted once
    linha(2, 1, "2024", "A", 1.5);
    linha(3, 1, "2024", "P", 3);
    linha(4, 1, "2023", "A", 7);
    linha(5, 1, "2024", "A", 0);
    EXPECT_EQ(CalcDeducaoFeriasFaltas(company, QStringLiteral("E1"), QStringLiteral("2024"), QStringLiteral("A")), cur(3.5));
    EXPECT_EQ(CalcDeducaoFeriasFaltas(company, QStringLiteral("E1"), QStringLiteral("2024"), QStringLiteral("P")), cur(3));
    EXPECT_EQ(CalcDeducaoFeriasFaltas(company, QStringLiteral("E2"), QStringLiteral("2024"), QStringLiteral("A")), Currency());
}

QUORVATH_INSTANTIATE_ENGINES(FeriasBaseTest);

}  // namespace
