#include "payroll/employee/modempregado.h"
#include "payroll/support/sheet_fixture.h"

#include <gtest/gtest.h>

using payrolltest::money;
using sessiontest::exec;

namespace {

class HorasExValVencimentoTest : public payrolltest::SheetDbTest {
protected:
    void SetUp() override
    {
        SheetDbTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, Indice, NumDiasTrabalhoMensal, HExtraValorCalculo) "
                                     "VALUES ('00001', 7, 22, 1000)"));
    }
    Currency base(qint16 tipo, qint16 indice = 0, qint16 inclui = 1)
    {
        db::DbError e;
        const Currency v = GetHorasExValVencimento(company, QStringLiteral("00001"), QStringLiteral("2009"), 3, indice,
                                                   inclui, tipo, &e);
        EXPECT_FALSE(e.isError()) << e.text().toStdString();
        return v;
    }
    void remuneration(const char* trata, int proveniencia, const char* valor, int mes, int indice,
                      const char* anoRefere = nullptr, int mesRefere = 0)
    {
        addLine({{"IDRemunDesconto", "R"}, {"TrataRemunDesconto", trata}, {"Proveniencia", proveniencia},
                 {"ValRemunDesconto", toVariant(money(valor))}, {"Mes", mes}, {"IndiceEmpregado", indice},
                 {"AnoRefere", anoRefere ? QVariant(QLatin1String(anoRefere)) : QVariant()},
                 {"MesRefere", mesRefere ? QVariant(mesRefere) : QVariant()}});
    }
};

TEST_P(HorasExValVencimentoTest, MonthsBaseSalaryLines)
{
    remuneration("00", 13, "900", 3, 7);
    remuneration("00", 13, "850", 2, 5);
    remuneration("00", 13, "800", 1, 5);
    remuneration("05", 13, "120", 3, 7);
    remuneration("00", 2, "77", 3, 7);
    remuneration("50", 19, "40", 4, 7, "2009", 3);
    remuneration("50", 19, "15", 4, 7, "2009", 2);
    EXPECT_EQ(base(1), money("940"));
    EXPECT_EQ(base(1, 0, 0), money("900"));
    EXPECT_EQ(base(1, 7), money("940"));
    // Another index: the latest month paid at it.
    EXPECT_EQ(base(1, 5), money("890"));
}

TEST_P(HorasExValVencimentoTest, EmployeeFileValuedBaseSalary)
{
    exec(config, QStringLiteral("INSERT INTO Remuneracoes (Codigo, TrataRemune) VALUES ('0001', '00'), ('0002', '05')"));
    const struct {
        const char* remuneracao;
        const char* tipoRemune;
        const char* valor;
        int tipoVal;
        int tipoQuantidade;
        const char* quantidade;
    } rows[] = {
        {"0001", "VE", "800", 0, 0, "0"},   // whole value
        {"0001", "VE", "5", 1, 1, "0"},     // × the employee's 22 monthly days
        {"0001", "VE", "10", 1, 2, "3.5"},  // × its quantity
        {"0001", "VE", "10", 1, 9, "1"},    // an unknown quantity kind counts nothing
        {"0002", "VE", "99", 0, 0, "0"},    // not the base salary
        {"0001", "DE", "99", 0, 0, "0"},    // not a fixed remuneration
    };
    for (const auto& r : rows)
        exec(company, QStringLiteral("INSERT INTO EmpregadoRemuneracoes (Empregado, Remuneracao, TipoRemune, Valor, TipoVal, "
                                     "TipoQuantidade, Quantidade) VALUES ('00001', ?, ?, ?, ?, ?, ?)"),
             {r.remuneracao, r.tipoRemune, toVariant(money(r.valor)), r.tipoVal, r.tipoQuantidade,
              toVariant(money(r.quantidade))});
    EXPECT_EQ(base(2), money("945"));
}

TEST_P(HorasExValVencimentoTest, RecordedValueElseTheEmployeesOwn)
{
    EXPECT_EQ(base(3), money("1000"));
    addLine({{"Proveniencia", 1}, {"DataOcorre", "2009-04-01"}, {"HorasEx_ValVencimento", 1500}});
    addLine({{"Proveniencia", 1}, {"DataOcorre", "2009-03-05"}, {"HorasEx_ValVencimento", 0}});
    EXPECT_EQ(base(3), money("1000"));
    addLine({{"Proveniencia", 1}, {"DataOcorre", "2009-03-31"}, {"HorasEx_ValVencimento", toVariant(money("1234.56"))}});
    EXPECT_EQ(base(3), money("1234.56"));
    EXPECT_EQ(base(4), Currency());
}

QUORVATH_INSTANTIATE_ENGINES(HorasExValVencimentoTest);

}  // namespace
