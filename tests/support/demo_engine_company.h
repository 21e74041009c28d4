#pragma once

// A small demo company generated on a scratch server for the engine's demo
// tests: the payroll session set, its company and configuration connections
// open and its employee codes listed.

#include "demo/demo_company.h"
#include "support/demo_payroll.h"
#include "support/scratch_db.h"

#include <gtest/gtest.h>

namespace testsupport {

struct DemoEngineCompany {
    db::Connection company;
    db::Connection config;
    QStringList employees;  // in code order
};

inline ::testing::AssertionResult openDemoEngineCompany(const ScratchServer& server, int employees,
                                                        DemoEngineCompany& out)
{
    demo::Options o;
    o.employees = employees;
    o.years = 1;
    o.lastYear = 2025;
    o.adminPassword = QStringLiteral("Demo#2025");
    QString error;
    if (demo::generate(server.spec(), server.login(), server.password(), o, &error) != demo::Outcome::Created)
        return ::testing::AssertionFailure() << "demo company: " << error.toStdString();
    demoPayrollSession(server.spec(), server.login(), server.password(), o.companyCode);
    db::DbError e;
    if (!server.open(out.company, demo::companyDatabase(o.companyCode), &e)
        || !server.open(out.config, QLatin1String(db::kConfigDatabase), &e))
        return ::testing::AssertionFailure() << "connection: " << e.text().toStdString();
    out.employees.clear();
    for (db::Recordset rs = out.company.query(QStringLiteral("SELECT Codigo FROM Empregados ORDER BY Codigo"));
         !rs.eof(); rs.moveNext())
        out.employees << rs.field(QStringLiteral("Codigo")).toString();
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
