#pragma once

#include "support/scratch_db.h"

#include <gtest/gtest.h>
#include <memory>

namespace db {
// Readable parameter names in test output.
inline void PrintTo(Engine e, std::ostream* os) { *os << (e == Engine::SQLite ? "SQLite" : "PostgreSQL"); }
}  // namespace db

namespace testsupport {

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
