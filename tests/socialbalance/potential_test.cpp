#include "socialbalance/cbs_fixture.h"

#include "demo/demo_holidays.h"
#include "payroll/support/direitoferias.h"
#include "platform/db/dialect.h"
#include "session/shared/text_helpers.h"
#include "session/shared/working_days.h"

#include <QDateTime>
#include <algorithm>

using namespace cbstest;

namespace {

// Employees of the Lisbon establishment, resting on Saturday and Sunday, with
// payroll movements in 2024 and a holiday entitlement of 22 days.
class PotentialTest : public CbsTest {
protected:
    void SetUp() override
    {
        CbsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The page's own pass rounds weekly hours to the decimals the main window read.
        gSession().NumDecLidos = true;
        exec(company, QStringLiteral("INSERT INTO EstabDir (Codigo, Distrito, Concelho) VALUES ('0001', '11', '06'), "
                                     "('0002', '13', '12'), ('0003', '', '')"));
        cbs.SetDireitoFerias([this](db::Connection&, const QString& empregado, const QString& ano, QString*) {
            asked << empregado + QLatin1Char('/') + ano;
            return std::optional<Currency>(Currency(22));
        });
    }

    void worker(const QString& code, const QVariant& admission, const QVariant& exit, const QVariant& hours,
                const QVariant& leftOut = QVariant(), const char* establishment = "0001", bool moves = true)
    {
        exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, Estabelec, AdmiEmpresa, SaidaEmpresa, NumHorasDia, "
                                     "NaoSaiBalSocPriv, DescSabado, DescDomingo) VALUES (?, ?, ?, ?, ?, ?, 1, 1)"),
             {code, QLatin1String(establishment), admission, exit, hours, leftOut});
        if (moves)
            for (int m : {1, 2})
                exec(company, QStringLiteral("INSERT INTO MovRec (Empregado, Ano, Mes) VALUES (?, '2024', ?)"), {code, m});
    }

    Currency potential(bool* ok = nullptr)
    {
        cbs.Processa(company, config, QStringLiteral("2024"), 5);
        EXPECT_TRUE(cbs.Processou());
        return cbs.GetPotencialMaximoAnual(ok);
    }

    QStringList asked;
};

