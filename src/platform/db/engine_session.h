#pragma once

// The engine side of an open connection: statements and rows go straight
// through SQLite's and libpq's own calls. Only platform/db includes this.

#include "platform/db/dberror.h"
#include "platform/db/recordset.h"
#include "platform/db/serverspec.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace db::detail {

class Session;

// Something that reads through the session and must let go when the
// connection closes or goes back to the pool.
class Handle {
public:
    virtual ~Handle();
    virtual void detach() = 0;

protected:
    void attach(Session* s);
    void unregister();
    Session* m_session = nullptr;
};

// One prepared SQLite statement, shared by the cache or a Statement and the
// rows being read from it.
struct LiteStatement {
    ~LiteStatement();
    sqlite3_stmt* stmt = nullptr;
    quint64 run = 0;    // bumped on every execution; rows of an older run read as ended
    bool busy = false;  // rows are being read from it
    // Its columns' names as the rows' readers learnt them, while the
    // statement has not been prepared again for a changed table.
    std::shared_ptr<ColumnNames> names;
    int reprepared = 0;
};

// The rows of one statement, read forward.
class RowSource : public Handle {
public:
    // Steps to the next row; false at the end or on failure (error set).
    virtual bool next(DbError* error) = 0;
    virtual int columnCount() const = 0;
    virtual QString columnName(int i) const = 0;
    virtual QVariant value(int i) const = 0;
    virtual bool isNull(int i) const = 0;
    // The names learnt by earlier runs of the same statement, to share.
    virtual std::shared_ptr<ColumnNames> knownNames() { return nullptr; }
    // A text or Null value straight as text (Null gives ""); false for any
    // other value, which then goes through value().
    virtual bool text(int, QString*) const { return false; }
};

class Session {
public:
    Session(Engine engine, sqlite3* lite, PGconn* pg) : m_engine(engine), m_lite(lite), m_pg(pg) {}
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Engine engine() const { return m_engine; }
    bool postgres() const { return m_engine == Engine::PostgreSQL; }
    sqlite3* lite() const { return m_lite; }
    PGconn* pg() const { return m_pg; }

    // Runs a statement to its end. PostgreSQL text without values may hold
    // several statements.
    bool execute(const QString& sql, const QVariantList& params, qint64* rowsAffected, DbError* error);
    // Rows of a statement; the first row is read before it returns.
    std::unique_ptr<RowSource> query(const QString& sql, const QVariantList& params, DbError* error);

    // A statement prepared once for many runs.
    class Prepared;
    std::unique_ptr<Prepared> prepare(const QString& sql, DbError* error);

    // Lets go of every recordset and statement (rows still on the wire are
    // discarded); the statement cache and the engine handle stay.
    void releaseAll();
    // Makes the connection free for another statement: PostgreSQL rows still
    // arriving for a recordset are read into it first.
    void settle();

    // Whether something made on this connection may outlive a caller: temporary
    // tables, session locks, prepared statements, changed time-outs.
    bool mayHoldTemporaries() const { return m_mayHoldTemporaries; }
    bool mayHoldSessionLocks() const { return m_mayHoldSessionLocks; }
    bool hasPreparedOnServer() const { return m_preparedOnServer; }
    void clearLeftovers()
    {
        // DEALLOCATE ALL took the prepared reads with the prepared statements.
        if (m_preparedOnServer)
            m_pgQueries.clear();
        m_mayHoldTemporaries = m_mayHoldSessionLocks = m_preparedOnServer = false;
    }
    // What is kept of a statement text seen on this connection.
    struct Noted {
        quint8 marks = 0;
        std::shared_ptr<LiteStatement> lite;  // its cached SQLite statement, if any
    };
    // Notes the statement; the entry it keeps of the text, valid until the
    // next statement is noted.
    Noted* noteStatement(const QString& sql);
    // Statements sent (run or prepared-and-run) since the session opened.
    quint64 statements() const { return m_statements; }
    bool broken() const { return m_broken || m_changedConnection; }
    DbError lastEngineError() const;
    DbError pgError(const PGresult* result) const;

    int statementTimeout = -1;  // as last set on the server, -1 unknown
    bool lockTimeoutChanged = false;

private:
    friend class Handle;
    friend class PgRows;
    friend class LiteRows;
    std::shared_ptr<LiteStatement> liteStatement(const QString& sql, bool cached, DbError* error,
                                                 Noted* noted = nullptr);
    bool bindLite(sqlite3_stmt* stmt, const QVariantList& params, DbError* error);
    // The server's prepared statement of a read with values; empty, with the
    // error, when it cannot be prepared.
    QByteArray pgQueryName(const QString& sql, DbError* error);
    QByteArray pgText(const QString& sql, bool numbered) const;
    bool sendPg(const QByteArray& text, const QVariantList& params, const QByteArray& prepared, DbError* error);
    bool drainPg(qint64* rowsAffected, DbError* error);
    DbError fail(DbError e);

    Engine m_engine;
    sqlite3* m_lite = nullptr;
    PGconn* m_pg = nullptr;
    std::vector<Handle*> m_handles;
    class PgRows* m_streaming = nullptr;
    // How many noted texts hold a cached SQLite statement.
    int m_liteCached = 0;
    // What noteStatement found in each text it has seen.
    QHash<QString, Noted> m_noted;
    // Reads with values prepared on the PostgreSQL server, by their text.
    QHash<QString, QByteArray> m_pgQueries;
    int m_nextQuery = 0;
    int m_nextPrepared = 0;
    bool m_mayHoldTemporaries = false;
    bool m_mayHoldSessionLocks = false;
    bool m_preparedOnServer = false;
    mutable bool m_broken = false;  // a lost link is found while reading an error
    bool m_changedConnection = false;
    quint64 m_statements = 0;
};

class Session::Prepared : public Handle {
public:
    ~Prepared() override;
    void detach() override;
    bool exec(const QVariantList& params, qint64* rowsAffected, DbError* error);
    std::unique_ptr<RowSource> query(const QVariantList& params, DbError* error);
    bool valid() const { return m_session != nullptr; }

private:
    friend class Session;
    std::shared_ptr<LiteStatement> m_lite;
    QByteArray m_pgName;
};

}  // namespace db::detail
