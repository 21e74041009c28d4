#pragma once

#include "platform/db/connection.h"
#include "platform/db/schema.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace db {
// Readable parameter names in test output.
inline void PrintTo(Engine e, std::ostream* os) { *os << (e == Engine::SQLite ? "SQLite" : "PostgreSQL"); }
}  // namespace db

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

std::string engineName(const ::testing::TestParamInfo<db::Engine>& info);

// Base of database cases that run once per engine.
class EngineTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override;
    ScratchServer& server() { return *m_server; }
    // Config and company databases with their tables, and open connections.
    void createStandardDatabases(const QString& company = QStringLiteral("Tovrana0001"));
    // SetUp() and the standard databases; false when the case must stop here
    // (skipped, or a fatal failure already reported).
    bool startWithStandardDatabases();
    db::Connection config;
    db::Connection company;

private:
    std::unique_ptr<ScratchServer> m_server;
};

}  // namespace testsupport

#define QUORVATH_INSTANTIATE_ENGINES(Suite)                                                              \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::Values(db::Engine::SQLite, db::Engine::PostgreSQL), \
                             ::testsupport::engineName)
