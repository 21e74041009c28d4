#include "common/numbers/currency.h"
#include "session/company/audit.h"
#include "session/session_fixture.h"
#include "session/shared/working_days.h"

#include <gtest/gtest.h>

using sessiontest::exec;

namespace {

class WorkingDaysTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(company, QStringLiteral("INSERT INTO EstabDir (Codigo, Distrito, Concelho) VALUES ('01', '11', '06')"));
        exec(company, QStringLiteral("INSERT INTO EstabDir (Codigo, Distrito, Concelho) VALUES ('02', '13', '')"));
        // Rests on Saturday and Sunday; lives in Porto but works in Lisbon.
        addEmployee(QStringLiteral("1"), QStringLiteral("01"), QStringLiteral("13"), QStringLiteral("12"),
                    {0, 0, 0, 0, 0, 1, 1});
    }

    void addEmployee(const QString& code, const QString& estab, const QString& distrito, const QString& concelho,
                     QList<QVariant> flags)
    {
        QVariantList values{code, estab, distrito, concelho};
        values << flags;
        exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, Estabelec, Distrito, Concelho, DescSegunda, "
                                     "DescTerca, DescQuarta, DescQuinta, DescSexta, DescSabado, DescDomingo) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             values);
    }

    void holiday(const QVariant& dia, const QVariant& mes, const QVariant& ano, const QVariant& distrito,
                 const QVariant& concelho)
    {
        exec(config, QStringLiteral("INSERT INTO Calendario (Dia, Mes, Ano, Distrito, Concelho) VALUES (?, ?, ?, ?, ?)"),
             {dia, mes, ano, distrito, concelho});
    }

    qint16 count(const QString& ini, const QString& fim, const QString& estab = QString())
    {
        return CountDiasUteisMes(estab.isEmpty() ? QStringLiteral("1") : QString(), ini, fim, estab);
    }
};

const QVariant kNull;
QVariant t(const char* s) { return QString::fromLatin1(s); }

