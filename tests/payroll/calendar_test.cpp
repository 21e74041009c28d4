#include "demo/demo_company.h"
#include "demo/demo_holidays.h"
#include "payroll/support/periods.h"
#include "session/session_fixture.h"
#include "session/shared/text_helpers.h"
#include "session/shared/working_days.h"

#include <QDateTime>
#include <gtest/gtest.h>

using sessiontest::exec;

namespace {

// The demo generator's holidays for 2016-2026, an employee resting on
// Saturday and Sunday at the Lisbon establishment and one at Porto.
class DemoCalendarTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QString error;
        ASSERT_TRUE(demo::writeHolidays(config, 2016, 2026, QDateTime(QDate(2026, 12, 31), QTime(18, 0)),
                                        QStringLiteral("admin"), &error))
            << error.toStdString();
        exec(company, QStringLiteral("INSERT INTO EstabDir (Codigo, Distrito, Concelho) VALUES "
                                     "('0001', '11', '06'), ('0002', '13', '12'), ('0003', '03', '03')"));
        exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, Estabelec, NumHorasDia, DescSabado, DescDomingo) "
                                     "VALUES ('L', '0001', 8, 1, 1), ('P', '0002', 7.5, 1, 1)"));
    }

    int year(const char* employee, int y)
    {
        int total = 0;
        for (int m = 1; m <= 12; ++m) {
            const QDate first(y, m, 1);
            total += CountDiasUteisMes(QLatin1String(employee), first.toString(Qt::ISODate),
                                       first.addMonths(1).addDays(-1).toString(Qt::ISODate), QString());
        }
        return total;
    }
};

TEST_P(DemoCalendarTest, MovingHolidaysAreEnteredOncePerYear)
{
    struct Case {
        const char* year;
        const char* goodFriday;
        const char* easter;
        const char* corpusChristi;
    };
    const Case cases[] = {
        {"2019", "19-04", "21-04", "20-06"},
        {"2024", "29-03", "31-03", "30-05"},
        {"2025", "18-04", "20-04", "19-06"},
        {"2026", "03-04", "05-04", "04-06"},
    };
    for (const Case& c : cases) {
        db::Recordset rs = config.query(QStringLiteral("SELECT Dia, Mes FROM Calendario WHERE Ano = ? ORDER BY Mes, Dia"),
                                        {QLatin1String(c.year)});
        QStringList days;
        for (; rs.ok() && !rs.eof(); rs.moveNext())
            days << rs.field(0).toString() + u'-' + rs.field(1).toString();
        QStringList expected{QLatin1String(c.goodFriday), QLatin1String(c.easter), QLatin1String(c.corpusChristi)};
        std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
            return a.mid(3) + a.left(2) < b.mid(3) + b.left(2);
        });
        EXPECT_EQ(days, expected) << c.year;
    }
    const QVariant before = config.scalar(QStringLiteral("SELECT COUNT(*) FROM Calendario"));
    EXPECT_EQ(before.toInt(), 10 + 3 + 3 * 11);
    QString error;
    ASSERT_TRUE(demo::writeHolidays(config, 2025, 2027, QDateTime(QDate(2027, 1, 1), QTime(9, 0)),
                                    QStringLiteral("admin"), &error));
    EXPECT_EQ(config.scalar(QStringLiteral("SELECT COUNT(*) FROM Calendario")).toInt(), before.toInt() + 3);
}

