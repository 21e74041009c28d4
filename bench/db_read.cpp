// The row path of platform/db against the engines' own C APIs, on the same
// generated company, in one run: the whole scan of MovRec grouped by employee,
// one statement per employee and month, an open-query-close routine against a
// connection kept open, and the peak memory of long forward scans. The last
// line gives the ratios later benchmarks state their targets against.
//
//   build/bench/db_read                 SQLite, and PostgreSQL when
//                                       QUORVATH_TEST_PG_HOST/PORT/USER are set
//   build/bench/db_read --employees N   size of the company of the scans (2000)
//   build/bench/db_read --peak-employees N   size of the company of the memory
//                                       scans (21000: over 1,000,000 rows)

#include "bench_company.h"
#include "scan_floor.h"
#include "common/db/connections.h"
#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "demo/demo_company.h"
#include "platform/db/connection.h"
#include "platform/db/connection_pool.h"
#include "support/scratch_db.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kOpenCalls = 2000;
constexpr int kRepeats = 7;

const char* const kOneSql = "SELECT Nome, CategProfis FROM Empregados WHERE Codigo = ?";

using bench::check;
using bench::employeeCode;
using bench::kKeySql;
using bench::kMonths;
using bench::rawLitePerKey;
using bench::rawPgPerKey;
using bench::fmt;
using bench::Grouping;
using bench::kScanSql;
using bench::liteAmount;
using bench::liteText;
using bench::oursScan;
using bench::pgAmount;
using bench::pgText;
using bench::RawLite;
using bench::RawPg;
using bench::rawLiteScan;
using bench::rawPgScan;
using bench::rawPgScanSingleRow;
using bench::Target;
using bench::Totals;

std::vector<double> timeEach(const std::vector<std::function<void()>>& variants)
{
    return bench::timeEach(variants, kRepeats);
}

QString company(const char* code) { return demo::companyDatabase(QLatin1String(code)); }


bool generate(const Target& t, const char* code, int employees, int years)
{
    return bench::generateCompany(t, QLatin1String(code), employees, years);
}

// --- the engines' own calls --------------------------------------------------

// --- our layer ---------------------------------------------------------------

Totals oursPerKey(db::Connection& c, int employees, const QString& year)
{
    db::Statement st = c.prepare(QLatin1String(kKeySql));
    Grouping g;
    for (int e = 0; e < employees; ++e) {
        const QString code = employeeCode(e);
        for (int m = 1; m <= kMonths; ++m) {
            db::Recordset rs = st.query({code, year, m});
            for (; !rs.eof(); rs.moveNext())
                g.row(code, rs.field(QStringLiteral("IDRemunDesconto")).toString() == QLatin1String("R"),
                      currencyOrZero(rs.field(QStringLiteral("Quantidade")))
                          * currencyOrZero(rs.field(QStringLiteral("ValRemunDesconto"))));
        }
    }
    if (!st.error().isError())
        return g.done();
    std::fprintf(stderr, "per key: %s\n", qPrintable(st.error().text()));
    return {};
}

// The usual routine: open the company, run one query, close.
qint64 oneQuery(db::Connection& c, int i)
{
    db::Recordset rs = c.query(QLatin1String(kOneSql), {employeeCode(i % 2000)});
    return rs.eof() ? 0 : rs.field(QStringLiteral("Nome")).toString().size();
}

qint64 oursOpenPerCall()
{
    qint64 sum = 0;
    for (int i = 0; i < kOpenCalls; ++i) {
        db::Connection c;
        if (!OpenEmpresaConnection(c))
            return -1;
        sum += oneQuery(c, i);
    }
    return sum;
}

qint64 oursKeptOpen(db::Connection& c)
{
    qint64 sum = 0;
    for (int i = 0; i < kOpenCalls; ++i)
        sum += oneQuery(c, i);
    return sum;
}

// --- timing --------------------------------------------------------------------

struct Ratios {
    std::optional<double> scan, perKey, open, peak;
};

// The memory scans run in children started by a small process forked when
// the benchmark began: Linux keeps a process's peak across exec, so a child
// forked from the grown benchmark would report the benchmark's own peak.
struct Spawner {
    int request = -1;
    int reply = -1;
};

Spawner& spawner()
{
    static Spawner s;
    return s;
}

