#include "platform/db/dialect.h"

#include "platform/db/connection.h"
#include "platform/db/connection_pool.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>

#include <algorithm>
#include <libpq-fe.h>

namespace db {

namespace {

// The SCRAM-SHA-256 verifier of a password, computed by the client library on
// the connection's own server link; empty when it cannot be made.
QString scramVerifier(Connection& c, const QString& password)
{
    const QSqlDatabase qdb = QSqlDatabase::database(c.qtConnectionName(), false);
    if (!qdb.isValid() || !qdb.driver())
        return QString();
    const QVariant handle = qdb.driver()->handle();
    // Qt names the type after libpq's struct.
    if (!handle.isValid()
        || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return QString();
    PGconn* conn = *static_cast<PGconn* const*>(handle.constData());
    if (!conn)
        return QString();
    QByteArray clear = password.toUtf8();
    char* made = PQencryptPasswordConn(conn, clear.constData(), "", "scram-sha-256");
    std::fill(clear.begin(), clear.end(), '\0');
    if (!made)
        return QString();
    const QString verifier = QString::fromLatin1(made);
    PQfreemem(made);
    return verifier;
}

QString noLogins()
{
    return QStringLiteral("O servidor SQLite não tem logins nem utilizadores de bases de dados.");
}

// A table of the connection's own database, quoted as the engine stores it:
// PostgreSQL keeps unquoted names in lower case.
QString tableIdent(Engine engine, const QString& table)
{
    return Dialect::quoteIdentifier(engine == Engine::PostgreSQL ? table.toLower() : table);
}

QString schemaIdent(const QString& database) { return Dialect::quoteIdentifier(Connection::schemaName(database)); }

// The login as the server quotes it, found in its catalogue; empty when no
// such login exists.
QString roleIdent(Connection& c, const QString& login)
{
    return c.scalar(QStringLiteral("SELECT quote_ident(rolname) FROM pg_roles WHERE lower(rolname) = lower(?) "
                                   "ORDER BY rolname LIMIT 1"),
                    {login.trimmed()})
        .toString();
}

bool runAll(Connection& c, const QStringList& statements, DbError* error)
{
    Transaction t(c);
    if (!t.active())
        return fail(error, c.lastError());
    for (const QString& sql : statements)
        if (!c.execute(sql))
            return fail(error, c.lastError());
    if (!t.commit())
        return fail(error, c.lastError());
    return true;
}

struct ServerType {
    QString word;       // lower case
    QString size1;
    QString size2;
    bool notNull = false;
    bool ok = false;
};

ServerType parseServerType(const QString& text)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\{[A-Z]+\\}|[A-Za-z][A-Za-z0-9]*)\\s*(?:\\(\\s*(\\d+|max)\\s*(?:,\\s*(\\d+)\\s*)?\\))?"
                       "\\s*(not\\s+null|null)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    ServerType t;
    const auto m = re.match(text);
    if (!m.hasMatch())
        return t;
    t.word = m.captured(1);
    if (!t.word.startsWith(QLatin1Char('{')))
        t.word = t.word.toLower();
    t.size1 = m.captured(2).toLower();
    t.size2 = m.captured(3);
    t.notNull = m.captured(4).simplified().compare(QLatin1String("not null"), Qt::CaseInsensitive) == 0;
    t.ok = true;
    return t;
}

}  // namespace

