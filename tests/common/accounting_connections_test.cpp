#include "common/db/accounting_connections.h"
#include "session/session_fixture.h"

namespace {

using sessiontest::exec;

class AccountingConnectionsTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char* name : {"Dravelo01", "Dravelo02"}) {
            QString error;
            ASSERT_TRUE(server().createDatabase(QString::fromLatin1(name), db::DatabaseKind::Accounting, &error))
                << error.toStdString();
        }
        QString error;
        ASSERT_TRUE(server().createDatabase(QStringLiteral("DraveloConfig"), db::DatabaseKind::AccountingConfig, &error))
            << error.toStdString();
        gSession().AnoTrabalho = QStringLiteral("2010");
    }

    // The settings row: old chart on this server, company 01.
    void settings(const QVariant& contabEmpresa, const QVariant& sncEmpresa, const QVariant& sncAnoIni,
                  const QVariant& sncServer = QVariant())
    {
        exec(company, QStringLiteral("DELETE FROM Configura"));
        exec(company,
             QStringLiteral("INSERT INTO Configura (ContabServer, ContabLogin, ContabEmpresa, SNC_ContabServer, "
                            "SNC_ContabLogin, SNC_ContabEmpresa, SNC_AnoIni) VALUES (?, ?, ?, ?, NULL, ?, ?)"),
             {server().spec().toString(), server().login(), contabEmpresa, sncServer, sncEmpresa, sncAnoIni});
    }
};

TEST_P(AccountingConnectionsTest, TheChartInUseChoosesTheCompany)
{
    struct Case {
        const char* name;
        QVariant contabEmpresa, sncEmpresa, sncAnoIni;
        bool usaSnc, verifica;
        bool opens;
        bool usaSncAfter;
        const char* database;
        const char* error;
    };
    const Case cases[] = {
        {"old chart", "01", "02", QVariant(), false, false, true, false, "Dravelo01", ""},
        {"year rule, start Null counts from 2010", "01", "02", QVariant(), false, true, true, true, "Dravelo02", ""},
        {"year rule not reached", "01", "02", "2011", false, true, true, false, "Dravelo01", ""},
        {"new standard asked, its columns empty", "01", QVariant(), QVariant(), true, false, true, true, "Dravelo01", ""},
        {"no company", QVariant(), QVariant(), QVariant(), false, false, false, false, "",
         "Não Tem Empresa de Contabilidade (POC) Definida!"},
        {"a code that is no name", "01;x", QVariant(), QVariant(), false, false, false, false, "",
         "Código de empresa de contabilidade inválido: 01;x"},
    };
    for (const Case& c : cases) {
        settings(c.contabEmpresa, c.sncEmpresa, c.sncAnoIni);
        db::Connection conn;
        qint32 number = 0;
        QString description;
        bool usaSnc = c.usaSnc;
        EXPECT_EQ(OpenContabConnection(conn, number, description, usaSnc, c.verifica), c.opens) << c.name;
        EXPECT_EQ(usaSnc, c.usaSncAfter || c.usaSnc) << c.name;
        EXPECT_EQ(description, QString::fromUtf8(c.error)) << c.name;
        if (c.opens) {
            EXPECT_EQ(conn.databaseName(), QString::fromLatin1(c.database)) << c.name;
            EXPECT_EQ(conn.statementTimeout(), 300) << c.name;
            EXPECT_TRUE(conn.dialect().tableExists(conn, QStringLiteral("Contas"))) << c.name;
        }
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(AccountingConnectionsTest, MissingSettingsAndTheConfigurationDatabase)
{
    db::Connection conn;
    qint32 number = 0;
    QString description;
    bool usaSnc = false;
    EXPECT_FALSE(OpenContabConnection(conn, number, description, usaSnc, true));
    EXPECT_EQ(number, -1);
    EXPECT_EQ(description, QStringLiteral("Could not find required parameters in order to establish required connection."));

    settings("01", QVariant(), QVariant(), QStringLiteral("/nenhum/servidor"));
    EXPECT_TRUE(OpenContabConfigConnection(conn, number, description, false)) << description.toStdString();
    EXPECT_EQ(conn.databaseName(), QStringLiteral("DraveloConfig"));
    EXPECT_TRUE(conn.dialect().tableExists(conn, QStringLiteral("Diarios")));
    conn.close();
    // The new standard's server is used when set.
    db::Connection other;
    if (GetParam() == db::Engine::SQLite)
        EXPECT_FALSE(OpenContabConfigConnection(other, number, description, true));
}

QUORVATH_INSTANTIATE_ENGINES(AccountingConnectionsTest);

}  // namespace
