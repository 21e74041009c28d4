// A report run of the payroll engine over the demo company's year (2,000
// employees): the copies built once, then every employee computed month by
// month. In the same run it times db_scan's MovRec scan and takes db_read's
// floors (the engines' own scan and per-key reads) on the same company; the
// last line gives the run against them and its statements per
// employee-month (counted on the run's connections). A second run computes
// every employee-month over the processing list "01;", netted against the
// month's runs over the same list (up to three computations each): it is
// compared with the plain run and the same floors.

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

// Statements per employee-month of each run, by engine and processing list.
std::map<std::pair<QString, QString>, double> statementsPerMonth;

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
        statementsPerMonth[{t.label, processamentos}] = perMonth;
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
    return bench::runAgainstScan(
        argc, argv,
        [](const bench::Target& t) {
            const auto run = [](const QString& processamentos) {
                return [processamentos](benchmark::State& s, const bench::Target& t) { reportRun(s, t, processamentos); };
            };
            bench::registerTimed("PayrollReportRun", t, run(QString()))->Iterations(1);
            bench::registerTimed("PayrollReportRunWithList", t, run(QStringLiteral("01;")))->Iterations(1);
        },
        [](const bench::RatioReporter& reporter, const std::vector<bench::Target>& targets) {
            // Each run against db_scan and db_read's floors, per engine, then one line of all.
            QStringList last;
            for (const bench::Target& t : targets) {
                const std::string e = t.label.toStdString();
                const auto time = [&](const std::string& name) {
                    for (const auto& [k, v] : reporter.times)
                        if (k.rfind(name + "/" + e + "/", 0) == 0)
                            return v;
                    return 0.0;
                };
                const auto statements = [&](const QString& processamentos) {
                    const auto it = statementsPerMonth.find({t.label, processamentos});
                    return it == statementsPerMonth.end() ? 0.0 : it->second;
                };
                const auto ratio = [](double a, double b) {
                    return a > 0 && b > 0 ? std::optional<double>(a / b) : std::nullopt;
                };
                const double scan = time("MovRecScan");
                const double plain = time("PayrollReportRun");
                const double list = time("PayrollReportRunWithList");
                const QString database = demo::companyDatabase(QStringLiteral("0001"));
                const QString year = QString::number(demo::Options().lastYear);
                const double floor = bench::scanFloorMs(t, database, 5);
                const double perKey = bench::perKeyFloorMs(t, database, 2000, year, 5);
                std::printf("%s: report run %.1f ms, over a list %.1f ms, MovRec scan %.1f ms, engine scan floor "
                            "%.1f ms, per-key floor %.1f ms\n",
                            qPrintable(t.label), plain, list, scan, floor, perKey);
                const auto against = [&](double run, const QString& processamentos) {
                    return QStringLiteral("to db_scan %1, to scan floor %2, to per-key floor %3, statements %4")
                        .arg(bench::fmt(ratio(run, scan)), bench::fmt(ratio(run, floor)),
                             bench::fmt(ratio(run, perKey)), QString::number(statements(processamentos), 'f', 1));
                };
                last << QStringLiteral("%1 plain %2; over a list %3, to plain %4")
                            .arg(t.label, against(plain, QString()),
                                 against(list, QStringLiteral("01;")), bench::fmt(ratio(list, plain)));
            }
            std::printf("ratio payroll report run: %s (targets plain 120, 120 on SQLite, 60 per-key and 25 statements "
                        "on each; over a list 3.5 to plain, 420, 420 on SQLite, 210 per-key on each)\n",
                        qPrintable(last.join(QStringLiteral("; "))));
        });
}
