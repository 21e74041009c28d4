// A report run of the payroll engine over the demo company's year (2,000
// employees): the copies built once, then every employee computed month by
// month. Run it with db_scan and db_read on the same machine: its time per
// run is compared with their floors, and its statements per employee-month
// (counted on the run's connections) stand on their own. A second run
// computes every employee-month over the processing list "01;", netted
// against the month's runs over the same list (up to three computations
// each): its time is compared with the plain run's.

#include "bench_company.h"

#include "demo/demo_company.h"
#include "platform/db/connection.h"
#include "support/demo_payroll.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

void reportRun(benchmark::State& state, const bench::Target& t, const QString& processamentos)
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
            const testsupport::DemoMonth m =
                testsupport::computeDemoMonth(engine, run, codes, year, month, {}, processamentos);
            computed += m.computed;
            months += m.computed + m.notComputed;
            errors += int(m.errors.size());
        }
        run.End();
        const quint64 statements = company.statementCount() + config.statementCount() - before;
        const double perMonth = months > 0 ? double(statements) / months : 0;
        state.counters["employee_months"] = months;
        state.counters["statements_per_employee_month"] = perMonth;
        std::printf("%s payroll report run%s: %d employee-months (%d computed, %d errors), copies %lld ms, "
                    "total %lld ms, %.1f statements per employee-month\n",
                    qPrintable(t.label),
                    processamentos.isEmpty() ? "" : qPrintable(QStringLiteral(" over ") + processamentos), months,
                    computed, errors, copies, timer.elapsed(), perMonth);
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
        benchmark::RegisterBenchmark(("PayrollReportRun/" + t.label.toStdString()).c_str(), reportRun, t, QString())
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
        benchmark::RegisterBenchmark(("PayrollReportRunWithList/" + t.label.toStdString()).c_str(), reportRun, t,
                                     QStringLiteral("01;"))
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
    }

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