QString Dialect::quoteIdentifier(const QString& name)
{
    if (!isValidIdentifier(name))
        return QString();
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString Dialect::sessionTag(const QString& database, const QString& workstation)
{
    // The server keeps 63 bytes of it.
    return (QStringLiteral("quorvath:") + database.toLower() + QLatin1Char('@') + workstation.trimmed().toLower())
        .left(63);
}

bool Dialect::isServerAdministrator(Connection& c, DbError* error) const
{
    if (engine() == Engine::SQLite) {
        const QFileInfo folder(c.server().folder);
        return folder.isDir() && folder.isWritable();
    }
    bool found = false;
    const QVariant v = c.scalar(QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = session_user"), {}, &found);
    if (!found && c.lastError().isError())
        return fail(error, c.lastError());
    return found && Field(v, true).toBool();
}

bool Dialect::isServerAdministrator(Connection& c, const QString& adminRole, DbError* error) const
{
    if (isServerAdministrator(c, error))
        return true;
    if (engine() == Engine::SQLite || adminRole.isEmpty())
        return false;
    bool found = false;
    c.scalar(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ? AND pg_has_role(session_user, oid, 'MEMBER')"),
             {adminRole}, &found);
    if (!found && c.lastError().isError())
        return fail(error, c.lastError());
    return found;
}

QString Dialect::sessionLogin(Connection& c) const
{
    if (engine() == Engine::SQLite)
        return c.login();
    return c.scalar(QStringLiteral("SELECT session_user")).toString();
}

QStringList Dialect::databases(Connection& c, DbError* error) const
{
    QStringList out;
    if (engine() == Engine::SQLite) {
        const QDir dir(c.server().folder);
        if (!dir.exists()) {
            fail(error, QStringLiteral("A pasta de dados \"%1\" não existe.").arg(c.server().folder));
            return out;
        }
        for (const QFileInfo& fi : dir.entryInfoList({QStringLiteral("*.db")}, QDir::Files, QDir::Name))
            if (isValidIdentifier(fi.completeBaseName()))
                out << fi.completeBaseName();
        return out;
    }
    Recordset rs = c.query(QStringLiteral("SELECT nspname FROM pg_namespace WHERE nspname NOT LIKE 'pg\\_%' "
                                          "AND nspname NOT IN ('information_schema', 'public') ORDER BY nspname"));
    if (!rs.ok()) {
        fail(error, rs.error());
        return out;
    }
    for (; !rs.eof(); rs.moveNext())
        out << rs.field(0).toString();
    return out;
}

QString Dialect::loginName(Connection& c, const QString& login) const
{
    if (engine() == Engine::SQLite)
        return QString();
    return c.scalar(QStringLiteral("SELECT rolname FROM pg_roles WHERE lower(rolname) = lower(?) ORDER BY rolname LIMIT 1"),
                    {login.trimmed()})
        .toString();
}

int Dialect::loginSessionCount(Connection& c, const QString& login) const
{
    if (engine() == Engine::SQLite)
        return 0;
    bool found = false;
    const QVariant v = c.scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE backend_type = 'client backend' "
                                               "AND lower(usename) = lower(?)"),
                                {login.trimmed()}, &found);
    return found ? Field(v, true).toInt() : -1;
}

bool Dialect::setLoginPassword(Connection& c, const QString& login, const QString& password, DbError* error) const
{
    if (!supportsLogins())
        return fail(error, noLogins());
    if (roleIdent(c, login).isEmpty())
        return fail(error, QStringLiteral("O login \"%1\" não existe no servidor.").arg(login));
    // Only a SCRAM verifier made here travels to the server, so that the
    // password never lands in a statement text or a server log.
    const QString verifier = scramVerifier(c, password);
    if (verifier.isEmpty())
        return fail(error, QStringLiteral("Não foi possível preparar a nova password para o servidor."));
    // The server quotes both names and the verifier.
    const QString statement = c.scalar(QStringLiteral("SELECT format('ALTER ROLE %I PASSWORD %L', rolname, ?::text) "
                                                      "FROM pg_roles WHERE lower(rolname) = lower(?) ORDER BY rolname LIMIT 1"),
                                       {verifier, login.trimmed()})
                                  .toString();
    if (statement.isEmpty())
        return fail(error, c.lastError());
    if (!c.execute(statement))
        return fail(error, c.lastError());
    return true;
}

// The quoted role of an existing login and schema of an existing database.
bool Dialect::roleAndSchema(Connection& c, const QString& login, const QString& database, QString* role,
                            QString* schema, DbError* error) const
{
    if (!supportsLogins())
        return fail(error, noLogins());
    *role = roleIdent(c, login);
    *schema = schemaIdent(database);
    if (role->isEmpty())
        return fail(error, QStringLiteral("O login \"%1\" não existe no servidor.").arg(login));
    if (schema->isEmpty() || !databaseExists(c, database))
        return fail(error, QStringLiteral("A base de dados \"%1\" não existe.").arg(database));
    return true;
}