TEST_P(DemoCalendarTest, WorkingDaysOfMonthsAndYears)
{
    struct Month {
        const char* from;
        const char* to;
        int days;
    };
    const Month months[] = {
        {"2024-06-01", "2024-06-30", 18}, {"2024-03-01", "2024-03-31", 20}, {"2025-03-01", "2025-03-31", 21},
        {"2025-04-01", "2025-04-30", 20}, {"2025-06-01", "2025-06-30", 18},
    };
    for (const Month& m : months)
        EXPECT_EQ(CountDiasUteisMes(QStringLiteral("L"), QLatin1String(m.from), QLatin1String(m.to), QString()), m.days)
            << m.from;
    struct Year {
        const char* employee;
        int year;
        int days;
    };
    const Year years[] = {
        {"L", 2016, 250}, {"L", 2020, 253}, {"L", 2024, 252}, {"L", 2025, 250}, {"L", 2026, 252},
        {"P", 2024, 252}, {"P", 2026, 251},
    };
    for (const Year& y : years)
        EXPECT_EQ(year(y.employee, y.year), y.days) << y.employee << " " << y.year;
    // The establishment count agrees with its employee's.
    EXPECT_EQ(GetNumDiasUteis(QString(), QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31"), QStringLiteral("0001")),
              252);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(DemoCalendarTest, EndDatesAcrossHolidaysAndYears)
{
    struct Case {
        const char* start;
        int days;
        const char* end;
    };
    const Case cases[] = {
        {"2024-06-01", 3, "2024-06-05"},
        {"2024-03-27", 3, "2024-04-01"},
        {"2024-12-30", 3, "2025-01-02"},
        {"2024-06-02", 1, "2024-06-02"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalcDataFinalDiasUteis(QStringLiteral("L"), QLatin1String(c.start), Currency(c.days)),
                  QLatin1String(c.end))
            << c.start;
}

TEST_P(DemoCalendarTest, WorkingHoursLeaveOutHolidays)
{
    exec(company, QStringLiteral("INSERT INTO MovRec (Empregado, Ano, Mes, Proveniencia, DataIni, DataFim) "
                                 "VALUES ('L', '2024', 3, 5, '2024-03-25', '2024-04-05')"));
    exec(company, QStringLiteral("INSERT INTO MovRec (Empregado, Ano, Mes, Proveniencia, DataIni, DataFim) "
                                 "VALUES ('L', '2024', 3, 7, '2024-03-04', '2024-03-08')"));
    EXPECT_EQ(CalcHorasTrabalhoMes(QStringLiteral("2024"), 3, QStringLiteral("L")), Currency(128));
    EXPECT_EQ(CalcHorasTrabalhoMes(QStringLiteral("2024"), 3, QStringLiteral("P")), Currency(150));
    EXPECT_EQ(CalcHorasTrabalhoMes(QStringLiteral("2024"), 3, QStringLiteral("X")), Currency());

    bool found = true;
    EXPECT_EQ(CalcDiasUteisFeriasPeriodo(company, QStringLiteral("L"), QStringLiteral("2024-04-01"),
                                         QStringLiteral("2024-04-30"), found),
              5);
    EXPECT_TRUE(found);
    EXPECT_EQ(CalcDiasUteisFeriasPeriodo(company, QStringLiteral("P"), QStringLiteral("2024-04-01"),
                                         QStringLiteral("2024-04-30"), found),
              0);
    EXPECT_FALSE(found);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(DemoCalendarTest, TheDemoCompanyRestsAtWeekendsAndKeepsItsHolidays)
{
    demo::Options o;
    o.employees = 12;
    o.years = 2;
    o.lastYear = 2025;
    o.companyCode = QStringLiteral("0002");
    o.adminPassword = QStringLiteral("Demo#2025");
    QString error;
    ASSERT_EQ(demo::generate(server().spec(), server().login(), server().password(), o, &error), demo::Outcome::Created)
        << error.toStdString();
    gSession().BaseDadosEmpresa = demo::companyDatabase(o.companyCode);
    db::Connection demoCompany;
    ASSERT_TRUE(server().open(demoCompany, gSession().BaseDadosEmpresa));
    db::Recordset rs = demoCompany.query(QStringLiteral("SELECT Codigo, Estabelec FROM Empregados ORDER BY NumRegisto"));
    QMap<QString, QString> byEstablishment;
    for (; rs.ok() && !rs.eof(); rs.moveNext())
        if (!byEstablishment.contains(rs.field(1).toString()))
            byEstablishment.insert(rs.field(1).toString(), rs.field(0).toString());
    ASSERT_TRUE(byEstablishment.contains(QStringLiteral("0001")));
    EXPECT_EQ(GetNumDiasUteis(byEstablishment.value(QStringLiteral("0001")), QStringLiteral("2024-01-01"),
                              QStringLiteral("2024-12-31"), QString()),
              252);
    EXPECT_TRUE(IsDiaDescansoEmpresa(QStringLiteral("2024-06-08"), false));
    EXPECT_TRUE(IsDiaDescansoEmpresa(QStringLiteral("2024-03-29"), false));
    EXPECT_FALSE(IsDiaDescansoEmpresa(QStringLiteral("2024-06-13"), false));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

QUORVATH_INSTANTIATE_ENGINES(DemoCalendarTest);

}  // namespace
