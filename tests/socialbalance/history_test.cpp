#include "socialbalance/passes_fixture.h"

using namespace cbstest;

namespace {

class HistoryTest : public PassTest {
protected:
    struct Historico {
        QString DataSaida, TipoContrato, TipoHabilit, Situacao, DataIniSituacao, DataFimContrato;
        PeriodosContrato Periodos;
    };

    Historico history(const QString& codigo, const char* ano)
    {
        Historico h;
        runPass(QLatin1String(ano), [&](CBS& c) {
            db::Recordset r = row(codigo);
            c.GetHistoricoFimAno(r, h.DataSaida, h.TipoContrato, h.TipoHabilit, h.Situacao, h.DataIniSituacao,
                                 h.DataFimContrato, h.Periodos);
        });
        return h;
    }
};

TEST_P(HistoryTest, TheBoundaryRegister)
{
    exec(config, QStringLiteral("INSERT INTO Faltas (Codigo, TipoFaltaBalancoSocial, AfectaContagemBalSoc) VALUES "
                                "('F1', 'D', 1), ('F2', 'D', 0)"));
    struct Case {
        const char* code;
        QList<std::array<const char*, 3>> lines;  // absence code, from, to
        bool jan;
        bool dez;
    };
    const QList<Case> cases = {
        {"A", {{"F1", "2010-12-01", "2010-12-31"}, {"F2", "2010-11-01", "2010-11-30"}}, true, false},
        {"B", {{"F1", "2009-12-20", "2010-01-05"}}, false, true},
        {"C", {{"F1", "2010-11-15", "2010-12-31"}, {"F2", "2010-11-01", "2010-11-30"}}, true, true},
        {"D", {{"F1", "2010-01-01", "2010-01-01"}}, true, true},
        {"E", {{"F1", "2010-12-01", "2010-12-31"}}, true, true},  // no line ends on 30 November
    };
    for (const Case& c : cases) {
        staff(QLatin1String(c.code));
        for (const auto& l : c.lines)
            exec(company, QStringLiteral("INSERT INTO MovRec (Empregado, Ano, Mes, Proveniencia, IndiceMov, Faltas_Codigo, "
                                         "DataIni, DataFim) VALUES (?, '2010', 1, 7, 1, ?, ?, ?)"),
                 {QLatin1String(c.code), QLatin1String(l[0]), QLatin1String(l[1]), QLatin1String(l[2])});
    }
    // Left out of the balance: no register row, whatever his absences.
    staff(QStringLiteral("G"));
    exec(company, QStringLiteral("UPDATE Empregados SET NaoSaiBalSocPriv = 1 WHERE Codigo = 'G'"));
    exec(company, QStringLiteral("INSERT INTO MovRec (Empregado, Ano, Mes, Proveniencia, IndiceMov, Faltas_Codigo, DataIni, DataFim) "
                                 "VALUES ('G', '2010', 1, 7, 1, 'F1', '2009-12-20', '2010-01-05')"));

    run("2010", 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(cbs.ContaEmpregadoInicioFimAno(QLatin1String(c.code), QStringLiteral("JAN")), c.jan);
        EXPECT_EQ(cbs.ContaEmpregadoInicioFimAno(QLatin1String(c.code), QStringLiteral("DEZ")), c.dez);
        EXPECT_TRUE(cbs.ContaEmpregadoInicioFimAno(QLatin1String(c.code), QStringLiteral("FEV")));
    }
    EXPECT_EQ(cbs.clsFaltasInicioFim()->Find(QStringLiteral("G")), -1);

    // G is in no pass; the DEZ-flagged A, paid all year, is gated out of page 3.
    for (const char* code : {"A", "G"})
        paid(QLatin1String(code), QStringLiteral("2010"));
    exec(company, QStringLiteral("UPDATE Empregados SET AdmiEmpresa = '2005-01-01' WHERE Codigo IN ('A', 'G')"));
    movementMonths(QStringLiteral("2010"), 12);
    for (qint16 page : {1, 2}) {
        SCOPED_TRACE(page);
        CBS fresh;
        fresh.Processa(company, config, QStringLiteral("2010"), page);
        for (qint16 m = 1; m <= 12; ++m)
            EXPECT_FALSE(fresh.GetListaEmpregadosMeses(m).contains(QLatin1Char('G')));
        EXPECT_EQ(fresh.GetLista(QStringLiteral("1.5.4"), 1, QStringLiteral("T")).toString(), QString());
        EXPECT_EQ(fresh.GetNumEmpregadosMeses(12), 0);
    }
}

TEST_P(HistoryTest, YearEndPosition)
{
    struct Case {
        const char* name;
        std::function<void(const QString&)> setup;
        const char* dataSaida;
        const char* tipo;
        const char* fim;
        int periodos;
    };
    const QList<Case> cases = {
        {"nothing", [](const QString&) {}, "", "", "", 1},
        {"renewal joins the earlier period",
         [&](const QString& e) {
             contract(e, "2006-01-01", "TC", "2006-12-31");
             contract(e, "2006-06-01", "P");
             contract(e, "2007-01-01", "TC", "2007-12-31");
         },
         "", "P", "", 2},
        {"adjoining rows make one period",
         [&](const QString& e) {
             contract(e, "2007-01-01", "TC", "2007-06-30");
             contract(e, "2007-07-01", "TC", "2007-12-31");
         },
         "", "TC", "2007-12-31", 1},
        {"a one-day gap makes two",
         [&](const QString& e) {
             contract(e, "2007-01-01", "TC", "2007-06-30");
             contract(e, "2007-07-02", "TC", "2007-12-31");
         },
         "", "TC", "2007-12-31", 2},
        {"identical rows count once",
         [&](const QString& e) {
             contract(e, "2007-01-01", "TC", "2007-06-30");
             contract(e, "2007-01-01", "TC", "2007-06-30");
         },
         "", "TC", "2007-06-30", 1},
        {"rows after the year are not read",
         [&](const QString& e) {
             contract(e, "2007-01-01", "TC", "2007-06-30");
             contract(e, "2008-01-01", "P");
         },
         "", "TC", "2007-06-30", 1},
        {"exit undone by a same-day admission with a contract",
         [&](const QString& e) {
             leave(e, "2007-03-31");
             contract(e, "2007-03-31", "P");
         },
         "", "P", "", 1},
        {"admission without a contract undoes nothing",
         [&](const QString& e) {
             leave(e, "2007-03-31");
             movement(e, "2007-05-01", "D");
         },
         "2007-03-31", "", "", 1},
        {"admission in the next year undoes nothing",
         [&](const QString& e) {
             leave(e, "2007-03-31");
             contract(e, "2008-01-02", "P");
         },
         "2007-03-31", "", "", 1},
        {"an earlier year's exit stands",
         [&](const QString& e) {
             leave(e, "2003-05-10");
             leave(e, "2008-01-10");
         },
         "2003-05-10", "", "", 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString code = QStringLiteral("E%1").arg(++n);
        staff(code);
        c.setup(code);
        const Historico h = history(code, "2007");
        EXPECT_TRUE(cbs.ErrosProcessa().vazio()) << cbs.ErrosProcessa().primeiro.toStdString();
        EXPECT_EQ(h.DataSaida, QLatin1String(c.dataSaida));
        EXPECT_EQ(h.TipoContrato, QLatin1String(c.tipo));
        EXPECT_EQ(h.DataFimContrato, QLatin1String(c.fim));
        EXPECT_EQ(h.Periodos.size(), c.periodos);
    }
}

TEST_P(HistoryTest, SchoolingAndSituation)
{
    exec(config, QStringLiteral("INSERT INTO Habilitacoes (Codigo, TipoHabilit) VALUES ('H1', '03'), ('H2', '07'), ('H3', NULL)"));
    staff(QStringLiteral("A"));
    exec(company, QStringLiteral("INSERT INTO HistHabilitLiter (Empregado, Habilitacao) VALUES ('A', 'H1'), ('A', 'H2'), "
                                 "('A', 'H3'), ('A', 'NONE')"));
    situation(QStringLiteral("A"), "2005-01-01", "Q");
    situation(QStringLiteral("A"), "2007-06-01", "E");
    situation(QStringLiteral("A"), "2008-01-01", "X");
    Historico h = history(QStringLiteral("A"), "2007");
    EXPECT_EQ(h.TipoHabilit, QStringLiteral("07"));
    EXPECT_EQ(h.Situacao, QStringLiteral("E"));
    EXPECT_EQ(h.DataIniSituacao, QStringLiteral("2007-06-01"));

    // A failing query keeps its outputs, is recorded, and the others still run.
    exec(company, QStringLiteral("DROP TABLE HistSitEmpresa"));
    contract(QStringLiteral("A"), "2007-01-01", "P");
    h = Historico();
    h.Situacao = QStringLiteral("antes");
    runPass(QStringLiteral("2007"), [&](CBS& c) {
        db::Recordset r = row(QStringLiteral("A"));
        c.GetHistoricoFimAno(r, h.DataSaida, h.TipoContrato, h.TipoHabilit, h.Situacao, h.DataIniSituacao,
                             h.DataFimContrato, h.Periodos);
    });
    EXPECT_EQ(h.Situacao, QStringLiteral("antes"));
    EXPECT_EQ(h.TipoContrato, QStringLiteral("P"));
    EXPECT_EQ(cbs.ErrosProcessa().numero, 1);
    EXPECT_TRUE(cbs.ErrosProcessa().primeiro.startsWith(QLatin1String("GetHistoricoFimAno: ")));
}

TEST_P(HistoryTest, MonthsUnderAContract)
{
    struct Case {
        const char* name;
        std::function<void(const QString&)> setup;
        int movementMonths;
        double share;
    };
    const QList<Case> cases = {
        {"from mid-April", [&](const QString& e) { contract(e, "2007-04-15", "TC"); }, 12, 0.75},
        {"with an exit in September",
         [&](const QString& e) {
             contract(e, "2007-04-15", "TC");
             leave(e, "2007-09-10");
         },
         12, 5.0 / 12},
        {"dated on April's last day", [&](const QString& e) { contract(e, "2007-04-30", "TC"); }, 12, 0.75},
        {"dated on the first of May", [&](const QString& e) { contract(e, "2007-05-01", "TC"); }, 12, 8.0 / 12},
        {"an old exit fails every month",
         [&](const QString& e) {
             contract(e, "2002-01-01", "TC");
             leave(e, "2003-06-30");
             contract(e, "2004-01-01", "TC");
         },
         12, 0.0},
        {"a later record of another type changes nothing",
         [&](const QString& e) {
             contract(e, "2005-01-01", "TC");
             contract(e, "2006-01-01", "P");
         },
         12, 1.0},
        {"ten months of movements", [&](const QString& e) { contract(e, "2006-01-01", "TC"); }, 10, 1.2},
        {"another type only", [&](const QString& e) { contract(e, "2006-01-01", "tc"); }, 12, 0.0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(company, QStringLiteral("DELETE FROM MovRec"));
        movementMonths(QStringLiteral("2007"), c.movementMonths);
        const QString code = QStringLiteral("E%1").arg(++n);
        staff(code);
        c.setup(code);
        runPass(QStringLiteral("2007"), [&](CBS& cb) {
            db::Recordset r = row(code);
            cb.SomaMesesContratoCelula(r, QStringLiteral("TC"), QStringLiteral("N3"), QStringLiteral("F"), QStringLiteral("1.9.5"));
        });
        EXPECT_TRUE(cbs.ErrosProcessa().vazio()) << cbs.ErrosProcessa().primeiro.toStdString();
        EXPECT_NEAR(value("1.9.5", "M", 3), c.share, 1e-9);
        EXPECT_NEAR(value("1.9.5", "T", 3), c.share, 1e-9);
        EXPECT_EQ(list("1.9.5", "M", 3), code + QLatin1Char(';'));
    }

    // No months of movements: nothing is added, not even the code.
    exec(company, QStringLiteral("DELETE FROM MovRec"));
    bool failed = false;
    runPass(QStringLiteral("2007"), [&](CBS& cb) {
        db::Recordset r = row(QStringLiteral("E1"));
        try {
            cb.SomaMesesContratoCelula(r, QStringLiteral("TC"), QStringLiteral("N3"), QStringLiteral("M"), QStringLiteral("1.9.5"));
        } catch (const CBSError&) {
            failed = true;
        }
    });
    EXPECT_TRUE(failed);
    EXPECT_EQ(list("1.9.5", "T", 3), QString());
}

QUORVATH_INSTANTIATE_ENGINES(HistoryTest);

}  // namespace
