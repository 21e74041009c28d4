#include "payroll/support/sheet_fixture.h"
#include "payroll/support/stirsrate.h"

#include <gtest/gtest.h>

using payrolltest::money;
using sessiontest::exec;

namespace {

// 2016 in annual bands that depend on dependants, a gap in 2017, 2018 in
// monthly bands that do not, and 2020 with an unreadable period.
class STIRSRateTest : public payrolltest::SheetDbTest {
protected:
    void SetUp() override
    {
        SheetDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gSession().STIRSMes_Per = money("1.75");
        const struct {
            const char *ini, *fim;
            QVariant valMensal, comDep;
            int tabela;
            const char *remIni, *remFim;
            const char* taxas[6];
        } rows[] = {
            {"201601", "201612", 0, 1, 1, "0", "9000", {"1", "1.1", "1.2", "1.3", "1.4", "1.5"}},
            {"201601", "201612", 0, 1, 1, "9000.0001", "9896", {"2", "2.1", "2.2", "2.3", "2.4", "2.5"}},
            {"201601", "201612", 0, 1, 1, "9896.0001", "99999", {"3", "3.1", "3.2", "3.3", "3.4", "3.5"}},
            {"201601", "201612", 0, 1, 2, "0", "99999", {"8", "8", "8", "8", "8", "8"}},
            {"201801", "201812", 1, 0, 1, "0", "1000", {"0.25", "9", "9", "9", "9", "9"}},
            {"202001", "202012", 0, QVariant(), 1, "0", "99999", {"4", "4", "4", "4", "4", "4"}},
        };
        for (const auto& r : rows) {
            QVariantList values{QString::fromLatin1(r.ini).left(4), QString::fromLatin1(r.ini).mid(4),
                                QString::fromLatin1(r.fim).left(4), QString::fromLatin1(r.fim).mid(4),
                                r.valMensal, r.comDep, r.tabela, toVariant(money(r.remIni)), toVariant(money(r.remFim))};
            for (const char* t : r.taxas)
                values << toVariant(money(t));
            exec(config, QStringLiteral("INSERT INTO STIRS_2016 (AnoIni, MesIni, AnoFim, MesFim, ValMensal, ComDep, "
                                        "Tabela, ValRemIni, ValRemFim, Taxa0, Taxa1, Taxa2, Taxa3, Taxa4, Taxa5) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 values);
        }
    }
};

TEST_P(STIRSRateTest, RateByPeriodTableDependantsAndBand)
{
    const struct {
        const char* valor;
        const char* ano;
        qint16 mes, tabela, dependentes;
        const char *deducaoMinima, *descontos, *quotizacoes;
        qint16 abate;
        const char* foraTabela;
        const char* taxa;
    } cases[] = {
        // 14000 less max(1540, 4104) is 9896, the top of the second band.
        {"1000", "2016", 3, 1, 0, "4104", "110", "0", 0, "0", "2"},
        {"1000", "2016", 3, 1, 7, "4104", "110", "0", 0, "0", "2.5"},
        {"1000", "2016", 3, 1, -1, "4104", "110", "0", 0, "0", "2.5"},
        {"1000", "2016", 3, 1, 2, "4104", "110", "0", 0, "0", "2.2"},
        {"1000", "2016", 12, 1, 2, "0", "900", "0", 0, "0", "3.2"},
        // Dues count one and a half times only when they are to be taken off.
        {"1000", "2016", 1, 1, 0, "100", "100", "200", 0, "0", "3"},
        {"1000", "2016", 1, 1, 0, "100", "100", "200", 1, "0", "1"},
        {"1000", "2016", 3, 2, 0, "0", "0", "0", 0, "0", "8"},
        {"1000", "2016", 3, 9, 0, "0", "0", "0", 0, "0", "0"},
        {"200000", "2016", 3, 1, 0, "0", "0", "0", 0, "0", "0"},
        {"100", "2016", 3, 1, 0, "4104", "0", "0", 0, "0", "0"},
        // Monthly bands, dependants ignored.
        {"1000", "2018", 6, 1, 3, "0", "0", "0", 0, "0", "0.25"},
        {"1001", "2018", 6, 1, 3, "0", "0", "0", 0, "0", "0"},
        // Outside every period.
        {"1000", "2015", 6, 1, 0, "0", "0", "0", 0, "0", "1.75"},
        {"1000", "2015", 6, 1, 0, "0", "0", "0", 0, "2.5", "2.5"},
        {"1000", "2017", 3, 1, 0, "0", "0", "0", 0, "0", "0"},
        {"1000", "2017", 3, 1, 0, "0", "0", "0", 0, "2.5", "2.5"},
        {"1000", "2021", 1, 1, 0, "0", "0", "0", 0, "0", "0"},
        // A Null in the period reads as no band.
        {"1000", "2020", 1, 1, 0, "0", "0", "0", 0, "0", "0"},
    };
    for (const auto& c : cases) {
        bool ok = false;
        const Currency fora = money(c.foraTabela);
        EXPECT_EQ(GetSTIRS_TaxaFromTabela(money(c.valor), QLatin1String(c.ano), c.mes, c.tabela, c.dependentes,
                                          money(c.deducaoMinima), money(c.descontos), money(c.quotizacoes), c.abate,
                                          fora, &ok),
                  money(c.taxa))
            << c.valor << " " << c.ano << "-" << c.mes << " table " << c.tabela << " deps " << c.dependentes;
        EXPECT_TRUE(ok);
    }
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(STIRSRateTest, AnUnreachableConfigurationSaysSoAndFails)
{
    gSession().ServerName = GetParam() == db::Engine::SQLite ? QStringLiteral("/nonexistent/folder") : QString();
    prompt.answer({1});
    bool ok = true;
    EXPECT_EQ(GetSTIRS_TaxaFromTabela(money("1000"), QStringLiteral("2016"), 3, 1, 0, Currency(), Currency(),
                                      Currency(), 0, money("2.5"), &ok),
              Currency());
    EXPECT_FALSE(ok);
    ASSERT_FALSE(prompt.shown.isEmpty());
    EXPECT_EQ(prompt.shown.last().title, QStringLiteral("GetSTIRS_TaxaFromTabela"));
}

QUORVATH_INSTANTIATE_ENGINES(STIRSRateTest);

}  // namespace
