#include "payroll/support/contagensdias.h"
#include "time_counts_fixture.h"

using timecounts::cur;
using timecounts::insert;

namespace {

class ContagensDiasTest : public timecounts::TimeCountsTest {
protected:
    void ferias(qint32 mov, const char* ano, const char* ini, const char* fim, double dias, const char* emp = "E1")
    {
        insert(company, QStringLiteral("MovRec"),
               {{QStringLiteral("Empregado"), QLatin1String(emp)}, {QStringLiteral("Ano"), QLatin1String(ano)},
                {QStringLiteral("Mes"), 1}, {QStringLiteral("NumeroMov"), mov}, {QStringLiteral("Proveniencia"), 5},
                {QStringLiteral("DataIni"), QLatin1String(ini)}, {QStringLiteral("DataFim"), QLatin1String(fim)},
                {QStringLiteral("Ferias_NumDias"), dias}});
    }

    void falta(qint32 mov, const char* codigo, const char* ini, const char* fim, double dias, qint32 proveniencia = 7,
               qint32 tipoLinha = 1, const char* trata = "00")
    {
        insert(company, QStringLiteral("MovRec"),
               {{QStringLiteral("Empregado"), QStringLiteral("E1")}, {QStringLiteral("Ano"), QString::fromLatin1(ini).left(4)},
                {QStringLiteral("Mes"), 3}, {QStringLiteral("NumeroMov"), mov}, {QStringLiteral("Proveniencia"), proveniencia},
                {QStringLiteral("Faltas_TipoLinha"), tipoLinha}, {QStringLiteral("TrataRemunDesconto"), QLatin1String(trata)},
                {QStringLiteral("Faltas_Codigo"), QLatin1String(codigo)}, {QStringLiteral("DataIni"), QLatin1String(ini)},
                {QStringLiteral("DataFim"), QLatin1String(fim)}, {QStringLiteral("Faltas_NumDias"), dias}});
    }
};

TEST_P(ContagensDiasTest, HolidayDaysTakenCountInTheMonthTheyEnd)
{
    ferias(1, "2024", "2024-03-28", "2024-04-03", 5);
    ferias(2, "2024", "2024-01-02", "2024-01-05", 4);
    ferias(3, "2024", "2024-06-28", "2024-07-01", 2);
    ferias(4, "2023", "2023-12-28", "2024-01-02", 3);  // another year's line
    ferias(5, "2024", "2024-06-03", "2024-06-04", 2, "E2");
    struct Case {
        qint16 mes;
        bool desde;
        double dias;
    };
    const Case cases[] = {{3, false, 0}, {4, false, 5}, {1, false, 4}, {6, true, 9}, {7, false, 2}, {12, true, 11}, {2, false, 0}};
    for (const Case& c : cases) {
        bool ok = false;
        EXPECT_EQ(GetNumDiasFeriasGozados(company, QStringLiteral("E1"), QStringLiteral("2024"), c.mes, c.desde, &ok), cur(c.dias))
            << c.mes << " " << c.desde;
        EXPECT_TRUE(ok);
    }
    bool ok = true;
    EXPECT_EQ(GetNumDiasFeriasGozados(company, QStringLiteral("E1"), QStringLiteral("2024"), 13, false, &ok), Currency());
    EXPECT_FALSE(ok) << "no such month";
}

TEST_P(ContagensDiasTest, ProceduresCountTheDaysInsideThePeriod)
{
    insert(config, QStringLiteral("LigaAcumFaltas"), {{QStringLiteral("AcumFaltas"), QStringLiteral("A1")}, {QStringLiteral("Falta"), QStringLiteral("F1")}});
    insert(config, QStringLiteral("LigaAcumFaltas"), {{QStringLiteral("AcumFaltas"), QStringLiteral("A1")}, {QStringLiteral("Falta"), QStringLiteral("F2")}});
    falta(1, "F1", "2024-03-05", "2024-03-07", 3);
    falta(1, "F1", "2024-03-05", "2024-03-07", 3, 7, 1);   // a second line of the same posting
    falta(2, "F2", "2024-03-29", "2024-04-02", 3, 10);     // three working days over five calendar days
    falta(3, "F3", "2024-03-10", "2024-03-10", 1);         // not in the accumulator
    falta(4, "F1", "2024-03-12", "2024-03-12", 1, 5);      // not an absence origin
    falta(5, "F1", "2024-03-13", "2024-03-13", 1, 7, 2);   // not a kind-1 line
    falta(6, "F1", "2024-03-14", "2024-03-14", 1, 7, 1, "50");  // retroactive
    struct Case {
        const char* ini;
        const char* fim;
        double dias;
    };
    const Case faltas[] = {
        {"2024-03-01", "2024-03-31", 6}, {"2024-03-06", "2024-03-06", 1}, {"2024-03-30", "2024-04-30", 3},
        {"2024-04-01", "2024-04-30", 2}, {"2024-03-01", "2024-04-30", 6}, {"2024-05-01", "2024-05-31", 0},
    };
    for (const Case& c : faltas) {
        bool ok = false;
        EXPECT_EQ(CalcNumDiasFaltasAcum(company, QStringLiteral("E1"), QStringLiteral("A1"), QLatin1String(c.ini),
                                        QLatin1String(c.fim), &ok),
                  cur(c.dias))
            << c.ini << " " << c.fim;
        EXPECT_TRUE(ok);
    }

    ferias(10, "2024", "2024-03-28", "2024-04-03", 5);
    ferias(11, "2024", "2024-03-28", "2024-04-03", 5);  // the same line twice counts once
    ferias(12, "2023", "2023-12-28", "2024-01-02", 4);
    const Case feriasCases[] = {
        {"2024-03-01", "2024-03-31", 4}, {"2024-04-01", "2024-04-30", 3}, {"2024-04-02", "2024-04-02", 1},
        {"2024-03-01", "2024-04-30", 5}, {"2024-01-01", "2024-01-31", 0},
    };
    for (const Case& c : feriasCases) {
        bool ok = false;
        EXPECT_EQ(CalcNumDiasFerias(company, QStringLiteral("E1"), QStringLiteral("2024"), QLatin1String(c.ini), QLatin1String(c.fim), &ok),
                  cur(c.dias))
            << c.ini << " " << c.fim;
        EXPECT_TRUE(ok);
    }
}

TEST_P(ContagensDiasTest, AFailureReachesTheCaller)
{
    sessiontest::exec(config, QStringLiteral("DROP TABLE LigaAcumFaltas"));
    bool ok = true;
    db::DbError e;
    EXPECT_EQ(CalcNumDiasFaltasAcum(company, QStringLiteral("E1"), QStringLiteral("A1"), QStringLiteral("2024-03-01"),
                                    QStringLiteral("2024-03-31"), &ok, &e),
              Currency());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(e.isError());

    ok = true;
    EXPECT_EQ(CalcNumDiasFaltasAcum(company, QStringLiteral("E1"), QStringLiteral("A1X"), QStringLiteral("2024-03-01"),
                                    QStringLiteral("2024-03-31"), &ok),
              Currency());
    EXPECT_FALSE(ok) << "an accumulator code longer than the procedure takes";

    sessiontest::exec(company, QStringLiteral("DROP TABLE MovRec"));
    ok = true;
    CalcNumDiasFerias(company, QStringLiteral("E1"), QStringLiteral("2024"), QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"), &ok);
    EXPECT_FALSE(ok);
    ok = true;
    GetNumDiasFeriasGozados(company, QStringLiteral("E1"), QStringLiteral("2024"), 3, false, &ok);
    EXPECT_FALSE(ok);
}

QUORVATH_INSTANTIATE_ENGINES(ContagensDiasTest);

}  // namespace
