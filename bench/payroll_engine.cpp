// A report run of the payroll engine over the demo company's year (2,000
// employees): the copies built once, then every employee computed month by
// month. In the same run it times db_scan's MovRec scan and takes db_read's
// floors (the engines' own scan and per-key reads) on the same company; the
// last line gives the run against them and its statements per
// employee-month (counted on the run's connections).

#include "bench_company.h"
#include "scan_floor.h"

#include "demo/demo_company.h"
#include "platform/db/connection.h"
#include "support/demo_payroll.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

// Statements per employee-month of each engine's run.
std::map<QString, double> statementsPerMonth;

void reportRun(benchmark::State& state, const bench::Target& t)
{
    testsupport::demoPayrollSession(t.spec, t.login, QString(), QStringLiteral("0001"));
    db::Connection company, config;
    db::DbError e;
    if (!company.open(t.spec, demo::companyDatabase(QStringLiteral("0001")), t.login, QString(), {}, &e)
        || !config.open(t.spec, QLatin1String(db::kConfigDatabase), t.login, QString(), {}, &e)) {
        state.SkipWithError(qPrintable(e.text()));
        return;
    }
    QStringList codes;
    for (db::Recordset rs = company.query(QStringLiteral("SELECT Codigo FROM Empregados ORDER BY Codigo")); !rs.eof();
         rs.moveNext())
        codes << rs.field(QStringLiteral("Codigo")).toString();
    const int year = demo::Options().lastYear;
    for (auto _ : state) {
        const quint64 before = company.statementCount() + config.statementCount();
        QElapsedTimer timer;
        timer.start();
        PayrollRun run(company, PayrollRun::Kind::Report);
        QString error;
        if (!run.Begin(codes, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        const qint64 copies = timer.elapsed();
        CMovRec engine;
        engine.SetConnections(company, config);
        int computed = 0, months = 0, errors = 0;
        for (int month = 1; month <= 12; ++month) {
            const testsupport::DemoMonth m = testsupport::computeDemoMonth(engine, run, codes, year, month);
            computed += m.computed;
            months += m.computed + m.notComputed;
            errors += int(m.errors.size());
        }
        run.End();
        const quint64 statements = company.statementCount() + config.statementCount() - before;
        const double perMonth = months > 0 ? double(statements) / months : 0;
        state.counters["employee_months"] = months;
        state.counters["statements_per_employee_month"] = perMonth;
        statementsPerMonth[t.label] = perMonth;
        std::printf("%s payroll report run: %d employee-months (%d computed, %d errors), copies %lld ms, "
                    "total %lld ms, %.1f statements per employee-month\n",
                    qPrintable(t.label), months, computed, errors, copies, timer.elapsed(), perMonth);
        if (errors > 0)
            state.SkipWithError("the demo company did not compute without errors");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    const bench::DemoCompanies companies;
    if (!companies.ok())
        return 1;
    for (const bench::Target& t : companies.targets()) {
        benchmark::RegisterBenchmark(("MovRecScan/" + t.label.toStdString()).c_str(), bench::scanMovRec, t)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("PayrollReportRun/" + t.label.toStdString()).c_str(), reportRun, t)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
    }

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // The run against db_scan and db_read's floors, per engine, then one line of all.
    QStringList last;
    for (const bench::Target& t : companies.targets()) {
        const std::string e = t.label.toStdString();
        double scan = 0, run = 0;
        for (const auto& [k, v] : reporter.times) {
            if (k.rfind("MovRecScan/" + e + "/", 0) == 0)
                scan = v;
            if (k.rfind("PayrollReportRun/" + e + "/", 0) == 0)
                run = v;
        }
        const QString database = demo::companyDatabase(QStringLiteral("0001"));
        const QString year = QString::number(demo::Options().lastYear);
        const double floor = bench::scanFloorMs(t, database, 5);
        const double perKey = bench::perKeyFloorMs(t, database, 2000, year, 5);
        const auto ratio = [](double a, double b) { return a > 0 && b > 0 ? std::optional<double>(a / b) : std::nullopt; };
        std::printf("%s: report run %.1f ms, MovRec scan %.1f ms, engine scan floor %.1f ms, per-key floor %.1f ms\n",
                    qPrintable(t.label), run, scan, floor, perKey);
        last << QStringLiteral("%1 to db_scan %2, to scan floor %3, to per-key floor %4, statements %5")
                    .arg(t.label, bench::fmt(ratio(run, scan)), bench::fmt(ratio(run, floor)),
                         bench::fmt(ratio(run, perKey)),
                         QString::number(statementsPerMonth.count(t.label) ? statementsPerMonth[t.label] : 0, 'f', 1));
    }
    std::printf("ratio payroll report run: %s (targets 120, 120 on SQLite; 60 per-key and 25 statements on each)\n",
                qPrintable(last.join(QStringLiteral("; "))));
    return 0;
}
