#include "common/obs_recibo.h"
#include "common/session/session_values.h"
#include "support/scratch_server.h"

#include <gtest/gtest.h>

namespace {

class ObsReciboTest : public testsupport::EngineTest {};

TEST_P(ObsReciboTest, RunsOwnRemarksElseTheOnesForEveryRun)
{
    if (!startWithStandardDatabases())
        return;
    const struct {
        const char* empregado;
        int mes;
        QVariant processamento;
        QVariant observacoes;
        QVariant tipo;
    } rows[] = {
        {"00001", 3, QString(), "Para todos", "G"},
        {"00001", 3, "02", "Só do 2", "P"},
        {"00001", 4, QVariant(), QVariant(), QVariant()},
        {"00002", 3, "01", "Outro", "P"},
    };
    for (const auto& r : rows)
        ASSERT_TRUE(company.execute(QStringLiteral("INSERT INTO HistObsRecibo (Empregado, Ano, Mes, Processamento, "
                                                   "Observacoes, TipoObs) VALUES (?, '2009', ?, ?, ?, ?)"),
                                    {r.empregado, r.mes, r.processamento, r.observacoes, r.tipo}));
    const struct {
        const char* empregado;
        const char* mes;
        const char* processamento;
        const char* observacoes;
        const char* tipo;
        const char* procOut;
    } cases[] = {
        {"00001", "03", "02", "Só do 2", "P", "02"},
        {"00001", "3", "01", "Para todos", "G", ""},
        {"00001", "04", "01", "", "", ""},      // Null texts read as ""
        {"00001", "05", "01", "", "", ""},      // no remarks
        {"00002", "03", "02", "", "", ""},
    };
    for (const auto& c : cases) {
        QString tipo = QStringLiteral("?"), procOut = QStringLiteral("?");
        db::DbError e;
        EXPECT_EQ(GetObsReciboEmpregado(company, QLatin1String(c.empregado), QStringLiteral("2009"), QLatin1String(c.mes),
                                        QLatin1String(c.processamento), tipo, procOut, &e),
                  QString::fromUtf8(c.observacoes))
            << c.empregado << " " << c.mes << " " << c.processamento;
        EXPECT_EQ(tipo, QLatin1String(c.tipo));
        EXPECT_EQ(procOut, QLatin1String(c.procOut));
        EXPECT_FALSE(e.isError());
    }
    QString tipo, procOut;
    db::DbError e;
    EXPECT_EQ(GetObsReciboEmpregado(company, QStringLiteral("000001"), QStringLiteral("2009"), QStringLiteral("3"),
                                    QStringLiteral("01"), tipo, procOut, &e),
              QString());
    EXPECT_TRUE(e.isError());
}

QUORVATH_INSTANTIATE_ENGINES(ObsReciboTest);

}  // namespace