bool Dialect::grantDatabaseAccess(Connection& c, const QString& database, const QString& login, DbError* error) const
{
    QString role, schema;
    if (!roleAndSchema(c, login, database, &role, &schema, error))
        return false;
    return runAll(c,
                  // USAGE only: a table of the user's own in the company schema,
                  // which comes first on the search path, would stand in for
                  // a configuration table of the same name.
                  {QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schema, role),
                   QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 TO %2").arg(schema, role),
                   QStringLiteral("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %1 TO %2").arg(schema, role)},
                  error);
}

bool Dialect::revokeDatabaseAccess(Connection& c, const QString& database, const QString& login, DbError* error) const
{
    QString role, schema;
    if (!roleAndSchema(c, login, database, &role, &schema, error))
        return false;
    return runAll(c,
                  {QStringLiteral("REVOKE ALL ON ALL SEQUENCES IN SCHEMA %1 FROM %2").arg(schema, role),
                   QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA %1 FROM %2").arg(schema, role),
                   QStringLiteral("REVOKE ALL ON SCHEMA %1 FROM %2").arg(schema, role)},
                  error);
}

bool Dialect::hasDatabaseAccess(Connection& c, const QString& database, const QString& login, bool* ok) const
{
    if (ok)
        *ok = supportsLogins();
    if (!supportsLogins() || !isValidIdentifier(database))
        return false;
    bool found = false;
    c.scalar(QStringLiteral("SELECT 1 FROM pg_namespace n JOIN pg_roles r ON lower(r.rolname) = lower(?) "
                            "WHERE n.nspname = ? AND EXISTS (SELECT 1 FROM aclexplode(COALESCE(n.nspacl, "
                            "acldefault('n', n.nspowner))) a WHERE a.grantee = r.oid AND a.privilege_type = 'USAGE')"),
             {login.trimmed(), Connection::schemaName(database)}, &found);
    if (ok && c.lastError().isError())
        *ok = false;
    return found;
}

QString Dialect::databaseOwner(Connection& c, const QString& database) const
{
    if (!supportsLogins() || !isValidIdentifier(database))
        return QString();
    return c.scalar(QStringLiteral("SELECT r.rolname FROM pg_namespace n JOIN pg_roles r ON r.oid = n.nspowner "
                                   "WHERE n.nspname = ?"),
                    {Connection::schemaName(database)})
        .toString();
}

bool Dialect::setDatabaseOwner(Connection& c, const QString& database, const QString& login, DbError* error) const
{
    QString role, schema;
    if (!roleAndSchema(c, login, database, &role, &schema, error))
        return false;
    QStringList statements{QStringLiteral("ALTER SCHEMA %1 OWNER TO %2").arg(schema, role)};
    Recordset rs = c.query(QStringLiteral("SELECT quote_ident(tablename) FROM pg_tables WHERE schemaname = ? ORDER BY tablename"),
                           {Connection::schemaName(database)});
    if (!rs.ok())
        return fail(error, rs.error());
    for (; !rs.eof(); rs.moveNext())
        statements << QStringLiteral("ALTER TABLE %1.%2 OWNER TO %3").arg(schema, rs.field(0).toString(), role);
    rs.close();
    return runAll(c, statements, error);
}

QList<qint64> Dialect::workstationSessions(Connection& c, const QString& database, const QString& workstation,
                                           DbError* error) const
{
    QList<qint64> out;
    if (engine() == Engine::SQLite)
        return out;
    // The suite databases of one server live in one PostgreSQL database.
    Recordset rs = c.query(QStringLiteral("SELECT pid FROM pg_stat_activity WHERE application_name = ? "
                                          "AND datname = current_database() AND pid <> pg_backend_pid() ORDER BY pid"),
                           {sessionTag(database, workstation)});
    if (!rs.ok()) {
        fail(error, rs.error());
        return out;
    }
    for (; !rs.eof(); rs.moveNext())
        out << rs.field(0).toLongLong();
    return out;
}