TEST_P(PotentialTest, WorkingHoursOfTheEmployedPartLessTheEntitlement)
{
    struct Case {
        const char* name;
        QVariant admission;
        QVariant exit;
        QVariant hours;
        QVariant leftOut;
        const char* establishment;
        bool moves;
        const char* expected;
    };
    const Case cases[] = {
        {"whole year", QDate(2020, 3, 1), QVariant(), 8, QVariant(), "0001", true, "1920"},
        {"no dates", QVariant(), QVariant(), 8, 0, "0001", true, "1920"},
        {"exit 15 March", QDate(2020, 3, 1), QDate(2024, 3, 15), 8, QVariant(), "0001", true, "264"},
        {"admitted 10 September", QDate(2024, 9, 10), QVariant(), 8, QVariant(), "0001", true, "472"},
        {"in and out in June", QDate(2024, 6, 10), QDate(2024, 6, 20), 8, QVariant(), "0001", true, "-104"},
        {"half hours", QDate(2020, 3, 1), QVariant(), 7.5, QVariant(), "0001", true, "1800"},
        {"no daily hours", QDate(2020, 3, 1), QVariant(), QVariant(), QVariant(), "0001", true, "0"},
        {"left out", QDate(2020, 3, 1), QVariant(), 8, 1, "0001", true, "0"},
        {"no movements", QDate(2020, 3, 1), QVariant(), 8, QVariant(), "0001", false, "0"},
        // Without a place there are no working days, as everywhere else.
        {"no place", QDate(2020, 3, 1), QVariant(), 8, QVariant(), "0003", true, "-176"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(company, QStringLiteral("DELETE FROM Empregados"));
        exec(company, QStringLiteral("DELETE FROM MovRec"));
        worker(QStringLiteral("E1"), c.admission, c.exit, c.hours, c.leftOut, c.establishment, c.moves);
        bool ok = false;
        EXPECT_EQ(potential(&ok), Currency::parse(QString::fromLatin1(c.expected)));
        EXPECT_TRUE(ok);
        EXPECT_TRUE(cbs.ErrosProcessa().vazio()) << cbs.ErrosProcessa().primeiro.toStdString();
    }
    EXPECT_TRUE(asked.contains(QStringLiteral("E1/2024")));
}

TEST_P(PotentialTest, HolidaysOfThePlaceAndFailures)
{
    QString error;
    ASSERT_TRUE(demo::writeHolidays(config, 2024, 2024, QDateTime(QDate(2024, 12, 31), QTime(18, 0)), QStringLiteral("admin"),
                                    &error))
        << error.toStdString();
    worker(QStringLiteral("L"), QDate(2020, 1, 1), QVariant(), 8, QVariant(), "0001");
    worker(QStringLiteral("P"), QDate(2020, 1, 1), QVariant(), 8, QVariant(), "0002");

    // The day count is the one every other window uses, month by month.
    Currency expected;
    for (const QString& code : {QStringLiteral("L"), QStringLiteral("P")}) {
        int days = 0;
        for (int m = 1; m <= 12; ++m) {
            QString first;
            QString last;
            GetDataIniFimMes(QStringLiteral("2024"), QString::number(m), first, last);
            days += GetNumDiasUteis(code, first, last, QString());
        }
        EXPECT_LT(days, 262) << code.toStdString();
        expected += Currency(days) * 8 - Currency(22) * 8;
    }
    bool ok = false;
    EXPECT_EQ(potential(&ok), expected);
    EXPECT_TRUE(ok);

    // An entitlement that cannot be worked out fails the whole figure.
    cbs.SetDireitoFerias([](db::Connection&, const QString& e, const QString&, QString*) {
        return e == QLatin1String("P") ? std::nullopt : std::optional<Currency>(Currency(22));
    });
    EXPECT_EQ(potential(&ok), Currency());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(cbs.ErrosProcessa().primeiro.startsWith(QLatin1String("GetPotencialMaximoAnual")))
        << cbs.ErrosProcessa().primeiro.toStdString();

    // So does a working-day count that cannot be read.
    cbs.SetDireitoFerias({});
    exec(company, QStringLiteral("DROP TABLE EstabDir"));
    EXPECT_EQ(potential(&ok), Currency());
    EXPECT_FALSE(ok);
    EXPECT_FALSE(cbs.ErrosProcessa().vazio());
}

TEST_P(PotentialTest, ComparesWithTheWorkingDayCountMonthByMonth)
{
    QString error;
    ASSERT_TRUE(demo::writeHolidays(config, 2023, 2025, QDateTime(QDate(2025, 12, 31), QTime(18, 0)), QStringLiteral("admin"),
                                    &error))
        << error.toStdString();
    worker(QStringLiteral("L"), QDate(2020, 1, 1), QVariant(), 8, QVariant(), "0001");
    worker(QStringLiteral("P"), QDate(2020, 1, 1), QVariant(), 8, QVariant(), "0002");
    exec(company, QStringLiteral("UPDATE Empregados SET DescSabado = 0, DescSegunda = 1 WHERE Codigo = 'P'"));
    CalendarioFeriados all;
    db::DbError e;
    ASSERT_TRUE(all.loadAll(config, &e)) << e.text().toStdString();
    for (const QString& code : {QStringLiteral("L"), QStringLiteral("P")}) {
        BaseDiasUteis base;
        ASSERT_TRUE(LerBaseDiasUteis(company, code, &base, &e)) << e.text().toStdString();
        const CalendarioFeriados local = all.forPlace(base.distrito, base.concelho);
        for (int year = 2023; year <= 2025; ++year)
            for (int m = 1; m <= 12; ++m) {
                const QDate first(year, m, 1);
                const QDate last = first.addMonths(1).addDays(-1);
                EXPECT_EQ(ContaDiasUteis(base.descanso, local, first, last),
                          GetNumDiasUteis(code, first.toString(Qt::ISODate), last.toString(Qt::ISODate), QString()))
                    << code.toStdString() << " " << year << "-" << m;
            }
    }
}

// The potential reads every employee's rest days and place at once; each
// must be what the one-by-one read gives, codes matching as there.
TEST_P(PotentialTest, RestDaysAndPlacesReadAtOnceAreThoseReadOneByOne)
{
    worker(QStringLiteral("L"), QDate(2020, 1, 1), QVariant(), 8, QVariant(), "0001 ");
    worker(QStringLiteral("p "), QDate(2020, 1, 1), QVariant(), 8, QVariant(), "0002");
    worker(QStringLiteral("P"), QDate(2020, 1, 1), QVariant(), 8, QVariant(), "0001");
    worker(QStringLiteral("V"), QDate(2020, 1, 1), QVariant(), 8, QVariant(), "0003");
    worker(QStringLiteral("N"), QDate(2020, 1, 1), QVariant(), 8, QVariant(), "9999");
    worker(QStringLiteral("S"), QDate(2020, 1, 1), QVariant(), 8, QVariant(), "");
    exec(company, QStringLiteral("UPDATE Empregados SET DescSabado = 0, DescSegunda = 1 WHERE Codigo = 'p '"));
    QHash<QString, BaseDiasUteis> bases;
    db::DbError e;
    ASSERT_TRUE(LerBasesDiasUteis(company, &bases, &e)) << e.text().toStdString();
    for (const char* code : {"L", "l", "P", "p", "V", "N", "S", "absent"}) {
        SCOPED_TRACE(code);
        BaseDiasUteis one;
        ASSERT_TRUE(LerBaseDiasUteis(company, QLatin1String(code), &one, &e)) << e.text().toStdString();
        const BaseDiasUteis all = bases.value(db::Dialect::textKey(QLatin1String(code)));
        EXPECT_EQ(all.distrito, one.distrito);
        EXPECT_EQ(all.concelho, one.concelho);
        EXPECT_TRUE(std::equal(std::begin(all.descanso.dia), std::end(all.descanso.dia), std::begin(one.descanso.dia)));
    }
    // The first row of a code wins: "p " was written before "P".
    EXPECT_EQ(bases.value(QStringLiteral("p")).distrito, QStringLiteral("13"));
    EXPECT_EQ(bases.value(QStringLiteral("l")).concelho, QStringLiteral("06"));
}

TEST_P(PotentialTest, TheEntitlementComesFromTheHolidayRules)
{
    worker(QStringLiteral("E1"), QDate(2020, 3, 1), QVariant(), 8);
    Currency days;
    QList<LinhaDireitoFerias> lines;
    QList<LinhaDireitoFerias> bonus;
    db::DbError e;
    ASSERT_TRUE(CalcDireitoFerias(company, QStringLiteral("E1"), QStringLiteral("2024"), days, lines, bonus, false, &e))
        << e.text().toStdString();
    cbs.SetDireitoFerias({});
    bool ok = false;
    EXPECT_EQ(potential(&ok), Currency(262 * 8) - days * 8);
    EXPECT_TRUE(ok) << cbs.ErrosProcessa().primeiro.toStdString();
}

QUORVATH_INSTANTIATE_ENGINES(PotentialTest);

}  // namespace
