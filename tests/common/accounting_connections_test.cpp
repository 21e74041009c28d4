#include "common/db/accounting_connections.h"
#include "accounting/accounting_fixture.h"

namespace {

using sessiontest::exec;

class AccountingConnectionsTest : public accountingtest::AccountingCompaniesTest {
protected:
    void SetUp() override
    {
        AccountingCompaniesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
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
    if (GetParam() == db::Engine::SQLite) {
        EXPECT_FALSE(OpenContabConfigConnection(other, number, description, true));
    }
}

TEST_P(AccountingConnectionsTest, OnlyAnAccountingCompanyThatIsThereOpensAndNoPasswordIsTold)
{
    const QString secret = QStringLiteral("segredo-7");
    const QString stored = EncryptPwd(secret).value_or(QString());
    ASSERT_FALSE(stored.isEmpty());
    struct Case {
        const char* name;
        QVariant server, login, password, company, sncLogin, sncPassword;
        bool usaSnc;
        bool opens;
        const char* database;
    };
    const QString unreadable = QStringLiteral("qv1:@@@");
    const Case cases[] = {
        {"no server of its own: the session's", QString(), server().login(), stored, "01", QVariant(), QVariant(),
         false, true, "Dravelo01"},
        {"a company that is not there", server().spec().toString(), server().login(), stored, "03", QVariant(),
         QVariant(), false, false, ""},
        // The old chart's password is not taken (it could not even be read).
        {"an SNC login with an empty SNC password", server().spec().toString(), server().login(), unreadable, "01",
         server().login(), QVariant(), true, true, "Dravelo01"},
        {"no SNC login: the old chart's login and password", server().spec().toString(), server().login(),
         unreadable, "01", QVariant(), QVariant(), true, false, ""},
    };
    for (const Case& c : cases) {
        exec(company, QStringLiteral("DELETE FROM Configura"));
        exec(company,
             QStringLiteral("INSERT INTO Configura (ContabServer, ContabLogin, ContabPwd, ContabEmpresa, "
                            "SNC_ContabLogin, SNC_ContabPwd, SNC_AnoIni) VALUES (?, ?, ?, ?, ?, ?, '2099')"),
             {c.server, c.login, c.password, c.company, c.sncLogin, c.sncPassword});
        db::Connection conn;
        qint32 number = 0;
        QString description;
        bool usaSnc = c.usaSnc;
        EXPECT_EQ(OpenContabConnection(conn, number, description, usaSnc, true), c.opens)
            << c.name << ": " << description.toStdString();
        EXPECT_EQ(conn.isOpen(), c.opens) << c.name;
        if (c.opens)
            EXPECT_EQ(conn.databaseName(), QString::fromLatin1(c.database)) << c.name;
        else
            EXPECT_FALSE(description.isEmpty()) << c.name;
        EXPECT_FALSE(description.contains(secret)) << c.name;
        EXPECT_FALSE(description.contains(stored)) << c.name;
    }
}

TEST(AccountingDatabaseNames, OnlyDraveloAndACodeOfLettersAndDigits)
{
    for (const char* name : {"Dravelo01", "dravelo0001", "DraveloA1"})
        EXPECT_TRUE(IsContabDatabaseName(QString::fromLatin1(name))) << name;
    for (const char* name : {"Dravelo", "DraveloConfig", "Tovrana0001", "Dravelo01;x", "Dravelo 01", "Dravelo01 ",
                             "Dravelo0ª", "xDravelo01"})
        EXPECT_FALSE(IsContabDatabaseName(QString::fromUtf8(name))) << name;
}

QUORVATH_INSTANTIATE_ENGINES(AccountingConnectionsTest);

}  // namespace
