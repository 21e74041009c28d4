#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
struct DbError;
}  // namespace db

// A condition that picks rows, handed by a caller to a routine that builds
// the statement: a column of the table, a comparison and a bound value, never
// a fragment of SQL text. Conditions of a filter are joined by AND.
struct RowCondition {
    enum class Op { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

    QString column;
    Op op = Op::Equal;
    QVariant value;

    static RowCondition equal(const QString& column, const QVariant& value) { return {column, Op::Equal, value}; }
    static RowCondition greater(const QString& column, const QVariant& value) { return {column, Op::Greater, value}; }
};

using RowFilter = QList<RowCondition>;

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
