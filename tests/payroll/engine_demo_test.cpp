#include "common/numbers/currency_db.h"
#include "demo/demo_company.h"
#include "support/demo_payroll.h"
#include "support/prompt_recorder.h"
#include "support/demo_engine_company.h"
#include "support/scratch_db.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The demo company's March and June 2025 (allowances), computed on copies:
// no message, the tax and social security the movements store, and the
// same results on both engines.
TEST(EngineDemoTest, TheDemoCompanyComputesWithoutAMessageAndTheSameOnBothEngines)
{
    std::vector<QStringList> porMotor;
    for (db::Engine motor : {db::Engine::SQLite, db::Engine::PostgreSQL}) {
        if (motor == db::Engine::PostgreSQL && !testsupport::ScratchServer::postgresConfigured())
            continue;
        SCOPED_TRACE(motor == db::Engine::SQLite ? "SQLite" : "PostgreSQL");
        testsupport::ScratchServer server(motor);
        ASSERT_TRUE(server.ok()) << server.error().toStdString();
        testsupport::DemoEngineCompany demoCompany;
        ASSERT_TRUE(testsupport::openDemoEngineCompany(server, 12, demoCompany));
        db::Connection& company = demoCompany.company;
        db::Connection& config = demoCompany.config;
        const QStringList& codigos = demoCompany.employees;
        QString error;
        testsupport::PromptRecorder prompt;

        // What the movements store per employee and month: tax and social security.
        std::map<QString, QString> guardado;
        for (db::Recordset rs = company.query(QStringLiteral(
                 "SELECT M.Empregado, M.Mes, D.TrataDesconto, D.ValEmpregado FROM MovRec_Descontos D "
                 "INNER JOIN MovRec M ON M.NumeroMov = D.NumeroMov AND M.IndiceMov = 1 "
                 "WHERE COALESCE(D.Remuneracao, '') = '' AND (D.TrataDesconto = '00' OR D.TrataDesconto = '01') "
                 "ORDER BY M.NumRegisto, D.NumRegisto"));
             !rs.eof(); rs.moveNext())
            guardado[rs.field(QStringLiteral("Empregado")).toString() + u'/' + rs.field(QStringLiteral("Mes")).toString()
                     + u'/' + rs.field(QStringLiteral("TrataDesconto")).toString()] =
                currencyOrZero(rs.field(QStringLiteral("ValEmpregado"))).toString();

        PayrollRun run(company, PayrollRun::Kind::Report);
        ASSERT_TRUE(run.Begin(codigos, &error)) << error.toStdString();
        CMovRec engine;
        engine.SetConnections(company, config);
        QStringList todos;
        int comparados = 0;
        for (int mes : {3, 6}) {
            const auto confere = [&](const QString& code, const CMovRec& e) {
                for (qint32 trata : {0, 1}) {
                    const QString chave = code + u'/' + QString::number(mes) + QStringLiteral("/0") + QString::number(trata);
                    ASSERT_TRUE(guardado.count(chave)) << chave.toStdString();
                    EXPECT_EQ(e.clsDescontosAgrupadosEmpregado()->GetTotalDesconto(trata, false).toString(),
                              guardado[chave])
                        << chave.toStdString();
                    ++comparados;
                }
            };
            const testsupport::DemoMonth m = testsupport::computeDemoMonth(engine, run, codigos, 2025, mes, confere);
            EXPECT_TRUE(m.errors.isEmpty()) << m.errors.join(u'\n').toStdString();
            EXPECT_GT(m.computed, 6);
            todos << m.lines;
        }
        EXPECT_GT(comparados, 24);
        EXPECT_TRUE(prompt.shown.isEmpty()) << (prompt.shown.isEmpty() ? std::string()
                                                                        : prompt.shown.first().text.toStdString());
        porMotor.push_back(todos);
        run.End();
        gSession() = SessionValues();
    }
    if (porMotor.size() == 2) {
        EXPECT_EQ(porMotor[0].join(u'\n').toStdString(), porMotor[1].join(u'\n').toStdString());
    }
}

}  // namespace