// Each row alone on a Tuesday, 2024-05-14, for the employee at 01 (11/06).
TEST_P(WorkingDaysTest, ARowMatchesOnlyByItsExactTexts)
{
    struct Case {
        QVariant dia, mes, ano, distrito, concelho;
        bool holiday;
        const char* why;
    };
    const Case cases[] = {
        {t("14"), t("05"), t("0"), t(""), t(""), true, "every year, every place"},
        {t("14"), t("05"), t("2024"), t(""), t(""), true, "this year"},
        {t("14"), t("05"), t("2023"), t(""), t(""), false, "another year"},
        {t("14"), t("5"), t("0"), t(""), t(""), false, "one-digit month"},
        {t("14"), t("05"), t(""), t(""), t(""), false, "empty year"},
        {t("14"), t("05"), kNull, t(""), t(""), false, "Null year"},
        {t("14"), t("05"), t("0"), kNull, t(""), false, "Null district"},
        {t("14"), t("05"), t("0"), t(""), kNull, false, "Null municipality"},
        {t("14"), t("05"), t("0"), t("11"), t(""), true, "the district"},
        {t("14"), t("05"), t("0"), t("13"), t(""), false, "another district"},
        {t("14"), t("05"), t("0"), t(""), t("06"), true, "the municipality code in any district"},
        {t("14"), t("05"), t("0"), t("11"), t("06"), true, "the place"},
        {t("14"), t("05"), t("0"), t("11"), t("07"), false, "another municipality"},
    };
    for (const Case& c : cases) {
        exec(config, QStringLiteral("DELETE FROM Calendario"));
        holiday(c.dia, c.mes, c.ano, c.distrito, c.concelho);
        EXPECT_EQ(count(QStringLiteral("2024-05-14"), QStringLiteral("2024-05-14")), c.holiday ? 0 : 1) << c.why;
    }
    exec(config, QStringLiteral("DELETE FROM Calendario"));
    holiday(t("1"), t("05"), t("0"), t(""), t(""));
    EXPECT_EQ(count(QStringLiteral("2024-05-01"), QStringLiteral("2024-05-01")), 1) << "day \"1\" never matches";
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(WorkingDaysTest, CountsBothEndsAndNeedsAPlace)
{
    holiday(t("01"), t("05"), t("0"), t(""), t(""));  // a Wednesday
    holiday(t("04"), t("05"), t("0"), t(""), t(""));  // a Saturday: one day off, not two
    EXPECT_EQ(count(QStringLiteral("2024-05-01"), QStringLiteral("2024-05-31")), 22);
    EXPECT_EQ(count(QStringLiteral("2024-05-02"), QStringLiteral("2024-05-02")), 1);
    EXPECT_EQ(count(QStringLiteral("2024-05-10"), QStringLiteral("2024-05-09")), 0);
    EXPECT_EQ(count(QStringLiteral("2024-05-02 08:30:00"), QStringLiteral("2024-05-03")), 2);
    EXPECT_EQ(count(QStringLiteral("02-05-2024"), QStringLiteral("2024-05-03")), 0);
    // The establishment rests on Saturday and Sunday whatever employee is named.
    addEmployee(QStringLiteral("2"), QStringLiteral("01"), QString(), QString(), {1, 1, 1, 1, 1, 1, 1});
    EXPECT_EQ(CountDiasUteisMes(QStringLiteral("2"), QStringLiteral("2024-05-01"), QStringLiteral("2024-05-31"),
                                QStringLiteral("01")),
              22);
    EXPECT_EQ(CountDiasUteisMes(QStringLiteral("2"), QStringLiteral("2024-05-01"), QStringLiteral("2024-05-31"),
                                QString()),
              0);
    // Without a municipality, or an establishment, there is nothing to count.
    EXPECT_EQ(count(QStringLiteral("2024-05-01"), QStringLiteral("2024-05-31"), QStringLiteral("02")), 0);
    EXPECT_EQ(count(QStringLiteral("2024-05-01"), QStringLiteral("2024-05-31"), QStringLiteral("09")), 0);
    // An employee without flags rests on no day.
    addEmployee(QStringLiteral("3"), QStringLiteral("01"), QString(), QString(), {kNull, 2, -1, 0, 0, 0, 0});
    EXPECT_EQ(CountDiasUteisMes(QStringLiteral("3"), QStringLiteral("2024-05-01"), QStringLiteral("2024-05-31"),
                                QString()),
              29);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(WorkingDaysTest, EndDateWalksWorkingDays)
{
    holiday(t("29"), t("03"), t("2024"), t(""), t(""));
    holiday(t("01"), t("01"), t("0"), t(""), t(""));
    holiday(t("13"), t("06"), t("0"), t("11"), t("06"));
    holiday(t("07"), t("06"), t(""), t(""), t(""));  // empty year: only the end-date walk counts it
    struct Case {
        const char* start;
        const char* days;
        const char* end;
    };
    const Case cases[] = {
        {"2024-06-01", "3", "2024-06-05"},  {"2024-03-27", "3", "2024-04-01"}, {"2024-12-30", "3", "2025-01-02"},
        {"2024-06-02", "1", "2024-06-02"},  {"2024-06-01", "2.5", "2024-06-04"}, {"2024-06-05", "3", "2024-06-10"},
        {"2024-06-12", "2", "2024-06-14"},  {"2024-06-03", "0", "2024-06-03"}, {"03/06/2024", "0", "03/06/2024"},
        {"03/06/2024", "2", ""},            {"2024-06-03", "-1", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalcDataFinalDiasUteis(QStringLiteral("1"), QLatin1String(c.start), Currency::parse(QString::fromLatin1(c.days))),
                  QLatin1String(c.end))
            << c.start << " + " << c.days;
    EXPECT_EQ(count(QStringLiteral("2024-06-07"), QStringLiteral("2024-06-07")), 1);
    EXPECT_EQ(CalcDataFinalDiasUteis(QString(), QStringLiteral("2024-06-03"), Currency(2)), QString());
    addEmployee(QStringLiteral("7"), QStringLiteral("01"), QString(), QString(), {1, 1, 1, 1, 1, 1, 1});
    EXPECT_EQ(CalcDataFinalDiasUteis(QStringLiteral("7"), QStringLiteral("2024-06-03"), Currency(2)), QString());
    addEmployee(QStringLiteral("8"), QStringLiteral("02"), QString(), QString(), {0, 0, 0, 0, 0, 1, 1});
    EXPECT_EQ(CalcDataFinalDiasUteis(QStringLiteral("8"), QStringLiteral("2024-06-03"), Currency(2)), QString());
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(WorkingDaysTest, SingleDayTestsOfCompanyAndEmployee)
{
    exec(company, QStringLiteral("INSERT INTO Configura (Ano, DescSabado, DescDomingo, DescSegunda, DescTerca) "
                                 "VALUES ('2024', 1, 1, 2, -1)"));
    holiday(t("14"), t("05"), t("0"), t(""), t(""));       // everywhere
    holiday(t("15"), t("05"), t("0"), t("13"), t("12"));   // Porto only
    holiday(t("16"), t("05"), t("2024"), kNull, t(""));   // Null district: nowhere
    struct Case {
        const char* date;
        bool company;
        bool employee;
        qint16 weekday;
    };
    const Case cases[] = {
        {"2024-05-11", true, true, 7},    {"2024-05-12", true, true, 1},   {"2024-05-13", false, false, 2},
        {"2024-05-14", true, true, 3},    {"2024-05-15", false, true, 4},  {"2024-05-16", false, false, 5},
        {"2024-05-17 10:00", false, false, 6}, {"17-05-2024", false, false, 0},
    };
    for (const Case& c : cases) {
        const QString date = QLatin1String(c.date);
        EXPECT_EQ(IsDiaDescansoEmpresa(date, false), c.company) << c.date;
        qint16 weekday = -5;
        EXPECT_EQ(IsDiaDescansoEmpregado(QStringLiteral("1"), date, weekday), c.employee) << c.date;
        EXPECT_EQ(weekday, c.weekday) << c.date;
    }
    // Holidays only: the company's Saturday is worked.
    EXPECT_FALSE(IsDiaDescansoEmpresa(QStringLiteral("2024-05-11"), true));
    EXPECT_TRUE(IsDiaDescansoEmpresa(QStringLiteral("2024-05-14"), true));
    // No employee row: no rest day, only the holidays of every place.
    qint16 weekday = 0;
    EXPECT_FALSE(IsDiaDescansoEmpregado(QStringLiteral("99"), QStringLiteral("2024-05-11"), weekday));
    EXPECT_EQ(weekday, 7);
    EXPECT_TRUE(IsDiaDescansoEmpregado(QStringLiteral("99"), QStringLiteral("2024-05-14"), weekday));
    EXPECT_FALSE(IsDiaDescansoEmpregado(QStringLiteral("99"), QStringLiteral("2024-05-15"), weekday));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(WorkingDaysTest, CheckFeriadoUsesThePlaceOfTheEstablishment)
{
    RegisterSessionProcedures();
    holiday(t("13"), t("06"), t("0"), t("11"), t("06"));  // Lisbon, where employee 1 works
    holiday(t("24"), t("06"), t("0"), t("13"), t("12"));  // Porto, where employee 1 lives
    struct Case {
        const char* employee;
        const char* date;
        bool holiday;
    };
    const Case cases[] = {
        {"1", "2024-06-13", true}, {"1", "2024-06-24", false}, {"1", "2024-06-14", false},
        {"99", "2024-06-13", false}, {"1", "13-06-2024", false},
    };
    for (const Case& c : cases) {
        for (bool onlyTable : {false, true}) {
            db::DbError e;
            EXPECT_EQ(CheckFeriadoEmpregado(company, QLatin1String(c.employee), QLatin1String(c.date), onlyTable, &e),
                      c.holiday)
                << c.employee << " " << c.date;
            EXPECT_FALSE(e.isError());
        }
    }
    db::DbError e;
    EXPECT_FALSE(CheckFeriadoEmpregado(company, QStringLiteral("123456"), QStringLiteral("2024-06-13"), false, &e));
    EXPECT_TRUE(e.isError());
}

TEST_P(WorkingDaysTest, AnUnreadableCalendarIsReportedAndCountsNothing)
{
    exec(company, QStringLiteral("INSERT INTO Configura (Ano, DescSabado) VALUES ('2024', 1)"));
    exec(config, QStringLiteral("DROP TABLE Calendario"));
    EXPECT_EQ(count(QStringLiteral("2024-05-01"), QStringLiteral("2024-05-31")), 0);
    EXPECT_EQ(CalcDataFinalDiasUteis(QStringLiteral("1"), QStringLiteral("2024-05-02"), Currency(3)), QString());
    EXPECT_FALSE(IsDiaDescansoEmpresa(QStringLiteral("2024-05-14"), false));
    qint16 weekday = 0;
    EXPECT_FALSE(IsDiaDescansoEmpregado(QStringLiteral("1"), QStringLiteral("2024-05-14"), weekday));
    EXPECT_EQ(prompt.messages().size(), 4);
    // A rest day needs no calendar.
    EXPECT_TRUE(IsDiaDescansoEmpresa(QStringLiteral("2024-05-11"), false));
    db::DbError e;
    EXPECT_FALSE(CheckFeriadoEmpregado(company, QStringLiteral("1"), QStringLiteral("2024-05-14"), false, &e));
    EXPECT_TRUE(e.isError());
}

TEST_P(WorkingDaysTest, AFailedConnectionIsShownAndCountsNothing)
{
    holiday(t("14"), t("05"), t("0"), t(""), t(""));
    gSession().BaseDadosEmpresa = QStringLiteral("Tovrana9999");
    prompt.answer({1, 1, 1});
    EXPECT_EQ(count(QStringLiteral("2024-05-01"), QStringLiteral("2024-05-31")), 0);
    EXPECT_EQ(CalcDataFinalDiasUteis(QStringLiteral("1"), QStringLiteral("2024-05-02"), Currency(3)), QString());
    EXPECT_FALSE(IsDiaDescansoEmpresa(QStringLiteral("2024-05-14"), false));
    // The connection dialog, then the error, for each call.
    ASSERT_EQ(prompt.shown.size(), 6);
    EXPECT_EQ(prompt.shown[1].text,
              QString::number(gSession().LastErrNumber) + QLatin1Char('\n') + gSession().LastErrDescription);
}

QUORVATH_INSTANTIATE_ENGINES(WorkingDaysTest);

}  // namespace
