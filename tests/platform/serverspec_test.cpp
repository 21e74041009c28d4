#include "platform/db/connection.h"
#include "platform/db/serverspec.h"
#include "support/scratch_server.h"

#include <gtest/gtest.h>

using db::ServerSpec;

namespace {

TEST(ServerSpecText, SslSettingsAreReadKeptAndDefaultToVerifiedForNetworkHosts)
{
    struct Case {
        const char* text;
        const char* sslMode;
        const char* effective;
        const char* rootCert;
    };
    const Case cases[] = {
        {"postgresql://db.example:5433/prod", "", "verify-full", ""},
        {"postgresql://db.example/prod?sslmode=require", "require", "require", ""},
        {"postgresql://db.example/prod?sslmode=verify-ca&sslrootcert=/etc/ssl/ac.pem", "verify-ca", "verify-ca",
         "/etc/ssl/ac.pem"},
        {"postgresql://localhost/prod?sslmode=disable", "disable", "disable", ""},
        {"postgresql:///prod?host=/run/postgresql&port=5432", "", "", ""},
        {"postgresql:///prod?host=/run/postgresql&sslmode=require", "require", "require", ""},
        {"/dados/quorvath", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString error;
        const std::optional<ServerSpec> s = ServerSpec::parse(QLatin1String(c.text), &error);
        ASSERT_TRUE(s.has_value()) << error.toStdString();
        EXPECT_EQ(s->sslMode, QLatin1String(c.sslMode));
        EXPECT_EQ(s->effectiveSslMode(), QLatin1String(c.effective));
        EXPECT_EQ(s->sslRootCert, QLatin1String(c.rootCert));
        // The text the settings keep gives the same server back.
        EXPECT_EQ(ServerSpec::parse(s->toString()), s) << s->toString().toStdString();
    }
    for (const char* bad : {"postgresql://db.example/prod?sslmode=sometimes",
                            "postgresql://db.example/prod?sslrootcert=/a%20b.pem",
                            "postgresql://db.example/prod?sslrootcert=/a.pem;sslmode=disable"}) {
        QString error;
        EXPECT_FALSE(ServerSpec::parse(QLatin1String(bad), &error).has_value()) << bad;
        EXPECT_FALSE(error.isEmpty()) << bad;
    }
}

// Over the test server's socket the client library uses no TLS whatever the
// mode, but it still checks the mode: one it does not know must fail the
// connection, which shows the mode reaches it.
TEST(ServerSpecConnection, TheSslModeReachesTheConnection)
{
    if (!testsupport::ScratchServer::postgresConfigured())
        GTEST_SKIP() << "PostgreSQL test server not configured (run scripts/test)";
    testsupport::ScratchServer server(db::Engine::PostgreSQL);
    ASSERT_TRUE(server.ok()) << server.error().toStdString();
    ASSERT_TRUE(server.createDatabase(QStringLiteral("TovranaConfig"), db::DatabaseKind::Config));
    ServerSpec spec = server.spec();
    db::Connection c;
    db::DbError e;
    EXPECT_TRUE(c.open(spec, QStringLiteral("TovranaConfig"), server.login(), server.password(), {}, &e))
        << e.text().toStdString();
    c.close();
    spec.sslMode = QStringLiteral("sempre");
    EXPECT_FALSE(c.open(spec, QStringLiteral("TovranaConfig"), server.login(), server.password(), {}, &e));
}

}  // namespace
