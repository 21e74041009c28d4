#include "payroll/support/periods.h"
#include "platform/db/dialect.h"
#include "session/session_fixture.h"

#include <gtest/gtest.h>

using sessiontest::exec;

namespace {

using Period = std::pair<QString, QString>;

Period p(const char* a, const char* b) { return {QLatin1String(a), QLatin1String(b)}; }

class PeriodsTest : public sessiontest::SessionDbTest {
protected:
    void settings(const QVariant& tipo, const QVariant& dia)
    {
        exec(company, QStringLiteral("DELETE FROM Configura"));
        exec(company, QStringLiteral("INSERT INTO Configura (Ano, TipoEncerraDiasUteisRemune, DiaEncerraDiasUteisRemune) "
                                     "VALUES ('2024', ?, ?)"),
             {tipo, dia});
    }

    Period period(const char* ano, qint16 mes, bool* ok = nullptr)
    {
        Period out;
        const bool done = GetPeriodoDiasUteisRemune(QLatin1String(ano), mes, out.first, out.second);
        if (ok)
            *ok = done;
        return out;
    }
};

TEST_P(PeriodsTest, ClosingDayShapesTheMonth)
{
    struct Case {
        QVariant tipo;
        QVariant dia;
        const char* ano;
        qint16 mes;
        Period expected;
    };
    const Case cases[] = {
        {1, 15, "2024", 3, p("2024-02-16", "2024-03-15")},
        {1, 15, "2024", 1, p("2023-12-16", "2024-01-15")},
        {1, 30, "2024", 2, p("2024-01-31", "2024-02-29")},
        {1, 30, "2024", 3, p("2024-03-01", "2024-03-30")},
        {1, 30, "2024", 4, p("2024-03-31", "2024-04-30")},
        {1, 30, "2023", 2, p("2023-01-31", "2023-02-28")},
        {1, 31, "2024", 4, p("2024-04-01", "2024-04-30")},
        {2, 40, "2024", 2, p("2024-02-01", "2024-02-29")},
        {0, 15, "2024", 3, p("2024-03-01", "2024-03-31")},
        {1, 0, "2024", 3, p("2024-03-01", "2024-03-31")},
        {1, -3, "2024", 3, p("2024-03-01", "2024-03-31")},
        {1, QVariant(), "2024", 3, p("2024-03-01", "2024-03-31")},
        {QVariant(), 15, "2024", 3, p("2024-03-01", "2024-03-31")},
    };
    for (const Case& c : cases) {
        settings(c.tipo, c.dia);
        bool ok = false;
        EXPECT_EQ(period(c.ano, c.mes, &ok), c.expected) << c.tipo.toString().toStdString() << "/"
                                                          << c.dia.toString().toStdString() << " " << c.mes;
        EXPECT_TRUE(ok);
    }
    exec(company, QStringLiteral("DELETE FROM Configura"));
    EXPECT_EQ(period("2024", 3), p("2024-03-01", "2024-03-31"));
    bool ok = true;
    EXPECT_EQ(period("2024", 13, &ok), Period());
    EXPECT_FALSE(ok);
    EXPECT_EQ(period("24", 3, &ok), Period());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(PeriodsTest, AbsenceClosingReadsItsOwnSettings)
{
    Period out;
    ASSERT_TRUE(GetPeriodoEncerramentoMes(QStringLiteral("2024"), 3, out.first, out.second));
    EXPECT_EQ(out, p("2024-03-01", "2024-03-31"));
    exec(company, QStringLiteral("INSERT INTO RP_Configura (TipoEncerramentoMes, DiaEncerraMes) VALUES (1, 20)"));
    settings(0, 10);
    ASSERT_TRUE(GetPeriodoEncerramentoMes(QStringLiteral("2024"), 3, out.first, out.second));
    EXPECT_EQ(out, p("2024-02-21", "2024-03-20"));
    EXPECT_EQ(GetDataEncerraMes(QStringLiteral("2024"), 4, 31), QStringLiteral("2024-04-30"));
    EXPECT_EQ(GetDataEncerraDiasUteis(QStringLiteral("2024"), 2, 0), QString());

    // A database that cannot be reached: the message, and the calendar month.
    gSession().BaseDadosEmpresa = QStringLiteral("Tovrana9999");
    prompt.answer({1});
    EXPECT_FALSE(GetPeriodoEncerramentoMes(QStringLiteral("2024"), 3, out.first, out.second));
    EXPECT_EQ(out, p("2024-03-01", "2024-03-31"));
    EXPECT_EQ(prompt.shown.size(), 2);
}

TEST_P(PeriodsTest, OverlapTestAndCondition)
{
    struct Case {
        Period a;
        Period b;
        bool overlap;
    };
    const Case cases[] = {
        {p("2024-03-01", "2024-03-10"), p("2024-03-10", "2024-03-20"), true},
        {p("2024-03-01", "2024-03-09"), p("2024-03-10", "2024-03-20"), false},
        {p("2024-03-21", "2024-03-25"), p("2024-03-10", "2024-03-20"), false},
        {p("2024-03-01", "2024-03-31"), p("2024-03-10", "2024-03-20"), true},
        {p("2024-03-12", "2024-03-14"), p("2024-03-10", "2024-03-20"), true},
        {p("2024-03-15", "2024-03-25"), p("2024-03-10", "2024-03-20"), true},
        {p("2024-03-10", "2024-03-20"), p("2024-03-10", "2024-03-20"), true},
    };
    int id = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(CheckPeriodosSobrepostos(c.a.first, c.a.second, c.b.first, c.b.second), c.overlap);
        EXPECT_EQ(CheckPeriodosSobrepostos(c.b.first, c.b.second, c.a.first, c.a.second), c.overlap);
        exec(company, QStringLiteral("INSERT INTO MovRec (NumeroMov, Empregado, Ano, Mes, DataIni, DataFim, Proveniencia) "
                                     "VALUES (?, '1', '2024', 3, ?, ?, ?)"),
             {++id, c.a.first, c.a.second, id % 2 ? 5 : 3});
    }
    db::DbError e;
    const auto overlap = BuildWherePeriodosSobrepostos(company, QStringLiteral("MovRec"), QStringLiteral("DataIni"),
                                                       QStringLiteral("DataFim"), QStringLiteral("2024-03-10"),
                                                       QStringLiteral("2024-03-20"), QStringLiteral("and"), {}, &e);
    ASSERT_TRUE(overlap) << e.text().toStdString();
    auto selected = [&](const PeriodosSobrepostos& o) {
        QVariantList params;
        db::Recordset rs = company.query(QStringLiteral("SELECT NumeroMov FROM MovRec WHERE Ano = '2024'")
                                             + o.sql(company.dialect(), &params) + QStringLiteral(" ORDER BY NumeroMov"),
                                         params);
        QList<int> out;
        for (; rs.ok() && !rs.eof(); rs.moveNext())
            out << rs.field(0).toInt();
        EXPECT_TRUE(rs.ok()) << rs.error().text().toStdString();
        return out;
    };
    EXPECT_EQ(selected(*overlap), QList<int>({1, 4, 5, 6, 7}));
    const auto holidays = BuildWherePeriodosSobrepostos(company, QStringLiteral("MovRec"), QStringLiteral("DataIni"),
                                                        QStringLiteral("DataFim"), QStringLiteral("2024-03-10"),
                                                        QStringLiteral("2024-03-20"), QStringLiteral("and"),
                                                        db::Filter(QStringLiteral("Proveniencia"), 5));
    ASSERT_TRUE(holidays);
    EXPECT_EQ(selected(*holidays), QList<int>({1, 5, 7}));

    struct Bad {
        const char* column;
        const char* start;
        const char* join;
    };
    const Bad bad[] = {
        {"DataIni; DROP TABLE MovRec", "2024-03-10", "and"},
        {"NoSuchColumn", "2024-03-10", "and"},
        {"DataIni", "2024-03-10' OR '1'='1", "and"},
        {"DataIni", "10-03-2024", "and"},
        {"DataIni", "2024-03-10", "and 1=1 or"},
    };
    EXPECT_FALSE(BuildWherePeriodosSobrepostos(company, QStringLiteral("MovRec"), QStringLiteral("DataIni"),
                                               QStringLiteral("DataFim"), QStringLiteral("2024-03-10"),
                                               QStringLiteral("2024-03-20x")));
    for (const Bad& b : bad)
        EXPECT_FALSE(BuildWherePeriodosSobrepostos(company, QStringLiteral("MovRec"), QLatin1String(b.column),
                                                   QStringLiteral("DataFim"), QLatin1String(b.start),
                                                   QStringLiteral("2024-03-20"), QLatin1String(b.join)))
            << b.column << " " << b.start << " " << b.join;
}

QUORVATH_INSTANTIATE_ENGINES(PeriodsTest);

}  // namespace
