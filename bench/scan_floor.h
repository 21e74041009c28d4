#pragma once

// The whole scan of MovRec in employee order, through the engines' own C
// APIs (the floor that bench/db_read measures our layer against) and
// through our layer, and the timing and reporting that the benchmarks
// share, so that every ratio is taken against the same work.

#include "bench_company.h"
#include "common/numbers/currency.h"
#include "platform/db/connection.h"

#include <QString>
#include <functional>
#include <memory>
#include <libpq-fe.h>
#include <optional>
#include <sqlite3.h>
#include <vector>

namespace bench {

extern const char* const kScanSql;
// One employee's month of MovRec (employee, year, month bound).
extern const char* const kKeySql;
inline constexpr int kMonths = 12;
// The demo company's code of the i-th employee (from 0).
QString employeeCode(int i);

// The value every variant computes: the company's net total and a count.
struct Totals {
    Currency net;
    qint64 rows = 0;
    qint64 check = 0;  // uses the year and month read, so that no variant skips them
    int groups = 0;
    bool operator==(const Totals&) const = default;
};

struct Grouping {
    QString employee;
    Currency employeeTotal;
    Totals t;
    void row(const QString& code, bool remuneration, Currency amount, qint64 check = 0)
    {
        t.check += check;
        if (code != employee) {
            t.net += employeeTotal;
            employeeTotal = Currency();
            employee = code;
            ++t.groups;
        }
        if (remuneration)
            employeeTotal += amount;
        else
            employeeTotal -= amount;
        ++t.rows;
    }
    Totals done()
    {
        t.net += employeeTotal;
        employeeTotal = Currency();
        return t;
    }
};

// The SQLite file of a database, read-only through the C API.
struct RawLite {
    sqlite3* db = nullptr;
    RawLite(const Target& t, const QString& database);
    ~RawLite();
};

// A libpq connection on the database's schema.
struct RawPg {
    PGconn* conn = nullptr;
    RawPg(const Target& t, const QString& database);
    ~RawPg();
};

Currency liteAmount(sqlite3_stmt* st, int i);
QString liteText(sqlite3_stmt* st, int i);
Currency pgAmount(const PGresult* res, int row, int i);
QString pgText(const PGresult* res, int row, int i);

Totals rawLiteScan(RawLite& r);
// The whole result at once.
Totals rawPgScan(RawPg& r);
// Row by row, as a forward scan of unbounded size must read.
Totals rawPgScanSingleRow(RawPg& r);
// The same scan through platform/db.
Totals oursScan(db::Connection& c);

// One statement per employee and month of the year, the first `employees`
// employees, through the engines' own calls.
Totals rawLitePerKey(RawLite& r, int employees, const QString& year);
Totals rawPgPerKey(RawPg& r, int employees, const QString& year);


// Median of `repeats` runs, each variant run in turn so that drift hits all.
std::vector<double> timeEach(const std::vector<std::function<void()>>& variants, int repeats);

// The best of `repeats` engine scans of the company, in milliseconds; the
// totals of the last one in `totals`.
double scanFloorMs(const Target& t, const QString& database, int repeats, Totals* totals = nullptr);

// The best of `repeats` of those per-key reads, in milliseconds.
double perKeyFloorMs(const Target& t, const QString& database, int employees, const QString& year, int repeats);

QString fmt(const std::optional<double>& v);
// Whether two variants computed the same, non-empty result (printed when not).
bool check(const char* what, const Totals& a, const Totals& b);

}  // namespace bench
