#include "payroll/support/contagemtempo.h"
#include "time_counts_fixture.h"

#include <functional>

using timecounts::cur;
using timecounts::insert;

namespace {

class ContagemTempoTest : public timecounts::TimeCountsTest {
protected:
    void count(const QString& emp, qint32 tipo, const QVariant& data, double anos, double meses, double dias)
    {
        insert(company, QStringLiteral("HistContagensTempo"),
               {{QStringLiteral("Empregado"), emp}, {QStringLiteral("Data"), data}, {QStringLiteral("Tipo"), tipo},
                {QStringLiteral("Refere"), 1}, {QStringLiteral("Anos"), anos}, {QStringLiteral("Meses"), meses},
                {QStringLiteral("Dias"), dias}});
    }
    void interruption(const QString& ini, const QString& fim, const QString& coluna = QStringLiteral("ContaPrivada"))
    {
        insert(config, QStringLiteral("InterrupcaoContagens"),
               {{QStringLiteral("Carreira"), QStringLiteral("C1")}, {QStringLiteral("DataInicial"), ini},
                {QStringLiteral("DataFinal"), fim}, {coluna, 1}});
    }
};

TEST_P(ContagemTempoTest, CountsOfTheHistoryAbsencesAndInterruptions)
{
    insert(config, QStringLiteral("Faltas"), {{QStringLiteral("Codigo"), QStringLiteral("F1")}});
    const QString ref = QStringLiteral("2024-06-30");
    struct Case {
        const char* why;
        std::function<void(const QString& emp)> setup;
        const char* inicio;
        bool desconta;
        bool semInicial;
        double anos, meses, dias, total;
    };
    const Case cases[] = {
        {"one day, both ends counted", {}, "2024-06-30", false, false, 0, 0, 1, 1},
        {"initial count of two years on the reference date",
         [&](const QString& e) { count(e, 1, ref, 2, 0, 0); }, "2020-01-01", false, false, 2, 0, 0, 730},
        {"twelve months stay months", [&](const QString& e) { count(e, 1, ref, 0, 12, 0); }, "2020-01-01", false, false,
         0, 12, 0, 360},
        {"thirteen months carry a year", [&](const QString& e) { count(e, 1, ref, 0, 13, 0); }, "2020-01-01", false,
         false, 1, 1, 0, 395},
        {"364 net days", [&](const QString& e) { count(e, 1, ref, 0, 0, 364); }, "2020-01-01", false, false, 0, 12, 4, 364},
        {"365 net days", [&](const QString& e) { count(e, 1, ref, 0, 0, 365); }, "2020-01-01", false, false, 1, 0, 0, 365},
        {"the later of two initial counts",
         [&](const QString& e) {
             count(e, 1, QStringLiteral("2024-06-29"), 5, 0, 0);
             count(e, 1, QStringLiteral("2024-06-20"), 9, 0, 0);
         },
         "2020-01-01", false, false, 5, 0, 1, 1826},
        {"an initial count before the start is not used",
         [&](const QString& e) { count(e, 1, QStringLiteral("2019-12-31"), 5, 0, 0); }, "2024-06-01", false, false, 0, 1,
         0, 30},
        {"additional counts from the start",
         [&](const QString& e) {
             count(e, 2, QStringLiteral("2024-06-10"), 1, 2, 3);
             count(e, 2, QStringLiteral("2024-05-31"), 7, 0, 0);
         },
         "2024-06-01", false, false, 1, 3, 3, 458},
        {"SemContagemInicial ignores the initial count but adds the others",
         [&](const QString& e) {
             count(e, 1, ref, 9, 0, 0);
             count(e, 2, QStringLiteral("2024-06-10"), 0, 0, 5);
         },
         "2024-06-01", false, true, 0, 1, 5, 35},
        {"absences above the gross",
         [&](const QString& e) { absence(e, QStringLiteral("2024-06-15"), QStringLiteral("D"), 40); }, "2024-06-01", true,
         false, 0, 0, 0, -10},
        {"absences are ignored unless asked",
         [&](const QString& e) { absence(e, QStringLiteral("2024-06-15"), QStringLiteral("D"), 40); }, "2024-06-01", false,
         false, 0, 1, 0, 30},
        {"16 hours at 8 a day take two days",
         [&](const QString& e) { absence(e, QStringLiteral("2024-06-15"), QStringLiteral("H"), 16); }, "2024-06-01", true,
         false, 0, 0, 28, 28},
        {"20 hours at 8 a day take two days",
         [&](const QString& e) { absence(e, QStringLiteral("2024-06-15"), QStringLiteral("H"), 20); }, "2024-06-01", true,
         false, 0, 0, 28, 28},
        {"a day and hours are each taken once",
         [&](const QString& e) {
             absence(e, QStringLiteral("2024-06-15"), QStringLiteral("D"), 1);
             absence(e, QStringLiteral("2024-06-16"), QStringLiteral("H"), 8);
         },
         "2024-06-01", true, false, 0, 0, 28, 28},
        {"an interruption over the whole period", [&](const QString&) {}, "2022-01-01", false, false, 0, 0, 0, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString emp = QStringLiteral("E%1").arg(++n);
        employee(emp, {{QStringLiteral("NumHorasDia"), 8}});
        if (c.setup)
            c.setup(emp);
    }
    // The interruption belongs to the last employee's career only.
    sessiontest::exec(company, QStringLiteral("UPDATE Empregados SET Carreira = 'C1' WHERE Codigo = ?"), {QStringLiteral("E%1").arg(n)});
    interruption(QStringLiteral("2021-01-01"), QStringLiteral("2024-12-31"));
    n = 0;
    for (const Case& c : cases) {
        const QString emp = QStringLiteral("E%1").arg(++n);
        Currency anos = cur(9), meses = cur(9), dias = cur(9), total = cur(-99);
        db::DbError e;
        ASSERT_TRUE(CalcContagemTempo(company, emp, QLatin1String(c.inicio), ref, 1, anos, meses, dias, c.desconta,
                                      c.semInicial, total, &e))
            << c.why << ": " << e.text().toStdString();
        EXPECT_EQ(anos, cur(c.anos)) << c.why;
        EXPECT_EQ(meses, cur(c.meses)) << c.why;
        EXPECT_EQ(dias, cur(c.dias)) << c.why;
        EXPECT_EQ(total, cur(c.total)) << c.why;
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(ContagemTempoTest, InterruptionsOfTheCareerAreTakenOffAndCut)
{
    employee(QStringLiteral("E1"), {{QStringLiteral("Carreira"), QStringLiteral("C1")}});
    employee(QStringLiteral("E2"));
    interruption(QStringLiteral("2024-06-10"), QStringLiteral("2024-06-19"));
    interruption(QStringLiteral("2024-06-15"), QStringLiteral("2024-06-24"));
    interruption(QStringLiteral("2024-01-01"), QStringLiteral("2024-01-31"), QStringLiteral("ContaCGA"));
    struct Case {
        const char* emp;
        const char* inicio;
        const char* ref;
        double total;
        const char* why;
    };
    const Case cases[] = {
        {"E1", "2024-06-01", "2024-06-30", 10, "two overlapping interruptions each taken off"},
        {"E1", "2024-06-12", "2024-06-16", 0, "more interruption than days: cut at the gross"},
        {"E1", "2024-06-18", "2024-06-30", 4, "one that ends inside, one that starts before"},
        {"E2", "2024-06-01", "2024-06-30", 30, "an employee without a career"},
    };
    for (const Case& c : cases) {
        Currency anos, meses, dias, total;
        ASSERT_TRUE(CalcContagemTempo(company, QLatin1String(c.emp), QLatin1String(c.inicio), QLatin1String(c.ref), 1, anos,
                                      meses, dias, false, false, total));
        EXPECT_EQ(total, cur(c.total)) << c.why;
    }
}

TEST_P(ContagemTempoTest, KindZeroUsesTheCgaFlagsUnlessTheSettingSaysCareer)
{
    insert(config, QStringLiteral("Faltas"), {{QStringLiteral("Codigo"), QStringLiteral("F1")}, {QStringLiteral("CGADescontaPub"), 1}});
    employee(QStringLiteral("E1"));
    insert(company, QStringLiteral("HistContagensTempo"),
           {{QStringLiteral("Empregado"), QStringLiteral("E1")}, {QStringLiteral("Data"), QStringLiteral("2024-06-30")},
            {QStringLiteral("Tipo"), 1}, {QStringLiteral("Refere"), 0}, {QStringLiteral("Anos"), 1}});
    // Five career days, two CGA days.
    absence(QStringLiteral("E1"), QStringLiteral("2024-06-30"), QStringLiteral("D"), 5,
            {{QStringLiteral("Faltas_CGAContaAntiguidade"), 1}, {QStringLiteral("Faltas_CGAUnidade"), QStringLiteral("D")},
             {QStringLiteral("Faltas_CGADesconto"), 2}});
    const auto total = [&] {
        Currency a, m, d, t;
        EXPECT_TRUE(CalcContagemTempo(company, QStringLiteral("E1"), QStringLiteral("2024-01-01"), QStringLiteral("2024-06-30"),
                                      0, a, m, d, true, false, t));
        return t;
    };
    EXPECT_EQ(total(), cur(363)) << "no settings row counts as 0: CGA flags";
    insert(company, QStringLiteral("Configura"), {{QStringLiteral("Ano"), QStringLiteral("2024")}});
    EXPECT_EQ(total(), cur(363)) << "a Null setting counts as 0";
    sessiontest::exec(company, QStringLiteral("UPDATE Configura SET FaltasCarreiraFuncPub = 1"));
    EXPECT_EQ(total(), cur(360)) << "career flags";
}

TEST_P(ContagemTempoTest, AFailingReadReachesTheCallerAndLeavesTheTotal)
{
    employee(QStringLiteral("E1"));
    Currency a = cur(1), m = cur(1), d = cur(1), t = cur(-5);
    // No start date: zeros, the total untouched, success.
    EXPECT_TRUE(CalcContagemTempo(company, QStringLiteral("E1"), QString(), QStringLiteral("2024-06-30"), 1, a, m, d, false,
                                  false, t));
    EXPECT_EQ(std::make_tuple(a, m, d, t), std::make_tuple(Currency(), Currency(), Currency(), cur(-5)));

    sessiontest::exec(company, QStringLiteral("DROP TABLE HistContagensTempo"));
    a = m = d = cur(1);
    db::DbError e;
    EXPECT_FALSE(CalcContagemTempo(company, QStringLiteral("E1"), QStringLiteral("2024-01-01"), QStringLiteral("2024-06-30"), 1,
                                   a, m, d, false, false, t, &e));
    EXPECT_TRUE(e.isError());
    EXPECT_EQ(std::make_tuple(a, m, d, t), std::make_tuple(Currency(), Currency(), Currency(), cur(-5)));

}

QUORVATH_INSTANTIATE_ENGINES(ContagemTempoTest);

}  // namespace
