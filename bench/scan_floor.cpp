#include "scan_floor.h"

#include "common/numbers/currency_db.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace bench {

extern const char* const kKeySql =
    "SELECT IDRemunDesconto, Quantidade, ValRemunDesconto FROM MovRec "
    "WHERE Empregado = ? AND Ano = ? AND Mes = ? ORDER BY NumRegisto";

QString employeeCode(int i) { return QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')); }

extern const char* const kScanSql =
    "SELECT Empregado, Ano, Mes, IDRemunDesconto, Quantidade, ValRemunDesconto FROM MovRec "
    "ORDER BY Empregado, Ano, Mes, NumRegisto";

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

static void pgScanRows(const PGresult* res, Grouping& g)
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

Totals oursScan(db::Connection& c)
{
    db::Recordset rs = c.query(QLatin1String(kScanSql));
    Grouping g;
    for (; !rs.eof(); rs.moveNext()) {
        const QString code = rs.field(QStringLiteral("Empregado")).toString();
        const QString year = rs.field(QStringLiteral("Ano")).toString();
        const int month = rs.field(QStringLiteral("Mes")).toInt();
        const Currency amount = currencyOrZero(rs.field(QStringLiteral("Quantidade")))
                                * currencyOrZero(rs.field(QStringLiteral("ValRemunDesconto")));
        g.row(code, rs.field(QStringLiteral("IDRemunDesconto")).toString() == QLatin1String("R"), amount,
              month + year.size());
    }
    if (!rs.ok())
        std::fprintf(stderr, "scan: %s\n", qPrintable(rs.error().text()));
    return g.done();
}

std::vector<double> timeEach(const std::vector<std::function<void()>>& variants, int repeats)
{
    std::vector<std::vector<double>> ms(variants.size());
    for (int r = 0; r < repeats; ++r) {
        for (size_t v = 0; v < variants.size(); ++v) {
            QElapsedTimer t;
            t.start();
            variants[v]();
            ms[v].push_back(double(t.nsecsElapsed()) / 1e6);
        }
    }
    std::vector<double> out;
    for (auto& m : ms) {
        std::sort(m.begin(), m.end());
        out.push_back(m[m.size() / 2]);
    }
    return out;
}

QString fmt(const std::optional<double>& v) { return v ? QString::number(*v, 'f', 2) : QStringLiteral("n/a"); }

bool check(const char* what, const Totals& a, const Totals& b)
{
    if (a == b && a.rows > 0)
        return true;
    std::fprintf(stderr, "%s: results differ (%lld rows, %s) against (%lld rows, %s)\n", what, a.rows,
                 qPrintable(a.net.toString()), b.rows, qPrintable(b.net.toString()));
    return false;
}

RawLite::RawLite(const Target& t, const QString& database)
{
    const QByteArray file = db::Connection::sqliteFile(t.spec, database).toUtf8();
    sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
}

RawLite::~RawLite() { sqlite3_close(db); }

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

Totals rawLitePerKey(RawLite& r, int employees, const QString& year)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(r.db, kKeySql, -1, &st, nullptr);
    const QByteArray y = year.toUtf8();
    Grouping g;
    for (int e = 0; e < employees; ++e) {
        const QString code = employeeCode(e);
        const QByteArray c = code.toUtf8();
        for (int m = 1; m <= kMonths; ++m) {
            sqlite3_reset(st);
            sqlite3_bind_text(st, 1, c.constData(), int(c.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, y.constData(), int(y.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 3, m);
            while (sqlite3_step(st) == SQLITE_ROW)
                g.row(code, liteText(st, 0) == QLatin1String("R"), liteAmount(st, 1) * liteAmount(st, 2));
        }
    }
    sqlite3_finalize(st);
    return g.done();
}

Totals rawPgPerKey(RawPg& r, int employees, const QString& year)
{
    QByteArray text = kKeySql;
    for (int i = 1; text.contains('?'); ++i)
        text.replace(text.indexOf('?'), 1, "$" + QByteArray::number(i));
    PQclear(PQprepare(r.conn, "perkey", text.constData(), 3, nullptr));
    const QByteArray y = year.toUtf8();
    Grouping g;
    for (int e = 0; e < employees; ++e) {
        const QString code = employeeCode(e);
        const QByteArray c = code.toUtf8();
        for (int m = 1; m <= kMonths; ++m) {
            const QByteArray month = QByteArray::number(m);
            const char* values[] = {c.constData(), y.constData(), month.constData()};
            PGresult* res = PQexecPrepared(r.conn, "perkey", 3, values, nullptr, nullptr, 0);
            const int n = PQntuples(res);
            for (int row = 0; row < n; ++row)
                g.row(code, pgText(res, row, 0) == QLatin1String("R"), pgAmount(res, row, 1) * pgAmount(res, row, 2));
            PQclear(res);
        }
    }
    PQclear(PQexec(r.conn, "DEALLOCATE perkey"));
    return g.done();
}

double perKeyFloorMs(const Target& t, const QString& database, int employees, const QString& year, int repeats)
{
    double best = -1;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        if (t.spec.engine == db::Engine::PostgreSQL) {
            RawPg r(t, database);
            timer.start();
            rawPgPerKey(r, employees, year);
        } else {
            RawLite r(t, database);
            timer.start();
            rawLitePerKey(r, employees, year);
        }
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        best = best < 0 ? ms : std::min(best, ms);
    }
    return best;
}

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
