#include "common/db/connections.h"
#include "session/database/csql.h"
#include "session/session_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using sessiontest::ProgramEnded;

namespace {

class ConnectionsTest : public sessiontest::SessionDbTest {};

TEST_P(ConnectionsTest, CreateDBConnectionOpensAndLeavesTheErrorAlone)
{
    db::Connection c;
    qint32 number = 77;
    QString description = QStringLiteral("before");
    ASSERT_TRUE(gCSql().CreateDBConnection(c, gSession().ServerName, QStringLiteral("Tovrana0001"), server().login(),
                                           server().password(), 600, number, description, 0));
    EXPECT_TRUE(c.isOpen());
    EXPECT_EQ(c.statementTimeout(), 600);
    EXPECT_EQ(number, 77);
    EXPECT_EQ(description, QStringLiteral("before"));
}

TEST_P(ConnectionsTest, CreateDBConnectionReportsAFailureWithoutShowingIt)
{
    db::Connection c;
    qint32 number = 0;
    QString description;
    EXPECT_FALSE(gCSql().CreateDBConnection(c, gSession().ServerName, QStringLiteral("Tovrana9999"), server().login(),
                                            server().password(), 30, number, description, 0));
    EXPECT_NE(number, 0);
    EXPECT_FALSE(description.isEmpty());
    EXPECT_FALSE(c.isOpen());
    EXPECT_TRUE(prompt.shown.isEmpty());

    number = 0;
    EXPECT_FALSE(gCSql().CreateDBConnection(c, QString(), QStringLiteral("Tovrana0001"), QString(), QString(), 30,
                                            number, description, 0));
    EXPECT_EQ(number, db::kOpenFailedNumber);
}

TEST_P(ConnectionsTest, OpenRoutinesSetTheStatementTimeOut)
{
    db::Connection config, company;
    ASSERT_TRUE(OpenConfigConnection(config));
    ASSERT_TRUE(OpenEmpresaConnection(company));
    EXPECT_EQ(config.statementTimeout(), 300);
    EXPECT_EQ(company.statementTimeout(), 300);
    EXPECT_TRUE(config.isConfigDatabase());
    EXPECT_EQ(company.databaseName(), QStringLiteral("Tovrana0001"));
}

TEST_P(ConnectionsTest, FailedOpenAsksAndReturnsFalseOnContinue)
{
    gSession().BaseDadosEmpresa = QStringLiteral("Tovrana9999");
    for (int answer : {1, 0}) {
        prompt.shown.clear();
        prompt.answer({answer});
        gSession().LastErrNumber = 0;
        db::Connection c;
        EXPECT_FALSE(OpenEmpresaConnection(c));
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(prompt.shown[0].text, QStringLiteral("Ocorreu um erro ao tentar abrir uma conecção (Geral)"));
        EXPECT_EQ(prompt.shown[0].buttons,
                  QStringList({QStringLiteral("Continuar a tentar"), QStringLiteral("Terminar o Programa")}));
        EXPECT_NE(gSession().LastErrNumber, 0);
        EXPECT_EQ(c.statementTimeout(), 300);
    }
}

TEST_P(ConnectionsTest, TerminateEndsTheProgram)
{
    gSession().ServerName = server().spec().engine == db::Engine::SQLite ? QStringLiteral("/nonexistent/folder")
                                                                         : gSession().ServerName;
    gSession().BaseDadosEmpresa = QStringLiteral("Tovrana9999");
    prompt.answer({2, 2});
    db::Connection c;
    EXPECT_THROW(OpenEmpresaConnection(c), ProgramEnded);
    if (GetParam() == db::Engine::SQLite) {
        EXPECT_THROW(OpenConfigConnection(c), ProgramEnded);
        EXPECT_EQ(prompt.shown.last().text, QStringLiteral("Ocorreu um erro ao tentar abrir uma conecção (Config)"));
    }
}

TEST_P(ConnectionsTest, SuccessAfterFailureKeepsTheOldError)
{
    gSession().BaseDadosEmpresa = QStringLiteral("Tovrana9999");
    prompt.answer({1});
    db::Connection c;
    ASSERT_FALSE(OpenEmpresaConnection(c));
    const qint32 number = gSession().LastErrNumber;
    const QString description = gSession().LastErrDescription;
    gSession().BaseDadosEmpresa = QStringLiteral("Tovrana0001");
    ASSERT_TRUE(OpenEmpresaConnection(c));
    EXPECT_EQ(gSession().LastErrNumber, number);
    EXPECT_EQ(gSession().LastErrDescription, description);
    EXPECT_EQ(ConnectionErrorText(), QString::number(number) + QLatin1Char('\n') + description);
}

TEST_P(ConnectionsTest, DetectionNamesTheEngineGeneration)
{
    const QString generation = DetectSQLServerVersion(gSession().ServerName, server().login(), server().password());
    const QString prefix = GetParam() == db::Engine::SQLite ? QStringLiteral("sqlite-") : QStringLiteral("postgresql-");
    ASSERT_TRUE(generation.startsWith(prefix)) << generation.toStdString();
    bool ok = false;
    const int major = generation.mid(prefix.size()).toInt(&ok);
    EXPECT_TRUE(ok);

    db::Connection c;
    ASSERT_TRUE(OpenConfigConnection(c));
    EXPECT_EQ(gCSql().GetSQLServerVersion(c), major);
    EXPECT_EQ(ServerGeneration(c), generation);
}

TEST_P(ConnectionsTest, DetectionOfAnUnreachableServerIsEmpty)
{
    const QString unreachable = GetParam() == db::Engine::SQLite
                                    ? QStringLiteral("/nonexistent/quorvath/folder")
                                    : QStringLiteral("postgresql:///no_such_database?host=") + server().spec().host
                                          + QStringLiteral("&port=") + QString::number(server().spec().port);
    EXPECT_TRUE(DetectSQLServerVersion(unreachable, server().login(), server().password()).isEmpty());
    EXPECT_TRUE(DetectSQLServerVersion(QString(), server().login(), server().password()).isEmpty());
    db::Connection closed;
    EXPECT_EQ(gCSql().GetSQLServerVersion(closed), 0);
}

TEST_P(ConnectionsTest, ReadOnlyTestCountsWhatCannotBeCheckedAsWritable)
{
    db::Connection c;
    ASSERT_TRUE(OpenConfigConnection(c));
    EXPECT_FALSE(gCSql().CheckForReadOnly(c, QStringLiteral("Tovrana0001")));
    EXPECT_FALSE(IsDBReadOnly(c, QStringLiteral("Tovrana0001")));
    EXPECT_FALSE(gCSql().CheckForReadOnly(c, QStringLiteral("Tovrana9999")));
    EXPECT_FALSE(gCSql().CheckForReadOnly(c, QStringLiteral("Tovrana0001'; DROP TABLE Empresas; --")));
    db::Connection closed;
    EXPECT_FALSE(gCSql().CheckForReadOnly(closed, QStringLiteral("Tovrana0001")));
}

TEST_P(ConnectionsTest, ReadOnlyFileOrRoleMakesTheCompanyReadOnly)
{
    if (GetParam() == db::Engine::SQLite) {
        QFile file(db::Connection::sqliteFile(server().spec(), QStringLiteral("Tovrana0001")));
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        if (QFileInfo(file.fileName()).isWritable()) {
            file.setPermissions(file.permissions() | QFile::WriteOwner);
            GTEST_SKIP() << "this user writes read-only files";
        }
        EXPECT_TRUE(gCSql().CheckForReadOnly(config, QStringLiteral("Tovrana0001")));
        file.setPermissions(file.permissions() | QFile::WriteOwner);
        EXPECT_FALSE(gCSql().CheckForReadOnly(config, QStringLiteral("Tovrana0001")));
        return;
    }
    const QString role = QStringLiteral("qvt_reader_") + QString::number(quintptr(this), 16);
    ASSERT_TRUE(sessiontest::exec(company, QStringLiteral("CREATE ROLE %1 LOGIN").arg(role)));
    ASSERT_TRUE(sessiontest::exec(company, QStringLiteral("GRANT USAGE ON SCHEMA tovrana0001, tovranaconfig TO %1").arg(role)));
    ASSERT_TRUE(sessiontest::exec(company, QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA tovrana0001 TO %1").arg(role)));
    {
        db::Connection c;
        qint32 n = 0;
        QString d;
        ASSERT_TRUE(gCSql().CreateDBConnection(c, gSession().ServerName, QStringLiteral("Tovrana0001"), role, QString(),
                                               30, n, d, 1))
            << d.toStdString();
        EXPECT_TRUE(gCSql().CheckForReadOnly(c, QStringLiteral("Tovrana0001")));
    }
    sessiontest::exec(company, QStringLiteral("DROP OWNED BY %1").arg(role));
    sessiontest::exec(company, QStringLiteral("DROP ROLE %1").arg(role));
}

TEST(ConnectionSettings, AuthenticationAndTimeOutsFollowTheArguments)
{
    struct Case {
        qint16 tipoAut;
        bool windowsAuth;
        bool integrated;
    };
    for (const Case& c : {Case{0, true, true}, Case{0, false, false}, Case{1, true, false}, Case{2, false, true},
                          Case{-1, false, true}}) {
        gSession().WindowsAuth = c.windowsAuth;
        EXPECT_EQ(ResolveIntegratedAuth(c.tipoAut), c.integrated) << c.tipoAut;
        const auto s = BuildConnectionSettings(QStringLiteral("/srv/dados"), QStringLiteral("TovranaConfig"),
                                               QStringLiteral("sa"), 600, c.integrated);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->login, c.integrated ? QString() : QStringLiteral("sa"));
        EXPECT_EQ(s->options.openTimeoutSeconds, 600);
        EXPECT_EQ(s->options.statementTimeoutSeconds, 600);
    }
    gSession() = SessionValues();
    const auto noLimit = BuildConnectionSettings(QStringLiteral("postgresql://h:5433/suite"), QStringLiteral("x"),
                                                 QStringLiteral("u"), 0, false);
    ASSERT_TRUE(noLimit);
    EXPECT_EQ(noLimit->server.engine, db::Engine::PostgreSQL);
    EXPECT_EQ(noLimit->options.openTimeoutSeconds, 0);
    EXPECT_EQ(noLimit->options.statementTimeoutSeconds, 0);
    QString why;
    EXPECT_FALSE(BuildConnectionSettings(QStringLiteral("postgresql://u:secret@h/suite"), QStringLiteral("x"),
                                         QString(), 0, false, &why));
    EXPECT_FALSE(why.isEmpty());
}

QUORVATH_INSTANTIATE_ENGINES(ConnectionsTest);

}  // namespace
