#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <QVariantList>
#include <functional>

namespace db {

// How a shared read routine runs its statements when its caller decides (a
// statement prepared once for many runs, say); empty, the connection's own
// query.
using QueryRunner = std::function<Recordset(const QString& sql, const QVariantList& params)>;

inline Recordset runQuery(Connection& c, const QueryRunner& runner, const QString& sql, const QVariantList& params = {})
{
    return runner ? runner(sql, params) : c.query(sql, params);
}

}  // namespace db
