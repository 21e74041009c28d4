#include "payroll/support/recibos.h"
#include "payroll/support/sheet_fixture.h"

#include <gtest/gtest.h>

using payrolltest::money;

namespace {

class CreditosTest : public payrolltest::SheetDbTest {};

TEST_P(CreditosTest, CreditDaysOfTheMonthTheYearOrOneDate)
{
    const struct {
        const char* empregado;
        int proveniencia;
        const char* data;
        const char* dias;
    } lines[] = {
        {"00001", 6, "2015-12-31", "1"}, {"00001", 6, "2016-01-01", "2"},   {"00001", 6, "2016-03-31", "3.5"},
        {"00001", 6, "2016-04-01", "4"}, {"00002", 6, "2016-02-01", "8"},   {"00001", 7, "2016-02-01", "16"},
        {"00001", 6, "2016-03-10", "0.25"},
    };
    for (const auto& l : lines)
        addLine({{"Empregado", l.empregado}, {"Ano", "2016"}, {"Proveniencia", l.proveniencia},
                 {"Cred_DataAplic", l.data}, {"Cred_Quantidade", toVariant(money(l.dias))}});
    const struct {
        qint16 mes;
        bool anoTodo;
        const char* data;
        const char* dias;
    } cases[] = {
        {3, true, "", "5.75"},
        {3, false, "", "3.75"},
        {2, false, "", "0"},
        {3, false, "2016-04-01", "4"},
        {12, true, "2016-04-01", "4"},
    };
    for (const auto& c : cases) {
        db::DbError e;
        EXPECT_EQ(GetNumDiasCreditos(company, QStringLiteral("00001"), QStringLiteral("2016"), c.mes, c.anoTodo,
                                     QLatin1String(c.data), &e),
                  money(c.dias))
            << c.mes << " " << c.anoTodo << " " << c.data;
        EXPECT_FALSE(e.isError());
    }
}

QUORVATH_INSTANTIATE_ENGINES(CreditosTest);

}  // namespace
