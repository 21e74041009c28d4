#include "bench_company.h"
#include "scan_floor.h"

#include "common/numbers/currency_db.h"
#include "demo/demo_company.h"
#include "platform/db/connection.h"
#include "support/scratch_db.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUuid>
#include <cstdio>

namespace bench {

bool generateCompany(const Target& t, const QString& code, int employees, int years)
{
    demo::Options o;
    o.employees = employees;
    o.years = years;
    o.companyCode = code;
    o.adminPassword = QUuid::createUuid().toString();  // nobody logs in to it
    QString error;
    QElapsedTimer timer;
    timer.start();
    if (demo::generate(t.spec, t.login, QString(), o, &error) != demo::Outcome::Created) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(t.label), qPrintable(error));
        return false;
    }
    std::fprintf(stderr, "%s: company %s of %d employees x %d year(s) generated in %lld ms\n", qPrintable(t.label),
                 qPrintable(code), employees, years, timer.elapsed());
    return true;
}

struct DemoCompanies::Servers {
    std::unique_ptr<testsupport::ScratchServer> sqlite;
    std::unique_ptr<testsupport::ScratchServer> pg;
};

DemoCompanies::DemoCompanies() : m_servers(std::make_unique<Servers>())
{
    m_servers->sqlite = std::make_unique<testsupport::ScratchServer>(db::Engine::SQLite);
    if (!m_servers->sqlite->ok())
        return;
    const Target sqlite{QStringLiteral("SQLite"), m_servers->sqlite->spec(), m_servers->sqlite->login()};
    if (!generateCompany(sqlite, QStringLiteral("0001"), 2000, 1))
        return;
    m_targets.push_back(sqlite);
    if (testsupport::ScratchServer::postgresConfigured()) {
        m_servers->pg = std::make_unique<testsupport::ScratchServer>(db::Engine::PostgreSQL);
        if (!m_servers->pg->ok()) {
            std::fprintf(stderr, "PostgreSQL: %s\n", qPrintable(m_servers->pg->error()));
            return;
        }
        const Target pg{QStringLiteral("PostgreSQL"), m_servers->pg->spec(), m_servers->pg->login()};
        if (generateCompany(pg, QStringLiteral("0001"), 2000, 1))
            m_targets.push_back(pg);
    }
    m_ok = true;
}

DemoCompanies::~DemoCompanies() = default;

Currency scanMovRecOnce(db::Connection& c, qint64* rows, db::DbError* error)
{
    db::Recordset rs = c.query(QStringLiteral("SELECT Empregado, Ano, Mes, IDRemunDesconto, Quantidade, ValRemunDesconto "
                                              "FROM MovRec ORDER BY Empregado, Ano, Mes, NumRegisto"));
    if (!rs.ok()) {
        db::fail(error, rs.error());
        return Currency();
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
        ++*rows;
    }
    companyTotal += employeeTotal;
    benchmark::DoNotOptimize(employees);
    return companyTotal;
}

void scanMovRec(benchmark::State& state, const Target& t)
{
    db::Connection c;
    db::DbError e;
    if (!c.open(t.spec, demo::companyDatabase(QStringLiteral("0001")), t.login, QString(), {}, &e)) {
        state.SkipWithError(qPrintable(e.text()));
        return;
    }
    qint64 rows = 0;
    for (auto _ : state) {
        const Currency total = scanMovRecOnce(c, &rows, &e);
        if (e.isError()) {
            state.SkipWithError(qPrintable(e.text()));
            return;
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["rows/s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}

void printScanRatios(const RatioReporter& reporter, const std::vector<Target>& targets, const std::string& name,
                     const char* what, const char* target)
{
    for (const Target& t : targets) {
        const std::string e = t.label.toStdString();
        double scan = 0;
        double measured = 0;
        for (const auto& [k, v] : reporter.times) {
            if (k == "MovRecScan/" + e + "/real_time")
                scan = v;
            if (k.rfind(name + "/" + e + "/", 0) == 0)
                measured = v;
        }
        const double floor = scanFloorMs(t, demo::companyDatabase(QStringLiteral("0001")), 5);
        if (scan <= 0 || measured <= 0 || floor <= 0) {
            std::printf("%s: ratios n/a\n", qPrintable(t.label));
            continue;
        }
        std::printf("%s: %s %.1f ms, MovRec scan %.1f ms, engine scan floor %.1f ms: "
                    "ratio to scan %.2f, to floor %.2f (%s)\n",
                    qPrintable(t.label), what, measured, scan, floor, measured / scan, measured / floor, target);
    }
}

benchmark::internal::Benchmark* registerTimed(const std::string& name, const Target& t,
                                              const std::function<void(benchmark::State&, const Target&)>& fn)
{
    return benchmark::RegisterBenchmark((name + "/" + t.label.toStdString()).c_str(),
                                        [fn, t](benchmark::State& state) { fn(state, t); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

int runAgainstScan(int argc, char** argv, const std::function<void(const Target&)>& registerFor,
                   const std::function<void(const RatioReporter&, const std::vector<Target>&)>& report)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const DemoCompanies companies;
    if (!companies.ok())
        return 1;
    for (const Target& t : companies.targets()) {
        registerTimed("MovRecScan", t, scanMovRec);
        if (registerFor)
            registerFor(t);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (report)
        report(reporter, companies.targets());
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
