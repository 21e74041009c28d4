#include "socialbalance/demo_fixture.h"
#include "socialbalance/private/cbs.h"

namespace {

// The demo company's histories, counted as the page passes of sections 3 and 4 count them.
class DemoRunTest : public cbstest::DemoCompanyTest {};

TEST_P(DemoRunTest, TheDemoCompanyFillsSectionsThreeAndFour)
{
    openDemo(60);
    if (HasFatalFailure())
        return;

    CBS cbs;
    cbs.SetPasso(8, [](CBS& c, const QString&) {
        db::Recordset rs = c.connEmpresa()->query(QStringLiteral("SELECT Codigo FROM Empregados ORDER BY Codigo"));
        for (; !rs.eof(); rs.moveNext()) {
            c.Guarda(QStringLiteral("ContaAcidentesTrabalho"), [&] { c.ContaAcidentesTrabalho(rs); });
            c.Guarda(QStringLiteral("ContaIncapacidades"), [&] { c.ContaIncapacidades(rs); });
            c.Guarda(QStringLiteral("ContaDoencasProfissionais"), [&] { c.ContaDoencasProfissionais(rs); });
            c.Guarda(QStringLiteral("ContaActividadesMedicina"), [&] { c.ContaActividadesMedicina(rs); });
        }
        c.Guarda(QStringLiteral("ContaAccoesFormacao"), [&] { c.ContaAccoesFormacao(); });
    });
    cbs.Processa(company, config, QStringLiteral("2025"), 8);
    ASSERT_TRUE(cbs.Processou());
    EXPECT_TRUE(cbs.ErrosProcessa().vazio()) << cbs.ErrosProcessa().primeiro.toStdString();
    EXPECT_EQ(cbs.clsItems()->Item(1)->Campos()->Item(8)->Chave(), QStringLiteral("08"));
    EXPECT_GT(cbs.GetValor(QStringLiteral("3.3.1"), 1, QStringLiteral("M")).toDouble(), 0);
    EXPECT_GT(cbs.GetValor(QStringLiteral("3.3.3"), 1, QStringLiteral("M")).toDouble(), 0);
    double actions = 0;
    for (int n = 1; n <= 5; ++n)
        actions += cbs.GetValor(QStringLiteral("4.1.1-%1").arg(n), 1, QStringLiteral("M")).toDouble()
                   + cbs.GetValor(QStringLiteral("4.1.2-%1").arg(n), 1, QStringLiteral("M")).toDouble();
    EXPECT_GT(actions, 0);
    EXPECT_LE(actions, 5);  // five actions a year, each counted once

    bool ok = false;
    const Currency hours = cbs.GetPotencialMaximoAnual(&ok);
    EXPECT_TRUE(ok) << cbs.ErrosProcessa().primeiro.toStdString();
    EXPECT_GT(hours, Currency(1000 * 30));
    EXPECT_TRUE(prompt.shown.isEmpty()) << (prompt.shown.isEmpty() ? std::string() : prompt.shown[0].text.toStdString());
}

QUORVATH_INSTANTIATE_ENGINES(DemoRunTest);

}  // namespace
