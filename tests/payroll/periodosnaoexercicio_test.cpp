#include "payroll/support/periodosnaoexercicio.h"
#include "time_counts_fixture.h"

using timecounts::insert;

namespace {

using P = PeriodoNaoExercicio;

class PeriodosNaoExercicioTest : public timecounts::TimeCountsTest {
protected:
    void saida(const QString& emp, const char* data, const char* motivo = "M1")
    {
        insert(company, QStringLiteral("HistSaidasPessoal"),
               {{QStringLiteral("Empregado"), emp}, {QStringLiteral("Data"), QLatin1String(data)},
                {QStringLiteral("MotivoNaoExercicio"), QLatin1String(motivo)}});
    }
    void regresso(const QString& emp, const char* data, qint32 ocorrencia = 5)
    {
        insert(company, QStringLiteral("HistAdmitidosRegressados"),
               {{QStringLiteral("Empregado"), emp}, {QStringLiteral("Data"), QLatin1String(data)},
                {QStringLiteral("Ocorrencia"), ocorrencia}});
    }
};

TEST_P(PeriodosNaoExercicioTest, ExitsEndAtTheNextReturnOrTheNextExit)
{
    insert(config, QStringLiteral("MotivosNaoExercicio"), {{QStringLiteral("Codigo"), QStringLiteral("M1")}, {QStringLiteral("CodigoOficialIntegracao"), QStringLiteral("12")}});
    insert(config, QStringLiteral("MotivosNaoExercicio"), {{QStringLiteral("Codigo"), QStringLiteral("M2")}, {QStringLiteral("CodigoOficialIntegracao"), QStringLiteral("7")}});
    saida(QStringLiteral("E1"), "2005-03-01");
    regresso(QStringLiteral("E1"), "2005-06-01");
    saida(QStringLiteral("E2"), "2005-09-01", "M2");
    saida(QStringLiteral("E2"), "2005-03-01");
    regresso(QStringLiteral("E2"), "2005-10-01", 7);
    saida(QStringLiteral("E3"), "2005-03-01");
    saida(QStringLiteral("E3"), "2005-09-01");
    regresso(QStringLiteral("E3"), "2005-06-01", 6);
    regresso(QStringLiteral("E3"), "2005-10-01");
    saida(QStringLiteral("E4"), "2005-03-01");
    regresso(QStringLiteral("E4"), "2005-04-01", 4);
    regresso(QStringLiteral("E4"), "2005-05-01", 8);
    saida(QStringLiteral("E5"), "2005-03-01");
    regresso(QStringLiteral("E5"), "2005-03-01");
    saida(QStringLiteral("E6"), "2005-03-01", "M9");  // a reason without a row is not listed
    saida(QStringLiteral("E7"), "2004-12-31");
    saida(QStringLiteral("E7"), "2006-01-01");
    struct Case {
        const char* emp;
        QList<P> periodos;
        const char* why;
    };
    const Case cases[] = {
        {"E1", {{"2005-03-01", "2005-06-01", "12"}}, "one period to the return"},
        {"E2", {{"2005-03-01", "2005-08-31", "12"}, {"2005-09-01", "2005-10-01", "7"}}, "the earlier exit ends before the next"},
        {"E3", {{"2005-03-01", "2005-06-01", "12"}, {"2005-09-01", "2005-10-01", "12"}}, "each exit its own return"},
        {"E4", {{"2005-03-01", "", "12"}}, "occurrences 4 and 8 end nothing"},
        {"E5", {{"2005-03-01", "2005-03-01", "12"}}, "a return on the exit's day"},
        {"E6", {{"", "", ""}}, "no listed exit"},
        {"E7", {{"", "", ""}}, "exits outside the range"},
    };
    for (const Case& c : cases) {
        QList<P> periodos{{"x", "y", "z"}, {"x", "y", "z"}};
        EXPECT_TRUE(GetPeriodosNaoExercicio(company, QLatin1String(c.emp), QStringLiteral("2005-01-01"),
                                            QStringLiteral("2005-12-31"), periodos));
        EXPECT_EQ(periodos, c.periodos) << c.why;
    }
}

TEST_P(PeriodosNaoExercicioTest, AFailingReadReturnsFalseAndTheError)
{
    sessiontest::exec(company, QStringLiteral("DROP TABLE HistAdmitidosRegressados"));
    insert(config, QStringLiteral("MotivosNaoExercicio"), {{QStringLiteral("Codigo"), QStringLiteral("M1")}});
    saida(QStringLiteral("E1"), "2005-03-01");
    QList<P> periodos{{"x", "y", "z"}};
    db::DbError e;
    EXPECT_FALSE(GetPeriodosNaoExercicio(company, QStringLiteral("E1"), QStringLiteral("2005-01-01"), QStringLiteral("2005-12-31"),
                                         periodos, &e));
    EXPECT_TRUE(e.isError());
    EXPECT_EQ(periodos, (QList<P>{{"x", "y", "z"}}));
}

QUORVATH_INSTANTIATE_ENGINES(PeriodosNaoExercicioTest);

}  // namespace
