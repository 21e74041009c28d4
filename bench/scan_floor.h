#pragma once

// The engines' own C APIs reading the whole of MovRec grouped by employee:
// the floor that bench/db_read measures the row path against, and that later
// benchmarks state their targets against in the same run.

#include "bench_company.h"

#include "common/numbers/currency.h"

#include <QElapsedTimer>
#include <QString>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace bench {

extern const char* const kScanSql;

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

struct RawLite {
    sqlite3* db = nullptr;
    explicit RawLite(const Target& t, const QString& database);
    ~RawLite();
};
Currency liteAmount(sqlite3_stmt* st, int i);
QString liteText(sqlite3_stmt* st, int i);
Totals rawLiteScan(RawLite& r);

struct RawPg {
    PGconn* conn = nullptr;
    RawPg(const Target& t, const QString& database);
    ~RawPg();
};
Currency pgAmount(const PGresult* res, int row, int i);
QString pgText(const PGresult* res, int row, int i);
void pgScanRows(const PGresult* res, Grouping& g);
Totals rawPgScan(RawPg& r);
Totals rawPgScanSingleRow(RawPg& r);

// The best of `repeats` engine scans of the company, in milliseconds; the
// totals of the last one in `totals`.
double scanFloorMs(const Target& t, const QString& database, int repeats, Totals* totals = nullptr);

}  // namespace bench
