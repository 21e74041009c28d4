#include "demo/demo_company.h"
#include "support/demo_payroll.h"
#include "support/prompt_recorder.h"
#include "support/demo_engine_company.h"
#include "support/scratch_db.h"

#include <gtest/gtest.h>

namespace {

// The demo company's March 2025 computed, saved under its processing (in
// place of the demo's own record of it) and read back as a report reads it: the same results, each line and group
// of social security in the general regime of its institution.
TEST(EngineLoadDemoTest, TheDemoCompanysMonthReadsBackAsItWasComputed)
{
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

        // The month's processing, as its movements carry it.
        const qint32 run = company.scalar(QStringLiteral("SELECT MAX(Processamento_Numero) FROM MovRec WHERE "
                                                         "Ano = '2025' AND Mes = 3")).toInt();
        ASSERT_GT(run, 0);
        // The demo's own record of the month gives way to the saves below.
        for (const char* t : {"HistCCRemuneracoes", "HistCCDescontos", "HistCCDescontosAgrupados",
                              "HistgmvDescontosFixos", "HistgmvMovRecFaltas"})
            ASSERT_TRUE(company.execute(QStringLiteral("DELETE FROM ") + QLatin1String(t)
                                        + QStringLiteral(" WHERE Ano = '2025' AND Mes = 3")));
        const auto processa = [&](CMovRec& e, const QString& codigo, bool doFicheiro) {
            Currency salMin;
            return e.ProcessaEmpregadinho(codigo, 0, QStringLiteral("2025-03-01"), QStringLiteral("2025-03-31"), 0,
                                          QString(), {}, db::Filter(), QString(), false, QStringLiteral("MovRec"),
                                          QStringLiteral("MovRec_Descontos"), -1, QString(), true, doFicheiro,
                                          QString::number(run) + u';', true, false, false, false, salMin);
        };
        int comparados = 0, comRegime = 0;
        for (const QString& codigo : codigos) {
            SCOPED_TRACE(codigo.toStdString());
            CMovRec calculo;
            calculo.SetConnections(company, config);
            if (!processa(calculo, codigo, false))
                continue;
            const QString calculado = testsupport::demoResult(calculo);
            QString categoria;
            ASSERT_TRUE(calculo.Save(true, 0, 0, QString(), QStringLiteral("2025-03-31"), QStringLiteral("Março"), run,
                                     QString(), QString(), false, categoria));
            CMovRec leitura;
            leitura.SetConnections(company, config);
            ASSERT_TRUE(processa(leitura, codigo, true)) << leitura.UltimoErro().toStdString();
            EXPECT_EQ(testsupport::demoResult(leitura).toStdString(), calculado.toStdString());
            ++comparados;
            ASSERT_TRUE(leitura.SetInstSegSocial());
            for (const auto& r : *leitura.clsRemuneracoes())
                if (r->Descontos() && r->Descontos()->FindTrataDesconto(1) > 0) {
                    EXPECT_EQ(r->RegimeSegSoc(), QStringLiteral("01"));
                    EXPECT_EQ(r->RegimeSegSocDesc(), QStringLiteral("Regime Geral"));
                    ++comRegime;
                }
            for (const auto& lado : {leitura.clsDescontosAgrupadosEmpregado(), leitura.clsDescontosAgrupadosEmpresa()})
                for (const auto& g : *lado) {
                    if (g->TrataDesconto() == 1) {
                        EXPECT_EQ(g->RegimeSegSocDesc(), QStringLiteral("Regime Geral"));
                    }
                }
        }
        EXPECT_GE(comparados, 10);
        EXPECT_GE(comRegime, comparados);
        EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.messages().join(u'\n').toStdString();
    }
}

}  // namespace
