#include "payroll/support/histmodelos.h"
#include "payroll/support/sheet_fixture.h"

#include <gtest/gtest.h>

using payrolltest::money;
using sessiontest::exec;

namespace {

class HistModelosTest : public payrolltest::SheetDbTest {
protected:
    void SetUp() override
    {
        SheetDbTest::SetUp();
        gSession().CambNac = QStringLiteral("EUR");
        gSession().CambEuro = QStringLiteral("EUR");
        gSession().AnoTrabalho = QStringLiteral("2024");
    }

    static HistModelo guia(const char* mnemonica)
    {
        HistModelo m;
        m.Modelo = 44;
        m.Ano = QStringLiteral("2024");
        m.MesIni = 3;
        m.MesFim = 3;
        m.Mnemonica = QString::fromUtf8(mnemonica);
        m.DescEmpresa = QStringLiteral("Demo d'Almeida, Lda");
        m.Valor[0] = money("1500.1234");
        m.Valor[11] = money("-2.5");
        m.Regiao = QStringLiteral("C");
        m.ResidentesPortugal = 1;
        m.Moeda = QStringLiteral("EUR");
        return m;
    }

    int rows() { return valueOf(QStringLiteral("SELECT COUNT(*) FROM HistModelos")).toInt(); }
};

TEST_P(HistModelosTest, AFormIsAddedThenRewrittenUnderItsNumber)
{
    const qint32 first = SaveHistModelo(company, guia("Março"), 0);
    ASSERT_GT(first, 0);
    EXPECT_EQ(rows(), 1);
    HistModelo again = guia("Março revisto");
    again.Valor[0] = money("1600");
    EXPECT_EQ(SaveHistModelo(company, again, first), first);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(valueOf(QStringLiteral("SELECT Mnemonica FROM HistModelos WHERE NumRegisto = ?"), {first}).toString(),
              QStringLiteral("Março revisto"));
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT Valor1 FROM HistModelos")), money("1600"));
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT Valor12 FROM HistModelos")), money("-2.5"));
    EXPECT_EQ(valueOf(QStringLiteral("SELECT DescEmpresa FROM HistModelos")).toString(),
              QStringLiteral("Demo d'Almeida, Lda"));
    EXPECT_EQ(valueOf(QStringLiteral("SELECT Utilizador FROM HistModelos")).toString(), QStringLiteral("ana"));

    exec(company, QStringLiteral("DELETE FROM HistModelos"));
    const qint32 other = SaveHistModelo(company, guia("Abril"), first);
    EXPECT_GT(other, 0);
    EXPECT_NE(other, first);
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(HistModelosTest, AMissingExchangeRateStoresNothing)
{
    HistModelo m = guia("Dólares");
    m.Moeda = QStringLiteral("USD");
    const qint32 stored = SaveHistModelo(company, guia("Antes"), 0);
    EXPECT_EQ(SaveHistModelo(company, m, 0), 0);
    EXPECT_EQ(SaveHistModelo(company, m, stored), 0);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(valueOf(QStringLiteral("SELECT Mnemonica FROM HistModelos")).toString(), QStringLiteral("Antes"));
    EXPECT_FALSE(prompt.messages().isEmpty());
}

TEST_P(HistModelosTest, OtherIncomeMapsFollowTheEmployeesFlags)
{
    exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, MapasOutrosRend) VALUES ('A', '11101'), ('B', NULL), "
                                 "('C', '000000000000')"));
    const auto passing = [&](qint32 mapa) {
        QVariantList params;
        const QString where = BuildWhereMapasOutrosRend(mapa).sql(&params);
        db::Recordset rs = company.query(
            QStringLiteral("SELECT Codigo FROM Empregados WHERE Codigo <> 'x'") + where + QStringLiteral(" ORDER BY Codigo"),
            params);
        EXPECT_TRUE(rs.ok()) << rs.error().text().toStdString();
        QString codes;
        for (; rs.ok() && !rs.eof(); rs.moveNext())
            codes += rs.field(0).toString();
        return codes;
    };
    const struct {
        qint32 mapa;
        const char* codes;
    } cases[] = {{1, "AB"}, {2, "AB"}, {3, "AB"}, {4, "B"},  {5, "AB"}, {6, "AB"}, {11, "AB"},
                 {12, "AB"}, {0, "ABC"}, {13, "ABC"}, {-1, "ABC"}};
    for (const auto& c : cases)
        EXPECT_EQ(passing(c.mapa), QLatin1String(c.codes)) << c.mapa;
}

QUORVATH_INSTANTIATE_ENGINES(HistModelosTest);

}  // namespace
