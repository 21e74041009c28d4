#include "platform/db/dialect.h"

#include "platform/db/connection.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace db {

namespace {

// "Schema.Table" or "Table"; the qualifier is checked like the name.
struct QualifiedName {
    QString schema;
    QString name;
    bool ok = false;
};

QualifiedName splitName(const QString& text)
{
    QualifiedName q;
    const QStringList parts = text.trimmed().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (parts.size() == 1) {
        q.name = parts[0];
    } else if (parts.size() == 2) {
        q.schema = parts[0];
        q.name = parts[1];
    } else {
        return q;
    }
    q.ok = Dialect::isValidIdentifier(q.name) && (q.schema.isEmpty() || Dialect::isValidIdentifier(q.schema));
    return q;
}

class SqliteDialect final : public Dialect {
public:
    Engine engine() const override { return Engine::SQLite; }

    QString typeFor(const QString& p) const override
    {
        if (p == QLatin1String("IDENTITY"))
            return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
        if (p == QLatin1String("MONEY") || p == QLatin1String("FLOAT"))
            return QStringLiteral("REAL");
        if (p == QLatin1String("INT") || p == QLatin1String("SMALLINT") || p == QLatin1String("BIGINT")
            || p == QLatin1String("BIT"))
            return QStringLiteral("INTEGER");
        if (p == QLatin1String("BLOB"))
            return QStringLiteral("BLOB");
        if (p == QLatin1String("TEXT") || p == QLatin1String("DATE") || p == QLatin1String("DATETIME"))
            return QStringLiteral("TEXT");
        return QString();
    }

    // The configuration file is "main" on its own connection.
    static QString masterOf(const Connection& c, const QualifiedName& q)
    {
        if (q.schema.isEmpty() || (c.isConfigDatabase() && q.schema.compare(QLatin1String(kConfigDatabase), Qt::CaseInsensitive) == 0))
            return QString();
        return q.schema + QLatin1Char('.');
    }

    bool tableExists(Connection& c, const QString& table) const override
    {
        const QualifiedName q = splitName(table);
        if (!q.ok)
            return false;
        const QString schema = masterOf(c, q);
        QString sql = QStringLiteral("SELECT 1 FROM %1sqlite_master WHERE type IN ('table','view') AND lower(name) = lower(?)").arg(schema);
        if (schema.isEmpty())
            sql += QStringLiteral(" UNION ALL SELECT 1 FROM sqlite_temp_master WHERE type = 'table' AND lower(name) = lower(?)");
        bool found = false;
        c.scalar(sql, schema.isEmpty() ? QVariantList{q.name, q.name} : QVariantList{q.name}, &found);
        return found;
    }

    QStringList columnNames(Connection& c, const QString& table) const override
    {
        QStringList out;
        const QualifiedName q = splitName(table);
        if (!q.ok)
            return out;
        QString schema = masterOf(c, q);
        schema.chop(1);
        Recordset rs = schema.isEmpty()
                           ? c.query(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {q.name})
                           : c.query(QStringLiteral("SELECT name FROM pragma_table_info(?, ?) ORDER BY cid"), {q.name, schema});
        for (; rs.ok() && !rs.eof(); rs.moveNext())
            out << rs.field(0).toString();
        return out;
    }

    bool indexExists(Connection& c, const QString& table, const QString& index) const override
    {
        const QualifiedName q = splitName(table);
        if (!q.ok)
            return false;
        bool found = false;
        c.scalar(QStringLiteral("SELECT 1 FROM %1sqlite_master WHERE type = 'index' AND lower(name) = lower(?) AND lower(tbl_name) = lower(?)")
                     .arg(masterOf(c, q)),
                 {index, q.name}, &found);
        return found;
    }

    bool databaseExists(Connection& c, const QString& database) const override
    {
        return isValidIdentifier(database) && QFileInfo::exists(Connection::sqliteFile(c.server(), database));
    }

    QString serverVersion(Connection& c) const override
    {
        return c.scalar(QStringLiteral("SELECT sqlite_version()")).toString();
    }

    bool isReadOnly(Connection& c, const QString& database) const override
    {
        if (!isValidIdentifier(database))
            return false;
        const QFileInfo fi(Connection::sqliteFile(c.server(), database));
        return fi.exists() && !fi.isWritable();
    }

