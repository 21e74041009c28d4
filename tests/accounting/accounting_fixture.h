#pragma once

#include "session/session_fixture.h"

#include "common/ciphers/stored_passwords.h"

namespace accountingtest {

using sessiontest::exec;

// The accounting companies Dravelo01 and Dravelo02 on the test server.
class AccountingCompaniesTest : public sessiontest::SessionDbTest {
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
    }
};

// Besides, the company's settings pointing at Dravelo01, an open
// connection to it and two decimals read.
class AccountingDbTest : public AccountingCompaniesTest {
protected:
    void SetUp() override
    {
        AccountingCompaniesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db::DbError e;
        ASSERT_TRUE(server().open(accounting, QStringLiteral("Dravelo01"), &e)) << e.text().toStdString();
        settings(QStringLiteral("01"), QStringLiteral("02"));
        gSession().AnoTrabalho = QStringLiteral("2009");
        gSession().CasasDecVal = 2;
        gSession().CasasDecValLido = true;
    }

    // The company's settings row: both charts on the test server.
    void settings(const QVariant& contabEmpresa, const QVariant& sncEmpresa)
    {
        exec(company, QStringLiteral("DELETE FROM Configura"));
        exec(company,
             QStringLiteral("INSERT INTO Configura (ContabServer, ContabLogin, ContabPwd, ContabEmpresa, "
                            "SNC_ContabEmpresa, SNC_AnoIni) VALUES (?, ?, ?, ?, ?, '2010')"),
             {server().spec().toString(), server().login(), EncryptPwd(QStringLiteral("segredo-7")).value_or(QString()),
              contabEmpresa, sncEmpresa});
    }

    qint64 count(db::Connection& c, const QString& table)
    {
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    }

    db::Connection accounting;
};

}  // namespace accountingtest
