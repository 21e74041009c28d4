#include "platform/db/connection.h"

#include "platform/db/connection_pool_internal.h"
#include "platform/db/dialect.h"
#include "platform/db/sqlite_functions.h"
#include "platform/files/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTimeZone>
#include <QUuid>
#include <QVariant>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace db {

namespace {

const QRegularExpression& configPrefix()
{
    static const QRegularExpression re(QStringLiteral("\\bTovranaConfig\\s*\\.\\.?\\s*"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression& doubleDotPrefix()
{
    static const QRegularExpression re(QStringLiteral("\\bTovranaConfig\\s*\\.\\."),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// The server's session list then tells which workstation uses which suite
// database (the administration's process list).
void tagSession(QSqlQuery& q, const QString& database)
{
    q.prepare(QStringLiteral("SELECT set_config('application_name', ?, false)"));
    q.addBindValue(Dialect::sessionTag(database, QSysInfo::machineHostName()));
    q.exec();
    q.finish();
}

// A restore that an earlier version stopped half-way left the company's
// schema under a set-aside name: it takes its own name back. Only a single
// candidate is put back; more than one is left for the administrator.
bool putBackSetAsideSchema(QSqlQuery& q, const QString& schema)
{
    const QString prefix = schema.left(40) + QStringLiteral("_prev_");
    q.prepare(QStringLiteral("SELECT nspname FROM pg_namespace WHERE left(nspname, ?) = ?"));
    q.addBindValue(int(prefix.size()));
    q.addBindValue(prefix);
    QStringList found;
    if (q.exec())
        while (q.next())
            found << q.value(0).toString();
    q.finish();
    if (found.size() != 1)
        return false;
    const bool ok = q.exec(QStringLiteral("ALTER SCHEMA %1 RENAME TO %2")
                               .arg(Dialect::quoteIdentifier(found.first()), Dialect::quoteIdentifier(schema)));
    q.finish();
    return ok;
}

}  // namespace

Statement::Statement() = default;
Statement::Statement(Statement&&) noexcept = default;
Statement& Statement::operator=(Statement&&) noexcept = default;
Statement::~Statement() = default;

bool Statement::isValid() const { return m_prepared && m_prepared->valid(); }

bool Statement::exec(const QVariantList& params, qint64* rowsAffected)
{
    if (rowsAffected)
        *rowsAffected = 0;
    if (!isValid()) {
        if (!m_error.isError())
            m_error = DbError::other(kOpenFailedNumber, QStringLiteral("Instrução não preparada"));
        return false;
    }
    m_error = DbError();
    return m_prepared->exec(params, rowsAffected, &m_error);
}

Recordset Statement::query(const QVariantList& params)
{
    if (!isValid()) {
        if (!m_error.isError())
            m_error = DbError::other(kOpenFailedNumber, QStringLiteral("Instrução não preparada"));
        return Recordset::failed(m_error);
    }
    m_error = DbError();
    std::unique_ptr<detail::RowSource> rows = m_prepared->query(params, &m_error);
    if (!rows)
        return Recordset::failed(m_error);
    Recordset rs = Recordset::fromSource(std::move(rows));
    m_error = rs.error();
    return rs;
}

Connection::Connection() = default;

Connection::~Connection() { close(); }

QString Connection::sqliteFile(const ServerSpec& server, const QString& database)
{
    return QDir(server.folder).filePath(database.toLower() + QStringLiteral(".db"));
}

bool Connection::isConfigDatabase() const
{
    return m_database.compare(QLatin1String(kConfigDatabase), Qt::CaseInsensitive) == 0;
}

Engine Connection::engine() const { return m_server.engine; }

const Dialect& Connection::dialect() const
{
    Q_ASSERT(m_dialect);
    return *m_dialect;
}

bool Connection::setError(const DbError& e)
{
    m_lastError = e;
    return false;
}

void Connection::startOpen(const ServerSpec& server, const QString& database, const QString& login,
                           const OpenOptions& options)
{
    close();
    m_server = server;
    m_database = database;
    m_login = login;
    m_dialect = Dialect::create(server.engine);
    m_statementTimeout = options.statementTimeoutSeconds;
    m_lockTimeout = 0;
    m_lastError = DbError();
}

bool Connection::failOpen(DbError e, DbError* out)
{
    if (e.number == 0)
        e.number = kOpenFailedNumber;
    if (e.kind == DbError::Kind::None)
        e.kind = DbError::Kind::Connection;
    // The caller still holds a handle on the Qt connection: close it now and
    // remove it once that handle is gone (next open, close or destruction).
    if (!m_qtName.isEmpty()) {
        QSqlDatabase::database(m_qtName, false).close();
        m_staleQtName = m_qtName;
        m_qtName.clear();
    }
    m_depth = 0;
    m_lastError = e;
    if (out)
        *out = e;
    return false;
}

QSqlDatabase Connection::addPostgres(const ServerSpec& server, const OpenOptions& options) const
{
    QSqlDatabase qdb = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_qtName);
    qdb.setHostName(server.host);
    qdb.setPort(server.port);
    qdb.setDatabaseName(server.database);
    QStringList connectOptions;
    if (options.openTimeoutSeconds > 0)
        connectOptions << QStringLiteral("connect_timeout=%1").arg(options.openTimeoutSeconds);
    if (const QString mode = server.effectiveSslMode(); !mode.isEmpty())
        connectOptions << QStringLiteral("sslmode=") + mode;
    if (!server.sslRootCert.isEmpty())
        connectOptions << QStringLiteral("sslrootcert=") + server.sslRootCert;
    qdb.setConnectOptions(connectOptions.join(QLatin1Char(';')));
    return qdb;
}

bool Connection::open(const ServerSpec& server, const QString& database, const QString& login,
                      const QString& password, const OpenOptions& options, DbError* error)
{
    startOpen(server, database, login, options);
    auto fail = [&](const DbError& e) { return failOpen(e, error); };
    if (!Dialect::isValidIdentifier(database))
        return fail(DbError::other(kOpenFailedNumber,
                                   QStringLiteral("Nome de base de dados inválido: ") + database));
    if (options.pooled && takeFromPool(server, database, login, password, options))
        return true;

    m_qtName = QStringLiteral("quorvath-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (server.engine == Engine::SQLite) {
        const QString file = sqliteFile(server, database);
        // A restore stopped between its two renames left the company's file
        // set aside: it takes its own name back.
        if (!QFileInfo::exists(file) && QFileInfo::exists(file + QStringLiteral(".prev")))
            QFile::rename(file + QStringLiteral(".prev"), file);
        const QFileInfo fi(file);
        if (!fi.exists() && options.createIfMissing) {
            // Personal data: the folder and the file are the owner's alone
            // (SQLite gives its journal files the database file's rights).
            files::makePrivateFolder(fi.absolutePath());
            files::createPrivateFile(file);
        } else if (!fi.exists())
            return fail(DbError::other(kOpenFailedNumber,
                                       QStringLiteral("Não foi possível abrir a base de dados \"%1\": não existe.").arg(database)));
        const bool writable = !fi.exists() || (fi.isWritable() && QFileInfo(fi.absolutePath()).isWritable());
        QSqlDatabase qdb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_qtName);
        qdb.setDatabaseName(file);
        const int busyMs = options.openTimeoutSeconds > 0 ? qMin(options.openTimeoutSeconds, 60) * 1000 : 60000;
        m_busyTimeoutMs = busyMs;
        QString opts = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyMs);
        m_lockTimeout = busyMs;
        if (!writable)
            opts += QStringLiteral(";QSQLITE_OPEN_READONLY");
        qdb.setConnectOptions(opts);
        if (!qdb.open())
            return fail(DbError::fromSql(qdb.lastError(), false));
        registerSqliteFunctions(qdb);
        QSqlQuery q(qdb);
        if (writable && !q.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
            return fail(DbError::fromSql(q.lastError(), false));
        q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        if (!isConfigDatabase()) {
            const QString configFile = sqliteFile(server, QLatin1String(kConfigDatabase));
            if (QFileInfo::exists(configFile)) {
                q.prepare(QStringLiteral("ATTACH DATABASE ? AS TovranaConfig"));
                q.addBindValue(configFile);
                if (!q.exec())
                    return fail(DbError::fromSql(q.lastError(), false));
            }
        }
    } else {
        QSqlDatabase qdb = addPostgres(server, options);
        // The two-argument open hands the password to the driver without keeping it.
        if (!qdb.open(login, password))
            return fail(DbError::fromSql(qdb.lastError(), true));
        const QString schema = schemaName(database);
        QSqlQuery q(qdb);
        q.prepare(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"));
        q.addBindValue(schema);
        if (!q.exec())
            return fail(DbError::fromSql(q.lastError(), true));
        bool exists = q.next();
        q.finish();
        if (!exists)
            exists = putBackSetAsideSchema(q, schema);
        if (!exists && !options.createIfMissing)
            return fail(DbError::other(kOpenFailedNumber,
                                       QStringLiteral("Não foi possível abrir a base de dados \"%1\": não existe.").arg(database)));
        if (!exists && !q.exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + schema))
            return fail(DbError::fromSql(q.lastError(), true));
        q.finish();
        const QString config = schemaName(QLatin1String(kConfigDatabase));
        const QString path = isConfigDatabase() ? config : schema + QStringLiteral(", ") + config;
        if (!q.exec(QStringLiteral("SET search_path TO ") + path)
            || !q.exec(QStringLiteral("SET client_min_messages TO warning")))
            return fail(DbError::fromSql(q.lastError(), true));
        const QByteArray tz = QTimeZone::systemTimeZoneId();
        if (!tz.isEmpty()) {
            q.prepare(QStringLiteral("SELECT set_config('TimeZone', ?, false)"));
            q.addBindValue(QString::fromLatin1(tz));
            q.exec();  // an unknown zone name leaves the server's own
        }
        tagSession(q, database);
    }
    if (!attachSession(error))
        return false;
    if (options.pooled) {
        m_pooled = true;
        m_credential = detail::credentialDigest(password);
    }
    setStatementTimeout(m_statementTimeout);
    return true;
}

bool Connection::openServer(const ServerSpec& server, const QString& login, const QString& password,
                            const OpenOptions& options, DbError* error)
{
    startOpen(server, QLatin1String(kServerDatabase), login, options);
    auto fail = [&](const DbError& e) { return failOpen(e, error); };
    m_qtName = QStringLiteral("quorvath-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (server.engine == Engine::SQLite) {
        if (!QFileInfo(server.folder).isDir())
            return fail(DbError::other(kOpenFailedNumber,
                                       QStringLiteral("A pasta de dados \"%1\" não existe.").arg(server.folder)));
        QSqlDatabase qdb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_qtName);
        qdb.setDatabaseName(QStringLiteral(":memory:"));
        if (!qdb.open())
            return fail(DbError::fromSql(qdb.lastError(), false));
        registerSqliteFunctions(qdb);
    } else {
        QSqlDatabase qdb = addPostgres(server, options);
        if (!qdb.open(login, password))
            return fail(DbError::fromSql(qdb.lastError(), true));
        QSqlQuery q(qdb);
        q.exec(QStringLiteral("SET client_min_messages TO warning"));
        tagSession(q, m_database);
    }
    if (!attachSession(error))
        return false;
    setStatementTimeout(m_statementTimeout);
    return true;
}

bool Connection::attachSession(DbError* error)
{
    const QVariant handle = QSqlDatabase::database(m_qtName, false).driver()->handle();
    if (m_server.engine == Engine::SQLite) {
        sqlite3* lite = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
                            ? *static_cast<sqlite3* const*>(handle.data())
                            : nullptr;
        if (lite) {
            sqlite3_extended_result_codes(lite, 1);
            m_session = std::make_unique<detail::Session>(Engine::SQLite, lite, nullptr);
        }
    } else {
        const char* type = handle.isValid() ? handle.typeName() : "";
        PGconn* pg = qstrcmp(type, "PGconn*") == 0 || qstrcmp(type, "pg_conn*") == 0
                         ? *static_cast<PGconn* const*>(handle.data())
                         : nullptr;
        if (pg)
            m_session = std::make_unique<detail::Session>(Engine::PostgreSQL, nullptr, pg);
    }
    if (!m_session)
        return failOpen(DbError::other(kOpenFailedNumber, QStringLiteral("O motor de base de dados não está disponível")),
                        error);
    return true;
}

bool Connection::takeFromPool(const ServerSpec& server, const QString& database, const QString& login,
                              const QString& password, const OpenOptions& options)
{
    const QByteArray credential = detail::credentialDigest(password);
    std::optional<detail::IdleConnection> idle = detail::takeIdle(server, database, login, credential);
    if (!idle)
        return false;
    m_qtName = idle->qtName;
    m_session = std::move(idle->session);
    m_dialect = std::move(idle->dialect);
    m_busyTimeoutMs = idle->busyTimeoutMs;
    // Given back with the time-out it was opened with.
    m_lockTimeout = server.engine == Engine::SQLite ? idle->busyTimeoutMs : 0;
    m_credential = credential;
    m_pooled = true;
    setStatementTimeout(options.statementTimeoutSeconds);
    return true;
}

bool Connection::resetForPool()
{
    detail::Session& s = *m_session;
    s.releaseAll();
    if (s.broken())
        return false;
    const bool pg = engine() == Engine::PostgreSQL;
    if (pg ? PQstatus(s.pg()) != CONNECTION_OK : false)
        return false;
    const bool inTransaction = pg ? PQtransactionStatus(s.pg()) != PQTRANS_IDLE : !sqlite3_get_autocommit(s.lite());
    if ((inTransaction || m_depth > 0) && !runRaw(QStringLiteral("ROLLBACK")))
        return false;
    m_depth = 0;
    if (pg) {
        if (PQtransactionStatus(s.pg()) != PQTRANS_IDLE)
            return false;
        QStringList steps;
        if (s.mayHoldTemporaries())
            steps << QStringLiteral("DISCARD TEMP");
        if (s.mayHoldSessionLocks())
            steps << QStringLiteral("SELECT pg_advisory_unlock_all()");
        if (s.hasPreparedOnServer())
            steps << QStringLiteral("DEALLOCATE ALL");
        if (s.lockTimeoutChanged)
            steps << QStringLiteral("RESET lock_timeout");
        if (!steps.isEmpty() && !runRaw(steps.join(QStringLiteral("; "))))
            return false;
    } else {
        if (s.mayHoldTemporaries()) {
            QStringList names;
            {
                Recordset rs = query(QStringLiteral("SELECT name FROM temp.sqlite_master WHERE type = 'table'"));
                if (!rs.ok())
                    return false;
                for (; !rs.eof(); rs.moveNext())
                    names << rs.field(0).toString();
            }
            for (const QString& name : names)
                if (!runRaw(QStringLiteral("DROP TABLE temp.") + Dialect::quoteIdentifier(name)))
                    return false;
        }
        if (s.lockTimeoutChanged && !runRaw(QStringLiteral("PRAGMA busy_timeout = %1").arg(m_busyTimeoutMs)))
            return false;
    }
    s.lockTimeoutChanged = false;
    s.clearLeftovers();
    return true;
}

bool Connection::isOpen() const { return m_session != nullptr; }

void Connection::close()
{
    if (!m_staleQtName.isEmpty()) {
        QSqlDatabase::removeDatabase(m_staleQtName);
        m_staleQtName.clear();
    }
    if (m_qtName.isEmpty())
        return;
    if (m_pooled && m_session && resetForPool()) {
        detail::IdleConnection idle;
        idle.server = m_server;
        idle.database = m_database;
        idle.login = m_login;
        idle.credential = m_credential;
        idle.qtName = m_qtName;
        idle.busyTimeoutMs = m_busyTimeoutMs;
        idle.session = std::move(m_session);
        idle.dialect = std::move(m_dialect);
        detail::giveBack(std::move(idle));
    } else {
        if (m_session && m_depth > 0)
            runRaw(QStringLiteral("ROLLBACK"));
        detail::closeNow(m_qtName, std::move(m_session));
    }
    m_session.reset();
    m_qtName.clear();
    m_depth = 0;
    m_pooled = false;
    m_credential.clear();
}

// The server hears of a new time-out with the next statement: a pooled open
// followed by the caller's own setting costs no round trip of its own.
void Connection::setStatementTimeout(int seconds) { m_statementTimeout = seconds; }

bool Connection::ready()
{
    if (!isOpen())
        return setError(DbError::other(kOpenFailedNumber, QStringLiteral("A ligação não está aberta")));
    if (engine() == Engine::PostgreSQL && m_session->statementTimeout != m_statementTimeout) {
        DbError e;
        if (!m_session->execute(QStringLiteral("SET statement_timeout = %1").arg(qint64(qMax(0, m_statementTimeout)) * 1000),
                                {}, nullptr, &e))
            return setError(e);
        m_session->statementTimeout = m_statementTimeout;
    }
    return true;
}

void Connection::setLockTimeout(int milliseconds)
{
    if (!isOpen())
        return;
    const int ms = qMax(0, milliseconds);
    m_session->lockTimeoutChanged = true;
    m_lockTimeout = ms;
    if (engine() == Engine::PostgreSQL)
        runRaw(QStringLiteral("SET lock_timeout = %1").arg(ms));
    else
        runRaw(QStringLiteral("PRAGMA busy_timeout = %1").arg(ms));
}

namespace {

// Whether a statement names the configuration database as "..". Every
// statement passes here: hopping from dot to dot with the single-character
// search is several times quicker than the general substring search.
bool hasDoubleDot(QStringView text)
{
    for (qsizetype i = text.indexOf(u'.'); i >= 0 && i + 1 < text.size(); i = text.indexOf(u'.', i + 1))
        if (text[i + 1] == u'.')
            return true;
    return false;
}

}  // namespace

QString Connection::prepareText(const QString& sql) const
{
    QString text = sql;
    if (engine() == Engine::SQLite && isConfigDatabase()) {
        // The configuration file is the main database of its own connection.
        text.replace(configPrefix(), QString());
    } else if (hasDoubleDot(text)) {
        text.replace(doubleDotPrefix(), QStringLiteral("TovranaConfig."));
    }
    return text;
}

bool Connection::execute(const QString& sql, const QVariantList& params, qint64* rowsAffected)
{
    if (rowsAffected)
        *rowsAffected = 0;
    if (!ready())
        return false;
    DbError e;
    if (!m_session->execute(prepareText(sql), params, rowsAffected, &e))
        return setError(e);
    m_lastError = DbError();
    return true;
}

Recordset Connection::query(const QString& sql, const QVariantList& params)
{
    if (!ready())
        return Recordset::failed(m_lastError);
    DbError e;
    std::unique_ptr<detail::RowSource> rows = m_session->query(prepareText(sql), params, &e);
    if (!rows) {
        setError(e);
        return Recordset::failed(e);
    }
    Recordset rs = Recordset::fromSource(std::move(rows));
    m_lastError = rs.error();
    return rs;
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params, bool* found)
{
    Recordset rs = query(sql, params);
    const bool has = rs.ok() && !rs.eof() && rs.fieldCount() > 0;
    if (found)
        *found = has;
    return has ? rs.field(0).value() : QVariant();
}

qint64 Connection::insertReturningId(const QString& sql, const QVariantList& params, const QString& idColumn)
{
    if (!Dialect::isValidIdentifier(idColumn)) {
        setError(DbError::other(kOpenFailedNumber, QStringLiteral("Coluna inválida: ") + idColumn));
        return 0;
    }
    Recordset rs = query(sql + QStringLiteral(" RETURNING ") + idColumn, params);
    if (!rs.ok() || rs.eof())
        return 0;
    return rs.field(0).toLongLong();
}

quint64 Connection::statementCount() const { return m_session ? m_session->statements() : 0; }

Statement Connection::prepare(const QString& sql)
{
    Statement st;
    if (!ready()) {
        st.m_error = m_lastError;
        return st;
    }
    st.m_prepared = m_session->prepare(prepareText(sql), &st.m_error);
    return st;
}

bool Connection::runRaw(const QString& sql)
{
    if (!ready())
        return false;
    DbError e;
    if (!m_session->execute(sql, {}, nullptr, &e))
        return setError(e);
    return true;
}

bool Connection::begin()
{
    if (!isOpen())
        return setError(DbError::other(kOpenFailedNumber, QStringLiteral("A ligação não está aberta")));
    if (m_depth == 0) {
        if (!runRaw(dialect().beginStatement(false)))
            return false;
    } else if (!runRaw(QStringLiteral("SAVEPOINT qv_sp%1").arg(m_depth))) {
        return false;
    }
    ++m_depth;
    return true;
}

bool Connection::beginLocked(const QString& key)
{
    if (!isOpen())
        return setError(DbError::other(kOpenFailedNumber, QStringLiteral("A ligação não está aberta")));
    if (m_depth > 0) {
        // Inside a transaction the lock is taken as a further step of it.
        if (!begin())
            return false;
        if (!dialect().transactionLock(*this, key)) {
            rollback();
            return false;
        }
        return true;
    }
    if (!runRaw(dialect().beginStatement(true)))
        return false;
    m_depth = 1;
    if (!dialect().transactionLock(*this, key)) {
        const DbError e = m_lastError;
        rollback();
        m_lastError = e;
        return false;
    }
    return true;
}

bool Connection::commit()
{
    if (m_depth <= 0)
        return setError(DbError::other(kOpenFailedNumber, QStringLiteral("Não há transacção aberta")));
    if (m_depth == 1) {
        if (!runRaw(QStringLiteral("COMMIT"))) {
            const DbError e = m_lastError;
            runRaw(QStringLiteral("ROLLBACK"));
            m_depth = 0;
            m_lastError = e;
            return false;
        }
    } else if (!runRaw(QStringLiteral("RELEASE SAVEPOINT qv_sp%1").arg(m_depth - 1))) {
        return false;
    }
    --m_depth;
    return true;
}

bool Connection::rollback()
{
    if (m_depth <= 0)
        return false;
    bool ok;
    if (m_depth == 1) {
        ok = runRaw(QStringLiteral("ROLLBACK"));
    } else {
        const QString sp = QStringLiteral("qv_sp%1").arg(m_depth - 1);
        ok = runRaw(QStringLiteral("ROLLBACK TO SAVEPOINT ") + sp)
             && runRaw(QStringLiteral("RELEASE SAVEPOINT ") + sp);
    }
    --m_depth;
    return ok;
}

}  // namespace db
