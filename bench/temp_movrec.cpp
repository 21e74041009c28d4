// Building the temporary copies of the movement tables without a filter on
// the demo company (2,000 employees, one year), beside the whole scan of
// bench/db_scan and the engine's own scan floor of bench/db_read in the same
// run, on SQLite and, when QUORVATH_TEST_PG_HOST/PORT/USER are set, on
// PostgreSQL. Target: at most 5 times each. The last line gives the ratios.

#include "bench_company.h"
#include "scan_floor.h"

#include "demo/demo_company.h"
#include "payroll/support/tempmovrec.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRepeats = 7;

struct Ratios {
    std::optional<double> scan, floor;
};

Ratios measure(const bench::Target& t)
{
    Ratios out;
    const QString database = demo::companyDatabase(QStringLiteral("0001"));
    db::Connection c;
    db::DbError e;
    if (!c.open(t.spec, database, t.login, QString(), {}, &e)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(t.label), qPrintable(e.text()));
        return out;
    }
    const bool pg = t.spec.engine == db::Engine::PostgreSQL;
    std::unique_ptr<bench::RawLite> lite = pg ? nullptr : std::make_unique<bench::RawLite>(t, database);
    std::unique_ptr<bench::RawPg> rawpg = pg ? std::make_unique<bench::RawPg>(t, database) : nullptr;
    bench::Totals floorTotals, floorRowTotals;
    qint64 scanned = 0;
    QString error;
    bool built = true;
    // Each variant in turn, the median of kRepeats; the copies of the last
    // round are dropped before each build, outside its time.
    std::vector<std::vector<double>> runs(pg ? 4 : 3);
    const auto timed = [&](size_t v, const std::function<void()>& f) {
        QElapsedTimer timer;
        timer.start();
        f();
        runs[v].push_back(double(timer.nsecsElapsed()) / 1e6);
    };
    for (int r = 0; r < kRepeats; ++r) {
        timed(0, [&] { floorTotals = pg ? bench::rawPgScan(*rawpg) : bench::rawLiteScan(*lite); });
        timed(1, [&] { bench::scanMovRecOnce(c, &scanned, &e); });
        DropTempMovRec(c);
        timed(2, [&] { built = built && CreateTempMovRec(c, {}, &error); });
        if (pg)
            timed(3, [&] { floorRowTotals = bench::rawPgScanSingleRow(*rawpg); });
    }
    std::vector<double> ms;
    for (std::vector<double>& m : runs) {
        std::sort(m.begin(), m.end());
        ms.push_back(m[m.size() / 2]);
    }
    if (!built || e.isError()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(t.label), qPrintable(built ? e.text() : error));
        return out;
    }
    const qint64 movRec = c.scalar(QStringLiteral("SELECT COUNT(*) FROM tmp_MovRec")).toLongLong();
    const qint64 descontos = c.scalar(QStringLiteral("SELECT COUNT(*) FROM tmp_MovRec_Descontos")).toLongLong();
    if (movRec != floorTotals.rows || movRec != c.scalar(QStringLiteral("SELECT COUNT(*) FROM MovRec")).toLongLong()) {
        std::fprintf(stderr, "%s: the copy holds %lld of %lld movement rows\n", qPrintable(t.label), movRec, floorTotals.rows);
        return out;
    }
    DropTempMovRec(c);
    const double floor = pg ? std::min(ms[0], ms[3]) : ms[0];
    std::printf("%s copies of %lld movement rows and %lld deduction lines: %.1f ms; db_scan %.1f ms; C API scan %.1f ms\n",
                qPrintable(t.label), movRec, descontos, ms[2], ms[1], floor);
    out.scan = ms[2] / ms[1];
    out.floor = ms[2] / floor;
    std::fflush(stdout);
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bench::DemoCompanies companies;
    if (!companies.ok())
        return 1;
    Ratios lite, pg;
    for (const bench::Target& t : companies.targets())
        (t.spec.engine == db::Engine::PostgreSQL ? pg : lite) = measure(t);
    if (companies.targets().size() < 2)
        std::printf("PostgreSQL not configured (QUORVATH_TEST_PG_HOST/PORT/USER): its ratios are n/a\n");
    std::printf("ratio copies/db_scan sqlite=%s postgresql=%s copies/floor sqlite=%s postgresql=%s (target at most 5)\n",
                qPrintable(bench::fmt(lite.scan)), qPrintable(bench::fmt(pg.scan)), qPrintable(bench::fmt(lite.floor)),
                qPrintable(bench::fmt(pg.floor)));
    return 0;
}
