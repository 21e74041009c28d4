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
// its social-security regimes and the rounding within its lines, against
// the same floors. A fourth takes a company of its own, made a public-sector
// body with March on one payroll sheet: every employee is computed outside
// the timing, then saved under the sheet, and all are read back through the
// sheet loader; the saves and the reads are timed against the same floors.

#include "bench_company.h"
#include "scan_floor.h"

#include "demo/demo_company.h"
#include "platform/db/connection.h"
#include "support/demo_payroll.h"
#include "support/demo_sheets.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <set>

namespace {

// The payroll session of a benchmark company, its company and configuration
// connections open; false, with the benchmark skipped, when they cannot be.
bool abreEmpresa(benchmark::State& state, const bench::Target& t, const QString& empresa, db::Connection& company,
                 db::Connection& config)
{
    testsupport::demoPayrollSession(t.spec, t.login, QString(), empresa);
    db::DbError e;
    if (!company.open(t.spec, demo::companyDatabase(empresa), t.login, QString(), {}, &e)
        || !config.open(t.spec, QLatin1String(db::kConfigDatabase), t.login, QString(), {}, &e)) {
        state.SkipWithError(qPrintable(e.text()));
        return false;
    }
    return true;
}

// Every employee code of the company, in code order.
QStringList codigosEmpregados(db::Connection& company)
{
    QStringList codes;
    for (db::Recordset rs = company.query(QStringLiteral("SELECT Codigo FROM Empregados ORDER BY Codigo")); !rs.eof();
         rs.moveNext())
        codes << rs.field(QStringLiteral("Codigo")).toString();
    return codes;
}

// Statements per employee-month of each run, by engine and processing list.
std::map<std::pair<QString, QString>, double> statementsPerMonth;

void reportRun(benchmark::State& state, const bench::Target& t, const QString& processamentos)
{
    db::Connection company, config;
    if (!abreEmpresa(state, t, QStringLiteral("0001"), company, config))
        return;
    const QStringList codes = codigosEmpregados(company);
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
    db::Connection company, config;
    if (!abreEmpresa(state, t, QStringLiteral("0001"), company, config))
        return;
    const QStringList codes = codigosEmpregados(company);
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
                bool contaIRS = false;
                if (ok && !engine.ArredondaDescontosNasRemuneracoesMpCont(QString::number(year), qint16(month), contaIRS))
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

// Saves and reloads per engine: statements per employee of each.
std::map<QString, std::pair<double, double>> sheetStatements;

void sheetSaveReload(benchmark::State& state, const bench::Target& t)
{
    const QString empresa = QStringLiteral("0002");
    static std::set<QString> generated;
    if (!generated.count(t.label)) {
        if (!bench::generateCompany(t, empresa, 2000, 1)) {
            state.SkipWithError("the sheet company could not be generated");
            return;
        }
        generated.insert(t.label);
    }
    db::Connection company, config;
    if (!abreEmpresa(state, t, empresa, company, config))
        return;
    const int year = demo::Options().lastYear;
    const int month = 3;
    QString error;
    if (!testsupport::demoMonthOnSheet(company, year, month, 7, 3, QStringLiteral("M1"), &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    const QStringList codes = codigosEmpregados(company);
    for (auto _ : state) {
        PayrollRun run(company, PayrollRun::Kind::Writing);
        if (!run.Begin(codes, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        CMovRec engine;
        engine.SetConnections(company, config);
        qint64 saveNs = 0;
        quint64 saveStatements = 0;
        int saved = 0, notSaved = 0;
        const auto save = [&](const QString&, const CMovRec&) {
            const quint64 before = company.statementCount();
            QElapsedTimer timer;
            timer.start();
            QString categoria;
            const bool ok = engine.Save(true, 7, 3, QStringLiteral("M1"), QString(), QString(), 0, QString(),
                                        QString(), true, categoria);
            saveNs += timer.nsecsElapsed();
            saveStatements += company.statementCount() - before;
            ++(ok ? saved : notSaved);
        };
        const testsupport::DemoMonth m = testsupport::computeDemoMonth(engine, run, codes, year, month, save);
        run.End();

        testsupport::SheetReader reader;
        reader.SetConnections(company, config);
        const quint64 before = company.statementCount();
        int loaded = 0;
        QElapsedTimer timer;
        timer.start();
        for (const QString& code : codes)
            loaded += reader.load(code, year, month, QStringLiteral("7:3:M1:2025:3;"), true) ? 1 : 0;
        const qint64 loadNs = timer.nsecsElapsed();
        const quint64 loadStatements = company.statementCount() - before;
        state.SetIterationTime(double(saveNs + loadNs) / 1e9);
        sheetStatements[t.label] = {saved > 0 ? double(saveStatements) / saved : 0.0,
                                    codes.isEmpty() ? 0.0 : double(loadStatements) / codes.size()};
        std::printf("%s sheet save and reload: %d computed (%d errors), %d saved in %lld ms (%d not saved), %d loaded "
                    "in %lld ms, %.1f statements per save, %.1f per load\n",
                    qPrintable(t.label), m.computed, int(m.errors.size()), saved, saveNs / 1000000, notSaved, loaded,
                    loadNs / 1000000, sheetStatements[t.label].first, sheetStatements[t.label].second);
        if (notSaved > 0 || loaded < saved)
            state.SkipWithError("the sheet was not saved and read back whole");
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
            benchmark::RegisterBenchmark(("PayrollSheetSaveReload/" + t.label.toStdString()).c_str(),
                                         [t](benchmark::State& s) { sheetSaveReload(s, t); })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(1);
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
                const double sheet = time("PayrollSheetSaveReload");
                const auto sheetIt = sheetStatements.find(t.label);
                const auto perEmployee = sheetIt == sheetStatements.end() ? std::pair{0.0, 0.0} : sheetIt->second;
                std::printf("%s: sheet save and reload %.1f ms\n", qPrintable(t.label), sheet);
                last << QStringLiteral("%1 plain %2; over a list %3, to plain %4; load road %5; sheet save and reload "
                                       "to db_scan %6, to scan floor %7, to per-key floor %8, statements per save %9, "
                                       "per load %10")
                            .arg(t.label, against(plain, QString()), against(list, QStringLiteral("01;")),
                                 bench::fmt(ratio(list, plain)), against(load, QStringLiteral("load")),
                                 bench::fmt(ratio(sheet, scan)), bench::fmt(ratio(sheet, floor)),
                                 bench::fmt(ratio(sheet, perKey)), QString::number(perEmployee.first, 'f', 1))
                            .arg(QString::number(perEmployee.second, 'f', 1));
            }
            std::printf("ratio payroll report run: %s (targets plain 120, 120 on SQLite, 60 per-key and 25 statements "
                        "on each; over a list 3.5 to plain, 420, 420 on SQLite, 210 per-key on each; load road 25, 25 on SQLite, "
                        "15 per-key on each; sheet save and reload 25, 25 on SQLite, 10 per-key on each)\n",
                        qPrintable(last.join(QStringLiteral("; "))));
        });
}
