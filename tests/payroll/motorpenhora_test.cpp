#include "payroll/engine/motorpenhora.h"
#include "payroll/engine_processa_fixture.h"

#include <gtest/gtest.h>

using enginetest::C;

namespace {

class MotorPenhoraTest : public enginetest::ProcessaEngineTest {
protected:
    MotorPenhora::Resposta mes(const QString& ini, const QString& fim, QList<LinhaDescontoPenhora>* linhas,
                               db::DbError* erro)
    {
        MesPenhora m;
        m.Empregado = QStringLiteral("E1");
        m.DataIni = ini;
        m.DataFim = fim;
        return CriaMotorPenhora(company, config)->ProcessaMes(m, linhas, erro);
    }

    // A garnishment deduction movement of a fixed 400.00 on every remuneration.
    void penhora(qint32 numeroMov)
    {
        line({{QStringLiteral("NumeroMov"), numeroMov}, {QStringLiteral("IDRemunDesconto"), QStringLiteral("D")},
              {QStringLiteral("RemunDesconto"), QStringLiteral("0150")}, {QStringLiteral("TrataRemunDesconto"), QStringLiteral("15")},
              {QStringLiteral("Quantidade"), 1}, {QStringLiteral("Proveniencia"), 14},
              {QStringLiteral("ValRemunDesconto"), m("400.00")}});
        desconto(numeroMov, "0150", {{QStringLiteral("Remuneracao"), QStringLiteral("")}, {QStringLiteral("Desconto"), QStringLiteral("0150")},
                                     {QStringLiteral("TrataDesconto"), QStringLiteral("15")}, {QStringLiteral("TipoDesconto"), QStringLiteral("V")},
                                     {QStringLiteral("TipoIncidencia"), QStringLiteral("T")}, {QStringLiteral("Sujeito"), QStringLiteral("2")},
                                     {QStringLiteral("ValEmpregado"), m("400.00")}});
    }
};

// The balance runs while the computation that created the movement is still
// using its work tables: the month must be computed beside them.
TEST_P(MotorPenhoraTest, AMonthIsComputedApartFromTheCallingRunsTables)
{
    vencimento(1, "1000.00");
    penhora(2);
    WorkTable<LinhaDescontoFixo>& fora = engine->Tabelas().gmvDescontosFixos;
    fora.next(true).Desconto = QStringLiteral("FORA");
    fora.append().Desconto = QStringLiteral("FORA2");

    QList<LinhaDescontoPenhora> linhas;
    db::DbError erro;
    ASSERT_EQ(mes(QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"), &linhas, &erro),
              MotorPenhora::Resposta::Calculado)
        << erro.text().toStdString();
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].Desconto, QStringLiteral("0150"));
    EXPECT_EQ(linhas[0].ValEmpregado, C("400.00"));
    EXPECT_EQ(linhas[0].NumeroMov, 2);
    ASSERT_EQ(fora.size(), 2);
    EXPECT_EQ(fora[0].Desconto, QStringLiteral("FORA"));
    EXPECT_EQ(fora[1].Desconto, QStringLiteral("FORA2"));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(MotorPenhoraTest, AFailedRunIsReportedWithItsErrorAndNoLines)
{
    vencimento(1, "1000.00");
    QList<LinhaDescontoPenhora> linhas{LinhaDescontoPenhora{QStringLiteral("OLD"), C("1"), 9}};
    db::DbError erro;
    EXPECT_EQ(mes(QString(), QString(), &linhas, &erro), MotorPenhora::Resposta::Falhou);
    EXPECT_TRUE(linhas.isEmpty());
    EXPECT_FALSE(erro.text().isEmpty());
}

QUORVATH_INSTANTIATE_ENGINES(MotorPenhoraTest);

}  // namespace
