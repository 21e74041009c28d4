// Reading every payroll movement of a company grouped by employee: the access
// pattern of the reports that walk a year of MovRec. The company (2,000
// employees, one year) is generated once, outside the timed loop, on SQLite and,
// when QUORVATH_TEST_PG_HOST/PORT/USER are set, on PostgreSQL.

#include "common/numbers/currency_db.h"
#include "demo/demo_company.h"
#include "platform/db/connection.h"
#include "support/scratch_db.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUuid>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

struct Target {
    db::ServerSpec spec;
    QString login;
};

bool generate(const char* label, const Target& t)
{
    demo::Options o;
    o.employees = 2000;
    o.years = 1;
    o.adminPassword = QUuid::createUuid().toString();  // nobody logs in to it
    QString error;
    QElapsedTimer timer;
    timer.start();
    if (demo::generate(t.spec, t.login, QString(), o, &error) != demo::Outcome::Created) {
        std::fprintf(stderr, "%s: %s\n", label, qPrintable(error));
        return false;
    }
    std::fprintf(stderr, "%s: company of 2000 employees x 1 year generated in %lld ms\n", label, timer.elapsed());
    return true;
}

void scanMovRec(benchmark::State& state, const Target& t)
{
    db::Connection c;
    db::DbError e;
    if (!c.open(t.spec, demo::companyDatabase(QStringLiteral("0001")), t.login, QString(), {}, &e)) {
        state.SkipWithError(qPrintable(e.text()));
        return;
    }
    const QString sql = QStringLiteral(
        "SELECT Empregado, Ano, Mes, IDRemunDesconto, Quantidade, ValRemunDesconto FROM MovRec "
        "ORDER BY Empregado, Ano, Mes, NumRegisto");
    qint64 rows = 0;
    for (auto _ : state) {
        db::Recordset rs = c.query(sql);
        if (!rs.ok()) {
            state.SkipWithError(qPrintable(rs.error().text()));
            return;
        }
        QString employee;
        Currency employeeTotal;
        Currency companyTotal;
        int employees = 0;
        for (; !rs.eof(); rs.moveNext()) {
            const QString code = rs.field(QStringLiteral("Empregado")).toString();
            if (code != employee) {
                companyTotal += employeeTotal;
                employeeTotal = Currency();
                employee = code;
                ++employees;
            }
            benchmark::DoNotOptimize(rs.field(QStringLiteral("Ano")).toString());
            benchmark::DoNotOptimize(rs.field(QStringLiteral("Mes")).toInt());
            const Currency amount = currencyOrZero(rs.field(QStringLiteral("Quantidade")))
                                    * currencyOrZero(rs.field(QStringLiteral("ValRemunDesconto")));
            if (rs.field(QStringLiteral("IDRemunDesconto")).toString() == QLatin1String("R"))
                employeeTotal += amount;
            else
                employeeTotal -= amount;
            ++rows;
        }
        companyTotal += employeeTotal;
        benchmark::DoNotOptimize(companyTotal);
        benchmark::DoNotOptimize(employees);
    }
    state.counters["rows/s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    testsupport::ScratchServer sqliteServer(db::Engine::SQLite);
    if (!sqliteServer.ok())
        return 1;
    const Target sqlite{sqliteServer.spec(), sqliteServer.login()};
    if (!generate("SQLite", sqlite))
        return 1;
    benchmark::RegisterBenchmark("MovRecScan/SQLite", scanMovRec, sqlite)->Unit(benchmark::kMillisecond)->UseRealTime();

    std::unique_ptr<testsupport::ScratchServer> pgServer;
    if (testsupport::ScratchServer::postgresConfigured()) {
        pgServer = std::make_unique<testsupport::ScratchServer>(db::Engine::PostgreSQL);
        if (!pgServer->ok()) {
            std::fprintf(stderr, "PostgreSQL: %s\n", qPrintable(pgServer->error()));
            return 1;
        }
        const Target pg{pgServer->spec(), pgServer->login()};
        if (generate("PostgreSQL", pg))
            benchmark::RegisterBenchmark("MovRecScan/PostgreSQL", scanMovRec, pg)->Unit(benchmark::kMillisecond)->UseRealTime();
    }

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
