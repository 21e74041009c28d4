#include "scratch_server.h"

namespace testsupport {

std::string engineName(const ::testing::TestParamInfo<db::Engine>& info)
{
    return info.param == db::Engine::SQLite ? "SQLite" : "PostgreSQL";
}

void EngineTest::SetUp()
{
    if (GetParam() == db::Engine::PostgreSQL && !ScratchServer::postgresConfigured()) {
        if (!qgetenv("CI").isEmpty())
            FAIL() << "PostgreSQL test server not configured under CI";
        GTEST_SKIP() << "PostgreSQL test server not configured (run scripts/test)";
    }
    m_server = std::make_unique<ScratchServer>(GetParam());
    ASSERT_TRUE(m_server->ok()) << m_server->error().toStdString();
}

bool EngineTest::startWithStandardDatabases()
{
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return false;
    createStandardDatabases();
    return !HasFatalFailure();
}

void EngineTest::createStandardDatabases(const QString& companyName)
{
    QString error;
    ASSERT_TRUE(m_server->createDatabase(QLatin1String(db::kConfigDatabase), db::DatabaseKind::Config, &error))
        << error.toStdString();
    ASSERT_TRUE(m_server->createDatabase(companyName, db::DatabaseKind::Company, &error)) << error.toStdString();
    db::DbError e;
    ASSERT_TRUE(m_server->open(config, QLatin1String(db::kConfigDatabase), &e)) << e.text().toStdString();
    ASSERT_TRUE(m_server->open(company, companyName, &e)) << e.text().toStdString();
}

}  // namespace testsupport