bool Dialect::endSession(Connection& c, qint64 session, DbError* error) const
{
    if (engine() == Engine::SQLite)
        return fail(error, QStringLiteral("O servidor SQLite não tem sessões."));
    bool found = false;
    const QVariant v = c.scalar(QStringLiteral("SELECT pg_terminate_backend(?)"), {session}, &found);
    if (!found)
        return fail(error, c.lastError());
    if (!Field(v, true).toBool())
        return fail(error, QStringLiteral("A sessão %1 não terminou.").arg(session));
    return true;
}

bool Dialect::setExclusiveUse(Connection& c, const QString& database, bool on, DbError* error) const
{
    if (!isValidIdentifier(database))
        return fail(error, QStringLiteral("Nome de base de dados inválido: ") + database);
    const QString inUse = QStringLiteral("A base de dados \"%1\" está a ser usada por outras ligações.").arg(database);
    // Connections this program keeps for reuse are not somebody else's use.
    if (on)
        discardIdleConnections(database);
    if (engine() == Engine::SQLite) {
        if (c.databaseName().compare(database, Qt::CaseInsensitive) != 0)
            return fail(error, QStringLiteral("A ligação não está na base de dados \"%1\".").arg(database));
        if (!on) {
            const bool ok = c.execute(QStringLiteral("PRAGMA main.locking_mode = NORMAL"))
                            && c.execute(QStringLiteral("SELECT 1 FROM main.sqlite_master LIMIT 1"));
            return ok || fail(error, c.lastError());
        }
        // Holding the file's exclusive lock keeps every other connection out.
        // Only the database itself is written, so the attached configuration
        // database stays free for everybody.
        c.setLockTimeout(0);
        const QVariant version = c.scalar(QStringLiteral("PRAGMA main.user_version"));
        const bool ok = c.execute(QStringLiteral("PRAGMA main.locking_mode = EXCLUSIVE")) && c.execute(QStringLiteral("BEGIN"))
                        && c.execute(QStringLiteral("PRAGMA main.user_version = %1").arg(version.toLongLong()))
                        && c.execute(QStringLiteral("COMMIT"));
        const DbError e = c.lastError();
        c.setLockTimeout(60000);
        if (!ok) {
            c.execute(QStringLiteral("ROLLBACK"));
            c.execute(QStringLiteral("PRAGMA main.locking_mode = NORMAL"));
            return fail(error, e.kind == DbError::Kind::Busy ? DbError::other(e.number, inUse) : e);
        }
        return true;
    }
    const QString key = QStringLiteral("exclusive:") + Connection::schemaName(database);
    if (!on) {
        const bool ok = c.execute(QStringLiteral("SELECT pg_advisory_unlock(hashtextextended(?, 0))"), {key});
        return ok || fail(error, c.lastError());
    }
    const QString prefix = QStringLiteral("quorvath:") + database.toLower() + QLatin1Char('@');
    bool found = false;
    const QVariant others = c.scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE left(application_name, ?) = ? "
                                                    "AND datname = current_database() AND pid <> pg_backend_pid()"),
                                     {int(prefix.size()), prefix}, &found);
    if (!found)
        return fail(error, c.lastError());
    if (Field(others, true).toInt() > 0)
        return fail(error, inUse);
    const QVariant got = c.scalar(QStringLiteral("SELECT pg_try_advisory_lock(hashtextextended(?, 0))"), {key}, &found);
    if (!found)
        return fail(error, c.lastError());
    return Field(got, true).toBool() || fail(error, inUse);
}

QStringList Dialect::tables(Connection& c, DbError* error) const
{
    QStringList out;
    Recordset rs = engine() == Engine::SQLite
                       ? c.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY lower(name), name"))
                       : c.query(QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = ? ORDER BY tablename"),
                                 {Connection::schemaName(c.databaseName())});
    if (!rs.ok()) {
        fail(error, rs.error());
        return out;
    }
    for (; !rs.eof(); rs.moveNext())
        out << rs.field(0).toString();
    return out;
}

QStringList Dialect::maintenanceStatements(const QString& table) const
{
    const QString t = tableIdent(engine(), table);
    if (t.isEmpty())
        return {};
    if (engine() == Engine::SQLite)
        return {QStringLiteral("REINDEX ") + t, QStringLiteral("ANALYZE ") + t};
    return {QStringLiteral("VACUUM ANALYZE ") + t, QStringLiteral("REINDEX TABLE ") + t};
}

