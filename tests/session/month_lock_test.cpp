#include "session/session_fixture.h"
#include "session/shared/month_lock.h"

using sessiontest::exec;

namespace {

class MonthLockTest : public sessiontest::SessionDbTest {
protected:
    void history(const QString& ano, const QString& mes)
    {
        exec(company, QStringLiteral("INSERT INTO IRShist (AnoEmpresa, Mes, Ano, Tabela, TipoMapa) VALUES (?, ?, ?, '01', '1')"),
             {ano, mes, ano});
    }
    int historyRows(const QString& ano, const QString& mes)
    {
        return company.scalar(QStringLiteral("SELECT COUNT(*) FROM IRShist WHERE AnoEmpresa = ? AND Mes = ?"), {ano, mes})
            .toInt();
    }
    void movement(const QString& ano, int mes, const QString& dataMov, int origin, int processed = 0)
    {
        exec(company, QStringLiteral("INSERT INTO MovRec (Empregado, Ano, Mes, DataMov, Proveniencia, Processamento_Numero) "
                                     "VALUES ('1', ?, ?, ?, ?, ?)"),
             {ano, mes, dataMov, origin, processed});
    }
};

TEST_P(MonthLockTest, HistoryOfAnOpenMonthIsDiscardedUnlessProcessingOrLaterPostingsTieIt)
{
    struct Row {
        QString ano;
        int mes;
        QString dataMov;
        int origin;
        int processed;
    };
    struct Case {
        const char* what;
        QString ano, mes;
        QList<Row> rows;
        bool soVerificar;
        bool kept;
    };
    const QList<Case> cases = {
        {"processed row", QStringLiteral("2024"), QStringLiteral("3"),
         {{QStringLiteral("2024"), 3, QStringLiteral("2024-03-10"), 8, 4}}, false, true},
        {"later ordinary posting", QStringLiteral("2024"), QStringLiteral("3"),
         {{QStringLiteral("2024"), 4, QStringLiteral("2024-04-02"), 8, 0}}, false, true},
        {"later holidays and credits only", QStringLiteral("2024"), QStringLiteral("03"),
         {{QStringLiteral("2024"), 3, QStringLiteral("2024-03-10"), 8, 0},
          {QStringLiteral("2024"), 4, QStringLiteral("2024-04-02"), 5, 0},
          {QStringLiteral("2024"), 4, QStringLiteral("2024-04-03"), 6, 0}},
         false, false},
        {"only verifying", QStringLiteral("2024"), QStringLiteral("3"),
         {{QStringLiteral("2024"), 4, QStringLiteral("2024-04-02"), 5, 0}}, true, true},
        {"december, posting in january", QStringLiteral("2024"), QStringLiteral("12"),
         {{QStringLiteral("2025"), 1, QStringLiteral("2025-01-01"), 8, 0}}, false, true},
        {"december, posting on its last day", QStringLiteral("2024"), QStringLiteral("12"),
         {{QStringLiteral("2024"), 12, QStringLiteral("2024-12-31"), 8, 0}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(company, QStringLiteral("DELETE FROM MovRec"));
        exec(company, QStringLiteral("DELETE FROM IRShist"));
        const QString mm = c.mes.size() == 1 ? QStringLiteral("0") + c.mes : c.mes;
        history(c.ano, mm);
        history(QStringLiteral("2023"), mm);
        for (const Row& r : c.rows)
            movement(r.ano, r.mes, r.dataMov, r.origin, r.processed);
        const bool checked = RefreshIRSHist(company, c.ano, c.mes, c.soVerificar);
        EXPECT_EQ(historyRows(c.ano, mm), c.kept ? 1 : 0);
        EXPECT_EQ(checked, c.kept);
        EXPECT_EQ(historyRows(QStringLiteral("2023"), mm), 1);
        db::DbError e;
        EXPECT_EQ(CheckPodeMexer(company, mm, c.ano, &e), !c.kept);
        EXPECT_FALSE(e.isError());
    }
}

TEST_P(MonthLockTest, ProcessedMonthKeepsTheBracketsInForceAsItsHistory)
{
    exec(config, QStringLiteral("INSERT INTO IRS (Ano, Tabela, TipoMapa, LimiteInferior, LimiteSuperior, Nivel0) VALUES "
                                "('2024', '01', '1', 0, 820, 0), ('2024', '01', '1', 820.01, 935, 4.5)"));
    db::DbError e;
    EXPECT_TRUE(CheckPodeMexer(company, QStringLiteral("05"), QStringLiteral("2024"), &e));
    movement(QStringLiteral("2024"), 5, QStringLiteral("2024-05-20"), 8, 2);
    EXPECT_TRUE(RefreshIRSHist(company, QStringLiteral("2024"), QStringLiteral("5"), false));
    EXPECT_EQ(historyRows(QStringLiteral("2024"), QStringLiteral("05")), 2);
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT Nivel0 FROM IRShist WHERE LimiteSuperior > 900")).toDouble(), 4.5);
    EXPECT_FALSE(CheckPodeMexer(company, QStringLiteral("05"), QStringLiteral("2024"), &e));
    // Asking again copies nothing twice.
    EXPECT_TRUE(RefreshIRSHist(company, QStringLiteral("2024"), QStringLiteral("05"), true));
    EXPECT_EQ(historyRows(QStringLiteral("2024"), QStringLiteral("05")), 2);
}

TEST_P(MonthLockTest, AFailedCallReachesTheCaller)
{
    exec(company, QStringLiteral("DROP TABLE IRShist"));
    db::DbError e;
    EXPECT_FALSE(CheckPodeMexer(company, QStringLiteral("05"), QStringLiteral("2024"), &e));
    EXPECT_TRUE(e.isError());
    EXPECT_FALSE(RefreshIRSHist(company, QStringLiteral("2024"), QStringLiteral("05"), false));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

QUORVATH_INSTANTIATE_ENGINES(MonthLockTest);

}  // namespace
