#include "session/database/csql.h"

#include "platform/db/dialect.h"

#include <QRegularExpression>

namespace {

// A table or column name of the calling code, quoted for the engine.
QString ident(const db::Connection& conn, const QString& name)
{
    return db::Dialect::quoteIdentifier(conn.engine() == db::Engine::PostgreSQL ? name.trimmed().toLower()
                                                                                : name.trimmed());
}

// "a, b DESC": names checked and quoted, a sort direction kept.
QString indexColumns(const db::Connection& conn, const QString& fields)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*(ASC|DESC)?\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (const QString& part : fields.split(QLatin1Char(','))) {
        const auto m = re.match(part);
        if (!m.hasMatch())
            return QString();
        QString column = ident(conn, m.captured(1));
        if (!m.captured(2).isEmpty())
            column += QLatin1Char(' ') + m.captured(2).toUpper();
        out << column;
    }
    return out.join(QStringLiteral(", "));
}

}  // namespace

bool CSql::SQLCheckField(db::Connection& conn, const QString& strTable, const QString& strField)
{
    return conn.isOpen() && conn.dialect().columnExists(conn, strTable.trimmed(), strField.trimmed());
}

bool CSql::SQLCheckTable(db::Connection& conn, const QString& strTable)
{
    return conn.isOpen() && conn.dialect().tableExists(conn, strTable.trimmed());
}

bool CSql::SQLCheckIndex(db::Connection& conn, const QString& strTable, const QString& strIndexName)
{
    return conn.isOpen() && conn.dialect().indexExists(conn, strTable.trimmed(), strIndexName.trimmed());
}

bool CSql::SQLCreateTable(db::Connection& conn, const QString& strTable)
{
    const QString table = ident(conn, strTable);
    if (!conn.isOpen() || table.isEmpty())
        return false;
    // The key column is the table's primary key as it is created.
    return conn.execute(conn.dialect().expandDdl(QStringLiteral("CREATE TABLE %1 (NumRegisto {IDENTITY})").arg(table)));
}

bool CSql::SQLAddField(db::Connection& conn, const QString& strTable, const QString& strField, const QString& strTypes)
{
    const QString table = ident(conn, strTable);
    const QString column = ident(conn, strField);
    bool ok = false;
    const QString definition = conn.isOpen() ? conn.dialect().columnDefinition(strTypes, &ok) : QString();
    if (!ok || table.isEmpty() || column.isEmpty())
        return false;
    return conn.execute(QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(table, column, definition));
}

bool CSql::SQLChangeField(db::Connection& conn, const QString& strTable, const QString& strField,
                          const QString& strTypes)
{
    if (!conn.isOpen() || !conn.dialect().columnExists(conn, strTable.trimmed(), strField.trimmed()))
        return false;
    const QStringList statements = conn.dialect().alterColumnStatements(strTable.trimmed(), strField.trimmed(), strTypes);
    if (statements.isEmpty())
        return false;
    db::Transaction t(conn);
    if (!t.active())
        return false;
    for (const QString& sql : statements)
        if (!conn.execute(sql))
            return false;
    return t.commit();
}

bool CSql::SQLDropField(db::Connection& connActiva, const QString& Table, const QString& Column, qint32& ErrC,
                        QString& ErrD)
{
    const QString table = ident(connActiva, Table);
    const QString column = ident(connActiva, Column);
    if (table.isEmpty() || column.isEmpty()) {
        ErrC = db::kOpenFailedNumber;
        ErrD = QStringLiteral("Nome inválido: ") + Table + QLatin1Char('.') + Column;
        return false;
    }
    if (connActiva.execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, column)))
        return true;
    ErrC = connActiva.lastError().number;
    ErrD = connActiva.lastError().description;
    return false;
}

bool CSql::SQLCreateIndex(db::Connection& conn, const QString& strName, const QString& strTable,
                          const QString& strFields, bool blnUnique)
{
    const QString name = ident(conn, strName);
    const QString table = ident(conn, strTable);
    const QString columns = indexColumns(conn, strFields);
    if (!conn.isOpen() || name.isEmpty() || table.isEmpty() || columns.isEmpty())
        return false;
    return conn.execute(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                            .arg(blnUnique ? QStringLiteral("UNIQUE ") : QString(), name, table, columns));
}
