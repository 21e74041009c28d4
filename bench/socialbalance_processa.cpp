// The private social balance computed for the whole demo company (2,000
// employees, one year): pages 1 to 10, each on a new computation object as
// the page windows run them, and the year's working-time potential that the
// working-time page asks for. Generated once, outside the timed loop, on
// SQLite and, when QUORVATH_TEST_PG_HOST/PORT/USER are set, on PostgreSQL.
// Held against the MovRec scan (bench/db_scan) and the engine scan floor
// (bench/db_read) of the same company, in the same run; target 20 for both.
// Each page and the potential are also timed alone, to show where the time
// goes (--benchmark_filter='Page|Potential|MovRecScan' skips the whole run).

#include "bench_company.h"

#include "common/session/session_values.h"
#include "demo/demo_company.h"
#include "platform/db/connection.h"
#include "socialbalance/private/cbs.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

struct Connections {
    db::Connection company;
    db::Connection config;
};

// Both connections, and the session the computation reads its settings from.
bool open(benchmark::State& state, const bench::Target& t, Connections& c)
{
    const QString database = demo::companyDatabase(QStringLiteral("0001"));
    db::DbError e;
    if (!c.company.open(t.spec, database, t.login, QString(), {}, &e)
        || !c.config.open(t.spec, QLatin1String(db::kConfigDatabase), t.login, QString(), {}, &e)) {
        state.SkipWithError(qPrintable(e.text()));
        return false;
    }
    SessionValues& session = gSession();
    session = SessionValues();
    session.ServerName = t.spec.toString();
    session.SQLLogin = t.login;
    session.CodEmpresa = QStringLiteral("0001");
    session.BaseDadosEmpresa = database;
    session.NumDecQuant = 2;
    session.NumDecLidos = true;
    return true;
}

// One page on a new object, with the potential after page 5 when asked;
// false, with the run's first failure, when any step failed.
bool page(benchmark::State& state, Connections& c, qint16 pagina, bool potencial = true)
{
    CBS cbs;
    cbs.Processa(c.company, c.config, QStringLiteral("2025"), pagina);
    bool ok = cbs.Processou() && cbs.ErrosProcessa().vazio();
    if (ok && pagina == 5 && potencial) {
        benchmark::DoNotOptimize(cbs.GetPotencialMaximoAnual(&ok));
        ok = ok && cbs.ErrosProcessa().vazio();
    }
    if (!ok) {
        state.SkipWithError(qPrintable(QStringLiteral("page %1: %2").arg(pagina).arg(cbs.ErrosProcessa().primeiro)));
        return false;
    }
    benchmark::DoNotOptimize(cbs.GetValor(QStringLiteral("1.1"), 1, QStringLiteral("T")).toDouble());
    return true;
}

void processa(benchmark::State& state, const bench::Target& t)
{
    Connections c;
    if (!open(state, t, c))
        return;
    for (auto _ : state) {
        for (qint16 p = 1; p <= 10; ++p)
            if (!page(state, c, p))
                return;
    }
    state.counters["employees"] = 2000;
}

void onePage(benchmark::State& state, const bench::Target& t, qint16 pagina)
{
    Connections c;
    if (!open(state, t, c))
        return;
    for (auto _ : state)
        if (!page(state, c, pagina, false))
            return;
}

void potential(benchmark::State& state, const bench::Target& t)
{
    Connections c;
    if (!open(state, t, c))
        return;
    CBS cbs;
    cbs.Processa(c.company, c.config, QStringLiteral("2025"), 0);
    for (auto _ : state) {
        bool ok = false;
        benchmark::DoNotOptimize(cbs.GetPotencialMaximoAnual(&ok));
        if (!ok) {
            state.SkipWithError(qPrintable(cbs.ErrosProcessa().primeiro));
            return;
        }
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
        const std::string e = t.label.toStdString();
        for (qint16 p = 1; p <= 10; ++p)
            benchmark::RegisterBenchmark(("Page" + std::to_string(p) + "/" + e).c_str(), onePage, t, p)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(1);
        benchmark::RegisterBenchmark(("Potential/" + e).c_str(), potential, t)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
        benchmark::RegisterBenchmark(("MovRecScan/" + e).c_str(), bench::scanMovRec, t)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("Processa/" + e).c_str(), processa, t)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(2);
    }
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::printScanRatios(reporter, companies.targets(), "Processa", "pages 1 to 10 and the potential",
                           "target 20 for both");
    benchmark::Shutdown();
    return 0;
}