QList<Dialect::ColumnModel> Dialect::columnModel(Connection& c, const QString& table, DbError* error) const
{
    QList<ColumnModel> out;
    if (!isValidIdentifier(table) || !tableExists(c, table)) {
        fail(error, QStringLiteral("A tabela \"%1\" não existe.").arg(table));
        return out;
    }
    if (engine() == Engine::SQLite) {
        Recordset rs = c.query(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?) ORDER BY cid"),
                               {table});
        if (!rs.ok()) {
            fail(error, rs.error());
            return out;
        }
        int keyColumns = 0;
        for (; !rs.eof(); rs.moveNext()) {
            ColumnModel m;
            m.name = rs.field(0).toString();
            m.type = rs.field(1).toString();
            m.notNull = rs.field(2).toInt() != 0;
            m.defaultExpr = rs.field(3).toString();
            m.primaryKey = rs.field(4).toInt() > 0;
            keyColumns += m.primaryKey ? 1 : 0;
            out << m;
        }
        for (ColumnModel& m : out) {
            if (keyColumns != 1)
                m.primaryKey = false;
            // Only a one-column INTEGER key is the row number SQLite fills itself.
            m.identity = m.primaryKey && m.type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        }
        return out;
    }
    Recordset rs = c.query(
        QStringLiteral("SELECT a.attname, format_type(a.atttypid, a.atttypmod) || CASE WHEN co.collname IS NOT NULL "
                       "AND co.collname <> 'default' THEN ' COLLATE ' || quote_ident(co.collname) ELSE '' END, "
                       "a.attnotnull, pg_get_expr(d.adbin, d.adrelid), a.attidentity <> '', "
                       "EXISTS (SELECT 1 FROM pg_index i WHERE i.indrelid = a.attrelid AND i.indisprimary "
                       "AND i.indnatts = 1 AND i.indkey[0] = a.attnum) "
                       "FROM pg_attribute a LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
                       "LEFT JOIN pg_collation co ON co.oid = a.attcollation "
                       "WHERE a.attrelid = to_regclass(?) AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum"),
        {table.toLower()});
    if (!rs.ok()) {
        fail(error, rs.error());
        return out;
    }
    for (; !rs.eof(); rs.moveNext()) {
        ColumnModel m;
        m.name = rs.field(0).toString();
        m.type = rs.field(1).toString();
        m.notNull = rs.field(2).toBool();
        m.defaultExpr = rs.field(3).toString();
        m.identity = rs.field(4).toBool();
        m.primaryKey = rs.field(5).toBool();
        out << m;
    }
    return out;
}

QList<Dialect::ColumnLength> Dialect::columnLengths(Connection& c, const QString& table, DbError* error) const
{
    QList<ColumnLength> out;
    static const QRegularExpression declared(QStringLiteral("\\(\\s*(\\d+)"));
    for (const ColumnModel& m : columnModel(c, table, error)) {
        const QRegularExpressionMatch match = declared.match(m.type);
        out << ColumnLength{m.name, match.hasMatch() ? match.captured(1).toInt() : 0};
    }
    return out;
}

QString Dialect::identityColumnType(qint64 firstValue) const
{
    if (engine() == Engine::SQLite)
        return typeFor(QStringLiteral("IDENTITY"));  // SQLite numbers after the highest key itself
    return QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY (START WITH %1) PRIMARY KEY").arg(qMax<qint64>(1, firstValue));
}

QString Dialect::copiedColumnType(const ColumnModel& m, qint64 firstValue) const
{
    if (m.identity)
        return identityColumnType(firstValue);
    QString part = m.type;
    if (m.primaryKey)
        part += QStringLiteral(" PRIMARY KEY");
    if (m.notNull)
        part += QStringLiteral(" NOT NULL");
    if (!m.defaultExpr.isEmpty())
        part += QStringLiteral(" DEFAULT ") + m.defaultExpr;
    return part;
}

