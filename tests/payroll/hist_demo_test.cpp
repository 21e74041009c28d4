#include "demo/demo_company.h"
#include "payroll/engine/payrollrun.h"
#include "support/demo_payroll.h"
#include "support/demo_sheets.h"
#include "support/prompt_recorder.h"
#include "support/demo_engine_company.h"
#include "support/scratch_db.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Fifty employees of the demo company as a public-sector body: each one's
// March computed and saved under one sheet reads back the same through the
// sheet loader, absences and receipt included, on both engines.
TEST(HistDemoTest, TheDemoCompanySavedUnderASheetReadsBackTheSame)
{
    for (db::Engine motor : {db::Engine::SQLite, db::Engine::PostgreSQL}) {
        if (motor == db::Engine::PostgreSQL && !testsupport::ScratchServer::postgresConfigured())
            continue;
        SCOPED_TRACE(motor == db::Engine::SQLite ? "SQLite" : "PostgreSQL");
        testsupport::ScratchServer server(motor);
        ASSERT_TRUE(server.ok()) << server.error().toStdString();
        testsupport::DemoEngineCompany demoCompany;
        ASSERT_TRUE(testsupport::openDemoEngineCompany(server, 50, demoCompany));
        db::Connection& company = demoCompany.company;
        db::Connection& config = demoCompany.config;
        const QStringList& codigos = demoCompany.employees;
        QString error;
        ASSERT_TRUE(testsupport::demoMonthOnSheet(company, 2025, 3, 7, 3, QStringLiteral("M1"), &error))
            << error.toStdString();
        testsupport::PromptRecorder prompt;

        ASSERT_EQ(codigos.size(), 50);

        PayrollRun run(company, PayrollRun::Kind::Writing);
        ASSERT_TRUE(run.Begin(codigos, &error)) << error.toStdString();
        std::map<QString, QString> antes;
        {
            CMovRec engine;
            engine.SetConnections(company, config);
            const auto grava = [&](const QString& code, const CMovRec&) {
                antes[code] = testsupport::savedResultText(engine);
                QString categoria;
                EXPECT_TRUE(engine.Save(true, 7, 3, QStringLiteral("M1"), QString(), QString(), 0, QString(), QString(),
                                        true, categoria))
                    << code.toStdString();
            };
            const testsupport::DemoMonth m = testsupport::computeDemoMonth(engine, run, codigos, 2025, 3, grava);
            EXPECT_TRUE(m.errors.isEmpty()) << m.errors.join(u'\n').toStdString();
            EXPECT_GT(m.computed, 40);
        }
        EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.messages().join(u'\n').toStdString();

        testsupport::SheetReader leitor;
        leitor.SetConnections(company, config);
        int comparados = 0, comFaltas = 0;
        for (const auto& [code, texto] : antes) {
            SCOPED_TRACE(code.toStdString());
            ASSERT_TRUE(leitor.load(code, 2025, 3, QStringLiteral("7:3:M1:2025:3;"), true));
            const QString depois = testsupport::savedResultText(leitor);
            EXPECT_EQ(depois.toStdString(), texto.toStdString());
            comFaltas += depois.contains(QStringLiteral("\nF ")) ? 1 : 0;
            ++comparados;
        }
        EXPECT_EQ(comparados, int(antes.size()));
        EXPECT_GT(comFaltas, 0);
        EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.messages().join(u'\n').toStdString();
        gSession().gblnFuncPublica = false;
    }
}

}  // namespace
