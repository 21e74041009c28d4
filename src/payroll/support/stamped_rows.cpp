#include "payroll/support/stamped_rows.h"

#include "common/session/session_values.h"
#include "platform/db/dialect.h"

namespace {

bool failWith(db::Connection& c, db::DbError* error)
{
    const db::DbError e = c.lastError() ? c.lastError() : db::DbError::other(0, QStringLiteral("Registo não gravado."));
    return db::fail(error, e);
}

// Texts are stored as given: an empty text stays empty, never Null.
QVariantList bound(const QVariantList& values)
{
    QVariantList out = values;
    for (QVariant& v : out)
        if (v.typeId() == QMetaType::QString && v.toString().isNull())
            v = QStringLiteral("");
    out << gSession().UserLogin;
    return out;
}

}  // namespace

bool InsertStampedRow(db::Connection& c, const QString& table, const QStringList& columns, const QVariantList& values,
                      qint64* numRegisto, db::DbError* error)
{
    const QString sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
                        + QStringLiteral(", DataSys, Utilizador) VALUES (")
                        + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QStringLiteral(", ")
                        + c.dialect().now() + QStringLiteral(", ?)");
    const QVariantList params = bound(values);
    const qint64 id = c.insertReturningId(sql, params);
    if (id <= 0)
        return failWith(c, error);
    if (numRegisto)
        *numRegisto = id;
    return true;
}

bool UpdateStampedRow(db::Connection& c, const QString& table, const QStringList& columns, const QVariantList& values,
                      qint64 numRegisto, bool* found, db::DbError* error)
{
    QString sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ");
    for (const QString& column : columns)
        sql += column + QStringLiteral(" = ?, ");
    sql += QStringLiteral("DataSys = ") + c.dialect().now() + QStringLiteral(", Utilizador = ? WHERE NumRegisto = ?");
    QVariantList params = bound(values);
    params << numRegisto;
    qint64 rows = 0;
    if (!c.execute(sql, params, &rows))
        return failWith(c, error);
    *found = rows > 0;
    return true;
}