    QString now() const override { return QStringLiteral("datetime('now','localtime')"); }
    QString today() const override { return QStringLiteral("date('now','localtime')"); }
    QString addDays(const QString& d, const QString& n) const override
    {
        return QStringLiteral("date(%1, (%2) || ' days')").arg(d, n);
    }
    QString caseInsensitiveEquals(const QString& l, const QString& r) const override
    {
        return QStringLiteral("(%1 = %2 COLLATE NOCASE)").arg(l, r);
    }
    QString textEquals(const QString& l, const QString& r) const override
    {
        return QStringLiteral("(RTRIM(%1) = RTRIM(%2) COLLATE NOCASE)").arg(l, r);
    }
    QString textKeyIndex(const QString& column) const override
    {
        return QStringLiteral("RTRIM(%1) COLLATE NOCASE").arg(column);
    }
    QString likeNoCase(const QString& l, const QString& r) const override
    {
        return QStringLiteral("(like_nocase(%1, %2) = 1)").arg(l, r);
    }
    QString createTempTable() const override { return QStringLiteral("CREATE TEMP TABLE"); }
    bool transactionLock(Connection&, const QString&) const override { return true; }
    QString beginStatement(bool locked) const override
    {
        return locked ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
    }
};

class PostgresDialect final : public Dialect {
public:
    Engine engine() const override { return Engine::PostgreSQL; }

    QString typeFor(const QString& p) const override
    {
        if (p == QLatin1String("IDENTITY"))
            return QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
        if (p == QLatin1String("MONEY"))
            return QStringLiteral("NUMERIC(19,4)");
        if (p == QLatin1String("FLOAT"))
            return QStringLiteral("DOUBLE PRECISION");
        if (p == QLatin1String("INT"))
            return QStringLiteral("INTEGER");
        if (p == QLatin1String("SMALLINT") || p == QLatin1String("BIT"))
            return QStringLiteral("SMALLINT");
        if (p == QLatin1String("BIGINT"))
            return QStringLiteral("BIGINT");
        if (p == QLatin1String("BLOB"))
            return QStringLiteral("BYTEA");
        // Byte-wise ordering of codes, the same as SQLite's.
        if (p == QLatin1String("TEXT"))
            return QStringLiteral("TEXT COLLATE \"C\"");
        if (p == QLatin1String("DATE"))
            return QStringLiteral("DATE");
        if (p == QLatin1String("DATETIME"))
            return QStringLiteral("TIMESTAMP(0)");
        return QString();
    }

    static QString regName(const QualifiedName& q)
    {
        return q.schema.isEmpty() ? q.name.toLower() : q.schema.toLower() + QLatin1Char('.') + q.name.toLower();
    }

    bool tableExists(Connection& c, const QString& table) const override
    {
        const QualifiedName q = splitName(table);
        if (!q.ok)
            return false;
        return c.scalar(QStringLiteral("SELECT to_regclass(?) IS NOT NULL"), {regName(q)}).toBool();
    }

    QStringList columnNames(Connection& c, const QString& table) const override
    {
        QStringList out;
        const QualifiedName q = splitName(table);
        if (!q.ok)
            return out;
        Recordset rs = c.query(QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid = to_regclass(?) "
                                              "AND attnum > 0 AND NOT attisdropped ORDER BY attnum"),
                               {regName(q)});
        for (; rs.ok() && !rs.eof(); rs.moveNext())
            out << rs.field(0).toString();
        return out;
    }

    bool indexExists(Connection& c, const QString& table, const QString& index) const override
    {
        const QualifiedName q = splitName(table);
        if (!q.ok)
            return false;
        bool found = false;
        c.scalar(QStringLiteral("SELECT 1 FROM pg_index i JOIN pg_class ic ON ic.oid = i.indexrelid "
                                "WHERE i.indrelid = to_regclass(?) AND ic.relname = lower(?)"),
                 {regName(q), index}, &found);
        return found;
    }

