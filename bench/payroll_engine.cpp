// A report run of the payroll engine over the demo company's year (2,000
// employees): the copies built once, then every employee computed month by
// month. In the same run it times db_scan's MovRec scan and takes db_read's
// floors (the engines' own scan and per-key reads) on the same company; the
// last line gives the run against them and its statements per
// employee-month (counted on the run's connections). A second run computes
// every employee-month over the processing list "01;", netted against the
// month's runs over the same list (up to three computations each): it is
// compared with the plain run and the same floors. The load road saves
// every employee-month once (a writing run, outside the timed part) under
// its processing and then reads each one back from the history tables with
// its social-security regimes, against the same floors.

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

// The load road: each employee-month computed and saved once, then timed
// as a report reads it back.
void loadRun(benchmark::State& state, const bench::Target& t)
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
    const auto periodo = [&](int month) {
        const QDate first(year, month, 1);
        return std::pair{first.toString(Qt::ISODate), first.addMonths(1).addDays(-1).toString(Qt::ISODate)};
    };
    // Each month is saved under its processing, in place of the demo's own
    // record of the year.
    std::map<int, int> runs;
    for (db::Recordset rs = company.query(QStringLiteral("SELECT Mes, MAX(Processamento_Numero) AS Run FROM MovRec "
                                                         "WHERE Ano = ? GROUP BY Mes"),
                                          {QString::number(year)});
         !rs.eof(); rs.moveNext())
        runs[rs.field(QStringLiteral("Mes")).toInt()] = rs.field(QStringLiteral("Run")).toInt();
    for (const char* table : {"HistCCRemuneracoes", "HistCCDescontos", "HistCCDescontosAgrupados",
                              "HistgmvDescontosFixos", "HistgmvMovRecFaltas"})
        if (!company.execute(QStringLiteral("DELETE FROM ") + QLatin1String(table))) {
            state.SkipWithError(qPrintable(company.lastError().text()));
            return;
        }
    int saved = 0;
    QElapsedTimer setup;
    setup.start();
    {
        CMovRec engine;
        engine.SetConnections(company, config);
        for (int month = 1; month <= 12; ++month) {
            const auto [ini, fim] = periodo(month);
            for (const QString& code : codes) {
                Currency salMin;
                if (!engine.ProcessaEmpregadinho(code, 0, ini, fim, 0, QString(), {}, db::Filter(), QString(), false,
                                                 QStringLiteral("MovRec"), QStringLiteral("MovRec_Descontos"), -1,
                                                 QString(), true, false, QString(), false, true, true, false, salMin))
                    continue;
                QString categoria;
                if (!engine.Save(true, 0, 0, QString(), fim, QStringLiteral("Bench"), runs[month], QString(), QString(),
                                 false, categoria)) {
                    state.SkipWithError(qPrintable(QStringLiteral("save failed: ") + code));
                    return;
                }
                ++saved;
            }
        }
    }
    const qint64 setupMs = setup.elapsed();
    for (auto _ : state) {
        const quint64 before = company.statementCount() + config.statementCount();
        QElapsedTimer timer;
        timer.start();
        CMovRec engine;
        engine.SetConnections(company, config);
        int months = 0, loaded = 0, errors = 0;
        for (int month = 1; month <= 12; ++month) {
            const auto [ini, fim] = periodo(month);
            for (const QString& code : codes) {
                Currency salMin;
                ++months;
                const bool ok = engine.ProcessaEmpregadinho(code, 0, ini, fim, 0, QString(), {}, db::Filter(),
                                                            QString(), false, QStringLiteral("MovRec"),
                                                            QStringLiteral("MovRec_Descontos"), -1, QString(), true,
                                                            true, QString::number(runs[month]) + u';', true, false,
                                                            false, false, salMin);
                if (ok && !engine.SetInstSegSocial())
                    ++errors;
                if (!engine.UltimoErro().isEmpty())
                    ++errors;
                loaded += ok ? 1 : 0;
            }
        }
        const quint64 statements = company.statementCount() + config.statementCount() - before;
        const double perMonth = months > 0 ? double(statements) / months : 0;
        state.counters["employee_months"] = months;
        state.counters["statements_per_employee_month"] = perMonth;
        statementsPerMonth[{t.label, QStringLiteral("load")}] = perMonth;
        std::printf("%s payroll load road: %d employee-months saved in %lld ms, %d loaded (%d errors), total %lld ms, "
                    "%.1f statements per employee-month\n",
                    qPrintable(t.label), saved, setupMs, loaded, errors, timer.elapsed(), perMonth);
        if (errors > 0 || loaded != saved)
            state.SkipWithError("the saved months did not load back without errors");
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
            bench::registerTimed("PayrollLoadRoad", t, loadRun)->Iterations(1);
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
                const double load = time("PayrollLoadRoad");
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
                last << QStringLiteral("%1 plain %2; over a list %3, to plain %4; load road %5")
                            .arg(t.label, against(plain, QString()), against(list, QStringLiteral("01;")),
                                 bench::fmt(ratio(list, plain)), against(load, QStringLiteral("load")));
            }
            std::printf("ratio payroll report run: %s (targets plain 120, 120 on SQLite, 60 per-key and 25 statements "
                        "on each; over a list 3.5 to plain, 420, 420 on SQLite, 210 per-key on each; load road 25, 25 on SQLite, "
                        "15 per-key on each)\n",
                        qPrintable(last.join(QStringLiteral("; "))));
        });
}
