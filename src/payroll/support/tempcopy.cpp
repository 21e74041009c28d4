#include "payroll/support/tempcopy.h"

#include "common/ciphers/protected_history.h"
#include "platform/db/dialect.h"

namespace {

const QString kEmployeeSet = QStringLiteral("CopiaEmpregados");

bool failWith(db::Connection& c, db::DbError* error)
{
    if (error)
        *error = c.lastError().isError() ? c.lastError()
                                         : db::DbError::other(-1, QStringLiteral("Não foi possível criar a cópia temporária."));
    return false;
}

}  // namespace

void DropTempCopy(db::Connection& c, const QString& table) { DropTempTable(c, table); }

bool CreateTempCopy(db::Connection& c, const QString& table, const QString& selectTail, const QVariantList& params,
                    const QStringList& indexColumns, db::DbError* error)
{
    if (!db::Dialect::isValidIdentifier(table))
        return db::fail(error, db::DbError::other(-1, QStringLiteral("Tabela inválida: ") + table));
    const db::Dialect& d = c.dialect();
    const QString copy = d.tempTableName(table);
    DropTempCopy(c, table);
    db::DbError e;
    const QList<db::Dialect::ColumnModel> model = d.columnModel(c, table, &e);
    if (model.isEmpty()) {
        if (error)
            *error = e.isError() ? e : db::DbError::other(-1, QStringLiteral("Tabela inexistente: ") + table);
        return false;
    }
    QStringList parts, names, selected;
    for (const db::Dialect::ColumnModel& m : model) {
        qint64 seguinte = 1;
        if (m.identity) {
            const QVariant last = c.scalar(QStringLiteral("SELECT MAX(") + m.name + QStringLiteral(") FROM ") + table);
            if (c.lastError())
                return failWith(c, error);
            seguinte = last.toLongLong() + 1;
        }
        parts << m.name + QLatin1Char(' ') + d.copiedColumnType(m, seguinte);
        names << m.name;
        selected << QStringLiteral("M.") + m.name;
    }
    const auto undo = [&] {
        const db::DbError kept = c.lastError();
        DropTempCopy(c, table);
        if (error)
            *error = kept.isError() ? kept : db::DbError::other(-1, QStringLiteral("Não foi possível criar ") + copy);
        return false;
    };
    if (!c.execute(d.createTempTable() + QLatin1Char(' ') + copy + QStringLiteral(" (") + parts.join(QStringLiteral(", "))
                   + QLatin1Char(')')))
        return undo();
    if (!c.execute(QStringLiteral("INSERT INTO ") + copy + QStringLiteral(" (") + names.join(QStringLiteral(", "))
                       + QStringLiteral(") SELECT ") + selected.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                       + table + QStringLiteral(" M") + selectTail,
                   params))
        return undo();
    int n = 0;
    for (const QString& columns : indexColumns) {
        if (!c.execute(QStringLiteral("CREATE INDEX Ix_") + copy + QLatin1Char('_') + QString::number(++n)
                       + QStringLiteral(" ON ") + copy + QStringLiteral(" (") + columns + QLatin1Char(')')))
            return undo();
    }
    return true;
}

bool CreateTempEmployeeSet(db::Connection& c, const QStringList& codes, db::DbError* error)
{
    DropTempEmployeeSet(c);
    const QString name = c.dialect().tempTableName(kEmployeeSet);
    if (!c.execute(c.dialect().createTempTable() + QLatin1Char(' ') + name + QStringLiteral(" (Codigo ")
                   + c.dialect().typeFor(QStringLiteral("TEXT")) + QLatin1Char(')')))
        return failWith(c, error);
    db::Statement insert = c.prepare(QStringLiteral("INSERT INTO ") + name + QStringLiteral(" (Codigo) VALUES (?)"));
    if (!insert.isValid()) {
        const bool r = failWith(c, error);
        DropTempEmployeeSet(c);
        return r;
    }
    for (const QString& code : codes) {
        if (!insert.exec({code})) {
            if (error)
                *error = insert.error();
            DropTempEmployeeSet(c);
            return false;
        }
    }
    // Each row looks its employee up here: by an index on the comparison's
    // own form, not by reading every code.
    if (!c.execute(QStringLiteral("CREATE INDEX Ix_") + name + QStringLiteral(" ON ") + name + QStringLiteral(" (")
                   + c.dialect().textKeyIndex(QStringLiteral("Codigo")) + QLatin1Char(')'))) {
        const bool r = failWith(c, error);
        DropTempEmployeeSet(c);
        return r;
    }
    return true;
}

void DropTempEmployeeSet(db::Connection& c) { DropTempTable(c, kEmployeeSet); }

QString TempEmployeeSetHas(db::Connection& c, const QString& column)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM ") + c.dialect().tempTableName(kEmployeeSet) + QStringLiteral(" K WHERE ")
           + c.dialect().textEquals(QStringLiteral("K.Codigo"), column) + QLatin1Char(')');
}