QByteArray readLine(int fd)
{
    QByteArray line;
    char c;
    while (read(fd, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

// Runs "self --peak-child ARGS..." for each request line and answers with its
// output line.
[[noreturn]] void serveSpawns(int request, int reply)
{
    for (;;) {
        const QByteArray line = readLine(request);
        if (line.isEmpty())
            _exit(0);
        const QList<QByteArray> parts = line.split('\t');
        int out[2];
        if (pipe(out) != 0)
            _exit(1);
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            std::vector<const char*> argv = {"db_read", "--peak-child"};
            for (const QByteArray& p : parts)
                argv.push_back(p.constData());
            argv.push_back(nullptr);
            execv("/proc/self/exe", const_cast<char* const*>(argv.data()));
            _exit(127);
        }
        close(out[1]);
        const QByteArray answer = readLine(out[0]);
        close(out[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        const QByteArray result = (WIFEXITED(status) && WEXITSTATUS(status) == 0 ? answer : QByteArray("-")) + '\n';
        if (write(reply, result.constData(), size_t(result.size())) < 0)
            _exit(1);
    }
}

void startSpawner()
{
    int request[2], reply[2];
    if (pipe(request) != 0 || pipe(reply) != 0)
        return;
    const pid_t pid = fork();
    if (pid == 0) {
        close(request[1]);
        close(reply[0]);
        serveSpawns(request[0], reply[1]);
    }
    close(request[0]);
    close(reply[1]);
    if (pid > 0)
        spawner() = {request[1], reply[0]};
}

// Peak resident memory of a child that scans `rows` rows forward.
std::optional<long> childPeak(const Target& t, const char* code, long rows)
{
    const Spawner& s = spawner();
    const QByteArray line = t.spec.toString().toUtf8() + '\t' + t.login.toUtf8() + '\t' + company(code).toUtf8() + '\t'
                            + QByteArray::number(qint64(rows)) + '\n';
    if (s.request < 0 || write(s.request, line.constData(), size_t(line.size())) < 0)
        return std::nullopt;
    bool ok = false;
    const long kb = readLine(s.reply).toLong(&ok);
    if (!ok) {
        std::fprintf(stderr, "%s: memory scan of %ld rows failed\n", qPrintable(t.label), rows);
        return std::nullopt;
    }
    return kb;
}

int peakChild(const QStringList& args)
{
    const auto spec = db::ServerSpec::parse(args.value(0));
    if (!spec)
        return 2;
    db::Connection c;
    db::DbError e;
    if (!c.open(*spec, args.value(2), args.value(1), QString(), {}, &e)) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    db::Recordset rs = c.query(QLatin1String(kScanSql) + QStringLiteral(" LIMIT ?"), {args.value(3).toLongLong()});
    Grouping g;
    for (; !rs.eof(); rs.moveNext())
        g.row(rs.field(QStringLiteral("Empregado")).toString(),
              rs.field(QStringLiteral("IDRemunDesconto")).toString() == QLatin1String("R"),
              currencyOrZero(rs.field(QStringLiteral("Quantidade"))) * currencyOrZero(rs.field(QStringLiteral("ValRemunDesconto"))));
    const Totals t = g.done();
    if (!rs.ok() || t.rows != args.value(3).toLongLong()) {
        std::fprintf(stderr, "read %lld rows: %s\n", t.rows, qPrintable(rs.error().text()));
        return 1;
    }
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("%ld\n", u.ru_maxrss);
    return 0;
}

Ratios measure(const Target& t, int employees, int peakEmployees)
{
    Ratios out;
    const bool pg = t.spec.engine == db::Engine::PostgreSQL;
    if (!generate(t, "0001", employees, 1))
        return out;
    const QString database = company("0001");
    db::Connection c;
    db::DbError e;
    if (!c.open(t.spec, database, t.login, QString(), {}, &e)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(t.label), qPrintable(e.text()));
        return out;
    }
    const QString year = c.scalar(QStringLiteral("SELECT MAX(Ano) FROM MovRec")).toString();

    // Whole scan.
    std::unique_ptr<RawLite> lite = pg ? nullptr : std::make_unique<RawLite>(t, database);
    std::unique_ptr<RawPg> rawpg = pg ? std::make_unique<RawPg>(t, database) : nullptr;
    Totals floorTotals, floorRowTotals, ours;
    std::vector<std::function<void()>> scans = {
        [&] { floorTotals = pg ? rawPgScan(*rawpg) : rawLiteScan(*lite); },
        [&] { ours = oursScan(c); },
    };
    if (pg)
        scans.push_back([&] { floorRowTotals = rawPgScanSingleRow(*rawpg); });
    std::vector<double> ms = timeEach(scans);
    if (check("scan", floorTotals, ours) && (!pg || check("scan row by row", floorRowTotals, ours))) {
        double floor = ms[0];
        if (pg)
            floor = std::min(floor, ms[2]);
        std::printf("%s scan of %lld rows: C API %.1f ms%s, ours %.1f ms\n", qPrintable(t.label), ours.rows, ms[0],
                    pg ? qPrintable(QStringLiteral(" (row by row %1 ms)").arg(ms[2], 0, 'f', 1)) : "", ms[1]);
        out.scan = ms[1] / floor;
    }

    // One statement per employee and month.
    ms = timeEach({
        [&] { floorTotals = pg ? rawPgPerKey(*rawpg, employees, year) : rawLitePerKey(*lite, employees, year); },
        [&] { ours = oursPerKey(c, employees, year); },
    });
    if (check("per key", floorTotals, ours)) {
        std::printf("%s %d x %d keyed statements: C API %.1f ms, ours %.1f ms\n", qPrintable(t.label), employees, kMonths, ms[0],
                    ms[1]);
        out.perKey = ms[1] / ms[0];
    }
    lite.reset();
    rawpg.reset();

    // Open, query, close against a connection kept open.
    SessionValues& s = gSession();
    s.ServerName = t.spec.toString();
    s.SQLLogin = t.login;
    s.SQLPassword = QString();
    s.WindowsAuth = false;
    s.BaseDadosEmpresa = database;
    qint64 a = 0, b = 0;
    ms = timeEach({[&] { a = oursOpenPerCall(); }, [&] { b = oursKeptOpen(c); }});
    db::clearConnectionPool();
    if (a == b && a > 0) {
        std::printf("%s %d open-query-close calls: %.1f ms, on one open connection %.1f ms\n", qPrintable(t.label), kOpenCalls,
                    ms[0], ms[1]);
        out.open = ms[0] / ms[1];
    } else {
        std::fprintf(stderr, "%s: open per call failed\n", qPrintable(t.label));
    }
    c.close();

    // Peak memory of forward scans.
    if (!generate(t, "0002", peakEmployees, 2))
        return out;
    const std::optional<long> small = childPeak(t, "0002", 100000);
    const std::optional<long> large = childPeak(t, "0002", 1000000);
    if (small && large) {
        std::printf("%s peak memory: 100,000 rows %ld kB, 1,000,000 rows %ld kB\n", qPrintable(t.label), *small, *large);
        out.peak = double(*large) / double(*small);
    }
    std::fflush(stdout);
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || qstrcmp(argv[1], "--peak-child") != 0)
        startSpawner();
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("--peak-child"))
        return peakChild(args.mid(1));
    int employees = 2000;
    int peakEmployees = 21000;  // two years of these are over 1,000,000 movement lines
    for (int i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--employees"))
            employees = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--peak-employees"))
            peakEmployees = args[i + 1].toInt();
    }

    testsupport::ScratchServer sqliteServer(db::Engine::SQLite);
    if (!sqliteServer.ok())
        return 1;
    const Ratios lite = measure({QStringLiteral("SQLite"), sqliteServer.spec(), sqliteServer.login()}, employees, peakEmployees);

    Ratios pg;
    std::unique_ptr<testsupport::ScratchServer> pgServer;
    if (testsupport::ScratchServer::postgresConfigured()) {
        pgServer = std::make_unique<testsupport::ScratchServer>(db::Engine::PostgreSQL);
        if (pgServer->ok())
            pg = measure({QStringLiteral("PostgreSQL"), pgServer->spec(), pgServer->login()}, employees, peakEmployees);
        else
            std::fprintf(stderr, "PostgreSQL: %s\n", qPrintable(pgServer->error()));
    } else {
        std::printf("PostgreSQL not configured (QUORVATH_TEST_PG_HOST/PORT/USER): its ratios are n/a\n");
    }

    std::printf("ratio scan sqlite=%s postgresql=%s perkey sqlite=%s postgresql=%s open sqlite=%s postgresql=%s "
                "peak sqlite=%s postgresql=%s\n",
                qPrintable(fmt(lite.scan)), qPrintable(fmt(pg.scan)), qPrintable(fmt(lite.perKey)),
                qPrintable(fmt(pg.perKey)), qPrintable(fmt(lite.open)), qPrintable(fmt(pg.open)),
                qPrintable(fmt(lite.peak)), qPrintable(fmt(pg.peak)));
    return 0;
}
