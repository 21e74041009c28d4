#include "platform/db/sqlite_functions.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

namespace db {

bool likeNoCaseMatch(const QString& value, const QString& pattern)
{
    const QString v = value.toUpper();
    const QString p = pattern.toUpper();
    // Greedy match with one backtrack point per "%", linear in practice.
    qsizetype vi = 0, pi = 0, starP = -1, starV = 0;
    while (vi < v.size()) {
        if (pi < p.size() && (p.at(pi) == u'_' || p.at(pi) == v.at(vi))) {
            ++vi;
            ++pi;
        } else if (pi < p.size() && p.at(pi) == u'%') {
            starP = pi++;
            starV = vi;
        } else if (starP >= 0) {
            pi = starP + 1;
            vi = ++starV;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p.at(pi) == u'%')
        ++pi;
    return pi == p.size();
}

namespace {

void likeNoCase(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto text = [](sqlite3_value* v) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    };
    sqlite3_result_int(ctx, likeNoCaseMatch(text(argv[0]), text(argv[1])) ? 1 : 0);
}

}  // namespace

bool registerSqliteFunctions(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3* raw = *static_cast<sqlite3* const*>(handle.constData());
    if (!raw)
        return false;
    return sqlite3_create_function(raw, "like_nocase", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &likeNoCase,
                                   nullptr, nullptr)
           == SQLITE_OK;
}

}  // namespace db
