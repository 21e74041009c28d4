#pragma once

#include "common/session/session_values.h"
#include "demo/demo_company.h"
#include "support/prompt_recorder.h"
#include "support/scratch_server.h"

#include <gtest/gtest.h>

namespace cbstest {

// The demo company of the last two years to 2025, open on company and
// config, with the session pointed at it.
class DemoCompanyTest : public testsupport::EngineTest {
protected:
    void openDemo(int employees)
    {
        demo::Options o;
        o.employees = employees;
        o.years = 2;
        o.lastYear = 2025;
        o.adminPassword = QStringLiteral("Demo#2025");
        QString error;
        ASSERT_EQ(demo::generate(server().spec(), server().login(), server().password(), o, &error), demo::Outcome::Created)
            << error.toStdString();
        db::DbError e;
        ASSERT_TRUE(server().open(config, QLatin1String(db::kConfigDatabase), &e)) << e.text().toStdString();
        ASSERT_TRUE(server().open(company, demo::companyDatabase(o.companyCode), &e)) << e.text().toStdString();
        // The holiday entitlement opens the session's databases.
        SessionValues& session = gSession();
        session = SessionValues();
        session.ServerName = server().spec().toString();
        session.SQLLogin = server().login();
        session.SQLPassword = server().password();
        session.UserLogin = QStringLiteral("admin");
        session.CodEmpresa = o.companyCode;
        session.BaseDadosEmpresa = demo::companyDatabase(o.companyCode);
    }

    void TearDown() override
    {
        gSession() = SessionValues();
        testsupport::EngineTest::TearDown();
    }

    testsupport::PromptRecorder prompt;
};

}  // namespace cbstest
