#pragma once

#include "platform/db/connection.h"
#include "platform/db/schema.h"

#include <QTemporaryDir>
#include <memory>

namespace testsupport {

// A throw-away server of one engine: a temporary SQLite folder, or a fresh
// database on the private PostgreSQL server that scripts/test starts
// (QUORVATH_TEST_PG_HOST, _PORT, _USER).
class ScratchServer {
public:
    explicit ScratchServer(db::Engine engine);
    ~ScratchServer();
    ScratchServer(const ScratchServer&) = delete;
    ScratchServer& operator=(const ScratchServer&) = delete;

    // PostgreSQL configured for the tests; else its cases are skipped, or fail under CI.
    static bool postgresConfigured();

    bool ok() const { return m_ok; }
    const QString& error() const { return m_error; }
    const db::ServerSpec& spec() const { return m_spec; }
    const QString& login() const { return m_login; }
    QString password() const { return QString(); }

    bool createDatabase(const QString& name, db::DatabaseKind kind, QString* error = nullptr);
    bool open(db::Connection& c, const QString& database, db::DbError* error = nullptr) const;

private:
    db::Engine m_engine;
    bool m_ok = false;
    QString m_error;
    db::ServerSpec m_spec;
    QString m_login;
    QString m_pgDatabase;
    std::unique_ptr<QTemporaryDir> m_dir;
};

}  // namespace testsupport
