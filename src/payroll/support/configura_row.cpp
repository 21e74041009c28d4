#include "payroll/support/configura_row.h"

#include "platform/db/dialect.h"

bool ReadConfiguraRow(db::Connection& conn, const QStringList& columns, QVariantMap* values, bool* found,
                      db::DbError* error)
{
    values->clear();
    *found = false;
    for (const QString& c : columns)
        if (!db::Dialect::isValidIdentifier(c))
            return db::fail(error, QStringLiteral("Coluna inválida: ") + c);
    db::Recordset rs = conn.query(QStringLiteral("SELECT NumRegisto, ") + columns.join(QStringLiteral(", "))
                                  + QStringLiteral(" FROM Configura ORDER BY NumRegisto") + conn.dialect().limit(1));
    if (!rs.ok())
        return db::fail(error, rs.error());
    if (rs.eof())
        return true;
    *found = true;
    values->insert(QStringLiteral("NumRegisto"), rs.field(0).value());
    for (int i = 0; i < columns.size(); ++i) {
        const db::Field f = rs.field(i + 1);
        values->insert(columns[i], f.isNull() ? QVariant() : f.value());
    }
    return true;
}
