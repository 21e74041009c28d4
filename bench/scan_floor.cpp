#include "scan_floor.h"

#include "platform/db/connection.h"

#include <algorithm>
#include <cstdlib>

namespace bench {

const char* const kScanSql =
    "SELECT Empregado, Ano, Mes, IDRemunDesconto, Quantidade, ValRemunDesconto FROM MovRec "
    "ORDER BY Empregado, Ano, Mes, NumRegisto";

RawLite::RawLite(const Target& t, const QString& database)
{
    const QByteArray file = db::Connection::sqliteFile(t.spec, database).toUtf8();
    sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
}

RawLite::~RawLite() { sqlite3_close(db); }

Currency liteAmount(sqlite3_stmt* st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        return Currency::fromInteger(sqlite3_column_int64(st, i)).value_or(Currency());
    case SQLITE_FLOAT:
        return Currency::fromDouble(sqlite3_column_double(st, i)).value_or(Currency());
    case SQLITE_NULL:
        return Currency();
    default:
        return Currency::fromString(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))))
            .value_or(Currency());
    }
}

QString liteText(sqlite3_stmt* st, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
}

Totals rawLiteScan(RawLite& r)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(r.db, kScanSql, -1, &st, nullptr);
    Grouping g;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString code = liteText(st, 0);
        const QString year = liteText(st, 1);
        const int month = sqlite3_column_int(st, 2);
        const Currency amount = liteAmount(st, 4) * liteAmount(st, 5);
        g.row(code, liteText(st, 3) == QLatin1String("R"), amount, month + year.size());
    }
    sqlite3_finalize(st);
    return g.done();
}

RawPg::RawPg(const Target& t, const QString& database)
{
    const QByteArray host = t.spec.host.toUtf8(), port = QByteArray::number(t.spec.port),
                     name = t.spec.database.toUtf8(), user = t.login.toUtf8();
    const char* keys[] = {"host", "port", "dbname", "user", nullptr};
    const char* values[] = {host.constData(), port.constData(), name.constData(), user.constData(), nullptr};
    conn = PQconnectdbParams(keys, values, 0);
    const QByteArray path = "SET search_path TO " + db::Connection::schemaName(database).toUtf8() + ", tovranaconfig";
    PQclear(PQexec(conn, path.constData()));
}

RawPg::~RawPg() { PQfinish(conn); }

Currency pgAmount(const PGresult* res, int row, int i)
{
    if (PQgetisnull(res, row, i))
        return Currency();
    return Currency::fromString(QString::fromLatin1(PQgetvalue(res, row, i), PQgetlength(res, row, i)))
        .value_or(Currency());
}

QString pgText(const PGresult* res, int row, int i)
{
    return QString::fromUtf8(PQgetvalue(res, row, i), PQgetlength(res, row, i));
}

void pgScanRows(const PGresult* res, Grouping& g)
{
    const int n = PQntuples(res);
    for (int row = 0; row < n; ++row) {
        const QString code = pgText(res, row, 0);
        const QString year = pgText(res, row, 1);
        const int month = int(std::strtol(PQgetvalue(res, row, 2), nullptr, 10));
        const Currency amount = pgAmount(res, row, 4) * pgAmount(res, row, 5);
        g.row(code, pgText(res, row, 3) == QLatin1String("R"), amount, month + year.size());
    }
}

// The whole result at once.
Totals rawPgScan(RawPg& r)
{
    Grouping g;
    PGresult* res = PQexecParams(r.conn, kScanSql, 0, nullptr, nullptr, nullptr, nullptr, 0);
    pgScanRows(res, g);
    PQclear(res);
    return g.done();
}

// Row by row, as a forward scan of unbounded size must read.
Totals rawPgScanSingleRow(RawPg& r)
{
    Grouping g;
    PQsendQueryParams(r.conn, kScanSql, 0, nullptr, nullptr, nullptr, nullptr, 0);
    PQsetSingleRowMode(r.conn);
    while (PGresult* res = PQgetResult(r.conn)) {
        pgScanRows(res, g);
        PQclear(res);
    }
    return g.done();
}

// The engine's own scan of MovRec: the faster of its ways of reading it.
double scanFloorMs(const Target& t, const QString& database, int repeats, Totals* totals)
{
    double best = -1;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        Totals got;
        if (t.spec.engine == db::Engine::PostgreSQL) {
            RawPg r(t, database);
            timer.start();
            got = rawPgScan(r);
            double ms = double(timer.nsecsElapsed()) / 1e6;
            timer.start();
            rawPgScanSingleRow(r);
            ms = std::min(ms, double(timer.nsecsElapsed()) / 1e6);
            best = best < 0 ? ms : std::min(best, ms);
        } else {
            RawLite r(t, database);
            timer.start();
            got = rawLiteScan(r);
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            best = best < 0 ? ms : std::min(best, ms);
        }
        if (totals)
            *totals = got;
    }
    return best;
}

}  // namespace bench