QString Dialect::columnDefinition(const QString& serverText, bool* ok) const
{
    if (ok)
        *ok = false;
    const ServerType t = parseServerType(serverText);
    if (!t.ok)
        return QString();
    QString type;
    const QString& w = t.word;
    if (w.startsWith(QLatin1Char('{'))) {
        type = typeFor(w.mid(1, w.size() - 2));
    } else if (w == QLatin1String("char") || w == QLatin1String("nchar") || w == QLatin1String("varchar")
               || w == QLatin1String("nvarchar") || w == QLatin1String("text") || w == QLatin1String("ntext")
               || w == QLatin1String("sysname") || w == QLatin1String("uniqueidentifier")) {
        type = typeFor(QStringLiteral("TEXT"));
    } else if (w == QLatin1String("int") || w == QLatin1String("integer")) {
        type = typeFor(QStringLiteral("INT"));
    } else if (w == QLatin1String("smallint") || w == QLatin1String("tinyint")) {
        type = typeFor(QStringLiteral("SMALLINT"));
    } else if (w == QLatin1String("bit")) {
        type = typeFor(QStringLiteral("BIT"));
    } else if (w == QLatin1String("bigint")) {
        type = typeFor(QStringLiteral("BIGINT"));
    } else if (w == QLatin1String("decimal") || w == QLatin1String("numeric")) {
        const int precision = t.size1.isEmpty() || t.size1 == QLatin1String("max") ? 18 : t.size1.toInt();
        const int scale = t.size2.isEmpty() ? 0 : t.size2.toInt();
        if (precision < 1 || precision > 38 || scale > precision)
            return QString();
        type = QStringLiteral("NUMERIC(%1,%2)").arg(precision).arg(scale);
    } else if (w == QLatin1String("money") || w == QLatin1String("smallmoney")) {
        type = typeFor(QStringLiteral("MONEY"));
    } else if (w == QLatin1String("float") || w == QLatin1String("real") || w == QLatin1String("double")) {
        type = typeFor(QStringLiteral("FLOAT"));
    } else if (w == QLatin1String("datetime") || w == QLatin1String("smalldatetime") || w == QLatin1String("datetime2")) {
        type = typeFor(QStringLiteral("DATETIME"));
    } else if (w == QLatin1String("date")) {
        type = typeFor(QStringLiteral("DATE"));
    } else if (w == QLatin1String("image") || w == QLatin1String("binary") || w == QLatin1String("varbinary")) {
        type = typeFor(QStringLiteral("BLOB"));
    }
    if (type.isEmpty() || type.contains(QLatin1String("PRIMARY KEY")))
        return QString();
    if (ok)
        *ok = true;
    return t.notNull ? type + QStringLiteral(" NOT NULL") : type;
}

QStringList Dialect::alterColumnStatements(const QString& table, const QString& column, const QString& serverText) const
{
    if (engine() == Engine::SQLite)
        return {};
    bool ok = false;
    QString definition = columnDefinition(serverText, &ok);
    const QString t = tableIdent(engine(), table);
    const QString col = tableIdent(engine(), column);
    if (!ok || t.isEmpty() || col.isEmpty())
        return {};
    const bool notNull = definition.endsWith(QLatin1String(" NOT NULL"));
    if (notNull)
        definition.chop(9);
    const QString castType = definition.section(QLatin1String(" COLLATE "), 0, 0);
    return {QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3 USING %2::%4").arg(t, col, definition, castType),
            QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 %3 NOT NULL").arg(t, col, notNull ? QStringLiteral("SET")
                                                                                             : QStringLiteral("DROP"))};
}

QString Dialect::dropObjectStatement(const QString& kind, const QString& name) const
{
    const QString k = kind.trimmed().toLower();
    const QString n = tableIdent(engine(), name);
    if (n.isEmpty())
        return QString();
    if (k == QLatin1String("view"))
        return QStringLiteral("DROP VIEW IF EXISTS ") + n;
    if (engine() == Engine::SQLite)
        return k == QLatin1String("trigger") ? QStringLiteral("DROP TRIGGER IF EXISTS ") + n : QString();
    if (k == QLatin1String("procedure") || k == QLatin1String("proc"))
        return QStringLiteral("DROP PROCEDURE IF EXISTS ") + n;
    if (k == QLatin1String("function"))
        return QStringLiteral("DROP FUNCTION IF EXISTS ") + n;
    return QString();
}

}  // namespace db
