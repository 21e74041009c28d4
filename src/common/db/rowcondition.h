#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include "platform/db/filter.h"

namespace db {
class Connection;
struct DbError;
}  // namespace db

// Rows are picked by a db::Filter (column, comparison, bound value; joined by
// AND), never by a fragment of SQL text.
using RowFilter = db::Filter;

// Checks a table name ("Table" or "Database.Table") and the listed columns
// against the catalogue of the connection. On failure error says which name.
bool checkTableColumns(db::Connection& c, const QString& table, const QStringList& columns, db::DbError* error);

// " WHERE a = ? AND b > ?" (empty for an empty filter) and the values to bind,
// after checking every column against the table.
bool buildWhere(db::Connection& c, const QString& table, const RowFilter& filter, QString* where,
                QVariantList* params, db::DbError* error);

// The first row that the filter picks, in NumRegisto order when the table has
// that key: row then names that row alone (NumRegisto = n); without the key it
// is the filter itself. found tells whether any row matches.
bool pickFirstRow(db::Connection& c, const QString& table, const RowFilter& filter, RowFilter* row, bool* found,
                  db::DbError* error);
