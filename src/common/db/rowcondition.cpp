#include "common/db/rowcondition.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"

#include <QStringList>

bool checkTableColumns(db::Connection& c, const QString& table, const QStringList& columns, db::DbError* error)
{
    const QStringList parts = table.split(QLatin1Char('.'));
    bool namesOk = parts.size() <= 2;
    for (const QString& p : parts)
        namesOk = namesOk && db::Dialect::isValidIdentifier(p);
    if (!namesOk || !c.dialect().tableExists(c, table))
        return db::fail(error, QStringLiteral("Tabela inválida: %1").arg(table));
    const QStringList known = c.dialect().columnNames(c, table);
    for (const QString& column : columns) {
        if (!db::Dialect::isValidIdentifier(column) || !known.contains(column, Qt::CaseInsensitive))
            return db::fail(error, QStringLiteral("Campo inválido: %1").arg(column));
    }
    return true;
}

bool buildWhere(db::Connection& c, const QString& table, const RowFilter& filter, QString* where,
                QVariantList* params, db::DbError* error)
{
    if (!checkTableColumns(c, table, filter.columns(), error))
        return false;
    QString terms;
    if (!filter.toSql(&terms, params))
        return db::fail(error, QStringLiteral("Condição inválida"));
    *where = terms.isEmpty() ? QString() : QStringLiteral(" WHERE ") + terms;
    return true;
}

bool pickFirstRow(db::Connection& c, const QString& table, const RowFilter& filter, RowFilter* row, bool* found,
                  db::DbError* error)
{
    *found = false;
    QString where;
    QVariantList params;
    if (!buildWhere(c, table, filter, &where, &params, error))
        return false;
    const bool keyed = c.dialect().columnExists(c, table, QStringLiteral("NumRegisto"));
    const QString sql = keyed ? QStringLiteral("SELECT NumRegisto FROM %1%2 ORDER BY NumRegisto%3")
                                    .arg(table, where, c.dialect().limit(1))
                              : QStringLiteral("SELECT 1 FROM %1%2%3").arg(table, where, c.dialect().limit(1));
    db::Recordset rs = c.query(sql, params);
    if (!rs.ok()) {
        if (error)
            *error = rs.error();
        return false;
    }
    *found = !rs.eof();
    *row = keyed && *found ? RowFilter(QStringLiteral("NumRegisto"), rs.field(0).value()) : filter;
    return true;
}
