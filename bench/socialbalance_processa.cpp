// One social balance staff page computed for the whole demo company (2,000
// employees, one year): the employee walk with its monthly payroll test and
// the history reads of each classified employee. Generated once, outside the
// timed loop, on SQLite and, when QUORVATH_TEST_PG_HOST/PORT/USER are set, on
// PostgreSQL.

#include "bench_company.h"

#include "common/session/session_values.h"
#include "demo/demo_company.h"
#include "platform/db/connection.h"
#include "socialbalance/private/cbs.h"

#include <benchmark/benchmark.h>

namespace {

void processa(benchmark::State& state, const bench::Target& t, qint16 page)
{
    const QString database = demo::companyDatabase(QStringLiteral("0001"));
    db::Connection company;
    db::Connection config;
    db::DbError e;
    if (!company.open(t.spec, database, t.login, QString(), {}, &e)
        || !config.open(t.spec, QLatin1String(db::kConfigDatabase), t.login, QString(), {}, &e)) {
        state.SkipWithError(qPrintable(e.text()));
        return;
    }
    SessionValues& session = gSession();
    session = SessionValues();
    session.ServerName = t.spec.toString();
    session.SQLLogin = t.login;
    session.CodEmpresa = QStringLiteral("0001");
    session.BaseDadosEmpresa = database;

    double cells = 0;
    for (auto _ : state) {
        CBS cbs;
        cbs.Processa(company, config, QStringLiteral("2025"), page);
        if (!cbs.Processou() || !cbs.ErrosProcessa().vazio()) {
            state.SkipWithError(qPrintable(cbs.ErrosProcessa().primeiro));
            return;
        }
        cells = cbs.GetValor(QStringLiteral("1.1"), 1, QStringLiteral("T")).toDouble();
        benchmark::DoNotOptimize(cells);
    }
    state.counters["employees"] = 2000;
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runOnDemoCompanies(argc, argv, [](const bench::Target& t) {
        for (qint16 page = 1; page <= 4; ++page)
            benchmark::RegisterBenchmark(("Processa/page" + std::to_string(page) + "/" + t.label.toStdString()).c_str(),
                                         processa, t, page)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(1);
    });
}
