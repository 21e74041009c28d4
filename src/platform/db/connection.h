#pragma once

#include "platform/db/dberror.h"
#include "platform/db/engine_session.h"
#include "platform/db/recordset.h"
#include "platform/db/serverspec.h"

#include <QString>
#include <QVariantList>
#include <memory>

class QSqlDatabase;

namespace db {

class Dialect;
class Connection;

namespace detail {
class Session;
}

// A statement prepared once and run many times with new values (bulk
// writes); values are turned into the engine's form as in execute().
class Statement {
public:
    Statement();
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) noexcept;
    ~Statement();

    bool isValid() const;
    bool exec(const QVariantList& params, qint64* rowsAffected = nullptr);
    // Rows of one run; a further run of the statement ends them.
    Recordset query(const QVariantList& params);
    const DbError& error() const { return m_error; }

private:
    friend class Connection;
    std::unique_ptr<detail::Session::Prepared> m_prepared;
    DbError m_error;
};

// The name of the configuration database, as statements name it
// ("TovranaConfig.Categorias").
inline constexpr auto kConfigDatabase = "TovranaConfig";
// What a connection opened by openServer reports as its database.
inline constexpr auto kServerDatabase = "master";

struct OpenOptions {
    int openTimeoutSeconds = 600;       // 0: no limit
    int statementTimeoutSeconds = 300;  // 0: no limit
    bool createIfMissing = false;       // only the schema installer asks for this
    // An idle connection to the same database, login and thread is taken
    // when there is one, and close() gives the connection back (the session's
    // open routines; not for connections that hold locks of their own).
    bool pooled = false;
};

// One connection to one suite database of one registered server. The password
// is handed to the open call only; nothing keeps or logs it.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool open(const ServerSpec& server, const QString& database, const QString& login,
              const QString& password, const OpenOptions& options = {}, DbError* error = nullptr);
    // The server itself, without a suite database (the original server's
    // "master"): the SQLite data folder must exist; on PostgreSQL the server
    // database opens with its own search path. databaseName() is "master".
    bool openServer(const ServerSpec& server, const QString& login, const QString& password,
                    const OpenOptions& options = {}, DbError* error = nullptr);
    bool isOpen() const;
    void close();

    Engine engine() const;
    const Dialect& dialect() const;
    const ServerSpec& server() const { return m_server; }
    const QString& databaseName() const { return m_database; }
    const QString& login() const { return m_login; }
    bool isConfigDatabase() const;

    void setStatementTimeout(int seconds);
    // How long a lock or a busy database is waited for before a Busy error.
    void setLockTimeout(int milliseconds);
    int lockTimeout() const { return m_lockTimeout; }
    int statementTimeout() const { return m_statementTimeout; }

    // Every value is bound; "?" marks each place. QDate, QDateTime, bool and
    // user types (Currency) are turned into the engine's form here.
    bool execute(const QString& sql, const QVariantList& params = {}, qint64* rowsAffected = nullptr);
    Recordset query(const QString& sql, const QVariantList& params = {});
    // The single value of the first column of the first row (Null when none).
    QVariant scalar(const QString& sql, const QVariantList& params = {}, bool* found = nullptr);
    // INSERT that returns the new identity value (NumRegisto by default).
    qint64 insertReturningId(const QString& sql, const QVariantList& params = {},
                             const QString& idColumn = QStringLiteral("NumRegisto"));

    // A statement to run many times; check isValid() and error().
    Statement prepare(const QString& sql);

    // Transactions nest through savepoints; a rollback at depth 1 undoes all.
    // Closing a pooled connection rolls back what is left open and drops its
    // temporary tables before another caller gets it.
    bool begin();
    // A transaction that holds the lock named by key until it ends
    // (PostgreSQL advisory lock; SQLite BEGIN IMMEDIATE).
    bool beginLocked(const QString& key);
    bool commit();
    bool rollback();
    int transactionDepth() const { return m_depth; }

    const DbError& lastError() const { return m_lastError; }
    // Statements this connection has sent to the engine so far (round
    // trips, for benchmarks); differences between two reads count a stretch.
    quint64 statementCount() const;
    void clearError() { m_lastError = DbError(); }

    // Qt's connection name, for code that needs a QSqlDatabase.
    QString qtConnectionName() const { return m_qtName; }

    // The file of a suite database in an SQLite data folder.
    static QString sqliteFile(const ServerSpec& server, const QString& database);
    // The PostgreSQL schema of a suite database.
    static QString schemaName(const QString& database) { return database.toLower(); }

private:
    void startOpen(const ServerSpec& server, const QString& database, const QString& login, const OpenOptions& options);
    bool failOpen(DbError e, DbError* out);
    QSqlDatabase addPostgres(const ServerSpec& server, const OpenOptions& options) const;
    QString prepareText(const QString& sql) const;
    bool setError(const DbError& e);
    bool runRaw(const QString& sql);
    bool ready();
    bool attachSession(DbError* error);
    bool takeFromPool(const ServerSpec& server, const QString& database, const QString& login,
                      const QString& password, const OpenOptions& options);
    bool resetForPool();

    ServerSpec m_server;
    QString m_database;
    QString m_login;
    QString m_qtName;
    QString m_staleQtName;
    int m_statementTimeout = 300;
    int m_lockTimeout = 0;  // milliseconds, as last set
    int m_depth = 0;
    int m_busyTimeoutMs = 0;
    bool m_pooled = false;
    QByteArray m_credential;
    DbError m_lastError;
    std::unique_ptr<Dialect> m_dialect;
    std::unique_ptr<detail::Session> m_session;
};

// Rolls back on scope exit unless committed: no early return leaves a
// transaction open.
class Transaction {
public:
    explicit Transaction(Connection& c) : m_c(c), m_active(c.begin()) {}
    Transaction(Connection& c, const QString& lockKey) : m_c(c), m_active(c.beginLocked(lockKey)) {}
    ~Transaction() { if (m_active) m_c.rollback(); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool active() const { return m_active; }
    bool commit() { if (!m_active) return false; m_active = false; return m_c.commit(); }
    void rollback() { if (m_active) { m_active = false; m_c.rollback(); } }

private:
    Connection& m_c;
    bool m_active;
};

}  // namespace db