    bool databaseExists(Connection& c, const QString& database) const override
    {
        if (!isValidIdentifier(database))
            return false;
        bool found = false;
        c.scalar(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"), {Connection::schemaName(database)}, &found);
        return found;
    }

    QString serverVersion(Connection& c) const override
    {
        return c.scalar(QStringLiteral("SHOW server_version")).toString().section(QLatin1Char(' '), 0, 0);
    }

    bool isReadOnly(Connection& c, const QString& database) const override
    {
        if (!isValidIdentifier(database))
            return false;
        if (c.scalar(QStringLiteral("SHOW default_transaction_read_only")).toString() == QLatin1String("on"))
            return true;
        const QString schema = Connection::schemaName(database);
        bool found = false;
        c.scalar(QStringLiteral("SELECT 1 FROM pg_tables WHERE schemaname = ? AND NOT ("
                                "has_table_privilege(quote_ident(schemaname) || '.' || quote_ident(tablename), 'INSERT') AND "
                                "has_table_privilege(quote_ident(schemaname) || '.' || quote_ident(tablename), 'UPDATE')) LIMIT 1"),
                 {schema}, &found);
        return found;
    }

    QString now() const override { return QStringLiteral("LOCALTIMESTAMP(0)"); }
    QString today() const override { return QStringLiteral("CURRENT_DATE"); }
    QString addDays(const QString& d, const QString& n) const override
    {
        return QStringLiteral("(CAST(%1 AS DATE) + CAST(%2 AS INTEGER))").arg(d, n);
    }
    QString caseInsensitiveEquals(const QString& l, const QString& r) const override
    {
        return QStringLiteral("(lower(%1) = lower(%2))").arg(l, r);
    }
    QString textEquals(const QString& l, const QString& r) const override
    {
        return QStringLiteral("(lower(rtrim(%1)) = lower(rtrim(%2)))").arg(l, r);
    }
    QString textKeyIndex(const QString& column) const override
    {
        return QStringLiteral("(lower(rtrim(%1)))").arg(column);
    }
    QString likeNoCase(const QString& l, const QString& r) const override
    {
        // ILIKE folds case through the collation; the servers run in the C
        // locale, which folds ASCII only.
        return QStringLiteral("(CAST(%1 AS TEXT) COLLATE \"und-x-icu\" ILIKE CAST(%2 AS TEXT) ESCAPE '')").arg(l, r);
    }
    QString createTempTable() const override { return QStringLiteral("CREATE TEMP TABLE"); }
    bool transactionLock(Connection& c, const QString& key) const override
    {
        return c.execute(QStringLiteral("SELECT pg_advisory_xact_lock(hashtextextended(?, 0))"), {key});
    }
    QString beginStatement(bool) const override { return QStringLiteral("BEGIN"); }
};

}  // namespace

std::unique_ptr<Dialect> Dialect::create(Engine engine)
{
    if (engine == Engine::PostgreSQL)
        return std::make_unique<PostgresDialect>();
    return std::make_unique<SqliteDialect>();
}

QString Dialect::expandDdl(const QString& text) const
{
    static const QRegularExpression key(QStringLiteral("\\{TEXTKEY\\(([A-Za-z_][A-Za-z0-9_]*)\\)\\}"));
    QString ddl = text;
    for (auto m = key.match(ddl); m.hasMatch(); m = key.match(ddl, m.capturedStart()))
        ddl.replace(m.capturedStart(), m.capturedLength(), textKeyIndex(m.captured(1)));
    static const QRegularExpression re(QStringLiteral("\\{([A-Z]+)\\}"));
    QString out;
    out.reserve(ddl.size() + ddl.size() / 4);
    qsizetype last = 0;
    auto it = re.globalMatch(ddl);
    while (it.hasNext()) {
        const auto m = it.next();
        out += QStringView(ddl).mid(last, m.capturedStart() - last);
        const QString t = typeFor(m.captured(1));
        out += t.isEmpty() ? m.captured(0) : t;
        last = m.capturedEnd();
    }
    out += QStringView(ddl).mid(last);
    return out;
}

QStringList Dialect::serverLogins(Connection& c, DbError* error) const
{
    QStringList out;
    Recordset rs = c.query(QStringLiteral("SELECT LoginName FROM TovranaConfig.UserManagement "
                                          "ORDER BY LoginName, NumRegisto"));
    if (!rs.ok()) {
        if (error)
            *error = rs.error();
        return out;
    }
    for (; !rs.eof(); rs.moveNext())
        out << rs.field(0).toString();
    return out;
}

bool Dialect::columnExists(Connection& c, const QString& table, const QString& column) const
{
    for (const QString& n : columnNames(c, table))
        if (n.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool Dialect::isValidIdentifier(const QString& name)
{
    // \z, not $: "$" also matches before a final line break.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,127}\\z"));
    return re.match(name).hasMatch();
}

QString Dialect::identifier(const QString& name, bool* ok)
{
    const bool good = isValidIdentifier(name);
    if (ok)
        *ok = good;
    return good ? name : QString();
}

QString Dialect::textKey(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    QString key = text.left(n);
    for (QChar& c : key) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    }
    return key;
}

}  // namespace db
