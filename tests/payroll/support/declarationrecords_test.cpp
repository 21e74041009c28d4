#include "payroll/support/declarationrecords.h"
#include "payroll/support/sheet_fixture.h"

#include <gtest/gtest.h>

using payrolltest::money;
using sessiontest::exec;

namespace {

class DeclarationRecordsTest : public payrolltest::SheetDbTest {
protected:
    QStringList row(const QString& sql)
    {
        db::Recordset rs = company.query(sql);
        EXPECT_TRUE(rs.ok()) << rs.error().text().toStdString();
        QStringList out;
        for (int i = 0; rs.ok() && !rs.eof() && i < rs.fieldCount(); ++i)
            out << rs.field(i).toString();
        return out;
    }

    static Modelo10Linha linha(const QString& empregado)
    {
        Modelo10Linha l;
        l.Ano = QStringLiteral("2024");
        l.NifEmpresa = QStringLiteral("500000000");
        l.DtEmissao = QStringLiteral("2025-01-20");
        l.Retencoes = money("1234.5678");
        l.Compensacoes = money("-0.0001");
        l.DecSubstituicao = 2;
        l.DecAnuQ0605 = 1;
        l.PerVolumeNegocios = money("12.3456");
        l.Empregado = empregado;
        l.Nome = QStringLiteral("Joana d'Arc O'Neill");
        l.TrataDesconto = 7;
        l.Incidencia = money("-250.1234");
        l.ValSobretaxa = money("3.0001");
        l.NumeroAnos = 3;
        return l;
    }
};

TEST_P(DeclarationRecordsTest, StatementLinesAreStoredAsGiven)
{
    db::DbError e;
    ASSERT_TRUE(InsertDecIRS(company, QStringLiteral("2024"), QStringLiteral("500000000"), QStringLiteral("123456789"),
                             QStringLiteral("O'Brien"), QStringLiteral("A"), QString(), QStringLiteral("C"), 0,
                             money("15000.1234"), money("-12.3456"), money("0.0001"), &e))
        << e.text().toStdString();
    EXPECT_EQ(row(QStringLiteral("SELECT Ano, NifEmpregado, Empregado, TipoRend, COALESCE(CategRendim, 'NULL'), "
                                 "LocalRend, TrataDesconto, Utilizador FROM DecIRS")),
              QStringList({"2024", "123456789", "O'Brien", "A", "", "C", "0", "ana"}));
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT Incidencia FROM DecIRS")), money("15000.1234"));
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT ValDesc FROM DecIRS")), money("-12.3456"));
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT ValIRC FROM DecIRS")), money("0.0001"));
    EXPECT_FALSE(valueOf(QStringLiteral("SELECT DataSys FROM DecIRS")).isNull());
}

TEST_P(DeclarationRecordsTest, DeclarationLinesKeepEveryColumn)
{
    db::DbError e;
    ASSERT_TRUE(InsertModelo10(company, linha(QStringLiteral("00001")), &e)) << e.text().toStdString();
    EXPECT_EQ(row(QStringLiteral("SELECT Ano, DtEmissao, DecSubstituicao, DecAnuQ0601, DecAnuQ0605, Nome, "
                                 "TrataDesconto, NumeroAnos, Utilizador FROM Modelo10_2008")),
              QStringList({"2024", "2025-01-20", "2", "0", "1", "Joana d'Arc O'Neill", "7", "3", "ana"}));
    const struct {
        const char* column;
        const char* value;
    } amounts[] = {{"Retencoes", "1234.5678"},   {"Compensacoes", "-0.0001"}, {"PerVolumeNegocios", "12.3456"},
                   {"Incidencia", "-250.1234"},  {"ValSobretaxa", "3.0001"},  {"ValSindicato", "0"}};
    for (const auto& a : amounts)
        EXPECT_EQ(moneyOf(QStringLiteral("SELECT %1 FROM Modelo10_2008").arg(QLatin1String(a.column))), money(a.value))
            << a.column;
}

TEST_P(DeclarationRecordsTest, ALineThatFailsIsReportedAndTheCallersRollbackKeepsNone)
{
    // A key the table refuses twice stands for any row the database will not take.
    exec(company, QStringLiteral("CREATE UNIQUE INDEX Ix_Test_DecIRS ON DecIRS (Ano, Empregado)"));
    exec(company, QStringLiteral("CREATE UNIQUE INDEX Ix_Test_Modelo10 ON Modelo10_2008 (Ano, Empregado)"));
    ASSERT_TRUE(company.begin());
    EXPECT_TRUE(InsertDecIRS(company, QStringLiteral("2024"), QString(), QString(), QStringLiteral("00001"), QString(),
                             QString(), QString(), 1, Currency(), Currency(), Currency()));
    db::DbError e;
    EXPECT_FALSE(InsertDecIRS(company, QStringLiteral("2024"), QString(), QString(), QStringLiteral("00001"),
                              QString(), QString(), QString(), 1, Currency(), Currency(), Currency(), &e));
    EXPECT_TRUE(e.isError());
    ASSERT_TRUE(company.rollback());
    EXPECT_EQ(valueOf(QStringLiteral("SELECT COUNT(*) FROM DecIRS")).toInt(), 0);

    ASSERT_TRUE(company.begin());
    EXPECT_TRUE(InsertModelo10(company, linha(QStringLiteral("00001"))));
    e = db::DbError();
    EXPECT_FALSE(InsertModelo10(company, linha(QStringLiteral("00001")), &e));
    EXPECT_TRUE(e.isError());
    ASSERT_TRUE(company.rollback());
    EXPECT_EQ(valueOf(QStringLiteral("SELECT COUNT(*) FROM Modelo10_2008")).toInt(), 0);
}

QUORVATH_INSTANTIATE_ENGINES(DeclarationRecordsTest);

}  // namespace
