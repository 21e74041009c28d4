#include "socialbalance/passes_fixture.h"

#include "common/processing_progress.h"
#include "platform/db/dialect.h"

using namespace cbstest;

namespace {

class PagesTest : public PassTest {
protected:
    void flagAbsent(const QString& code, bool start, bool end)
    {
        exec(config, QStringLiteral("INSERT INTO Faltas (Codigo, TipoFaltaBalancoSocial, AfectaContagemBalSoc) "
                                    "SELECT 'F1', 'D', 1 WHERE NOT EXISTS (SELECT 1 FROM Faltas WHERE Codigo = 'F1')"));
        const auto line = [&](const char* from, const char* to) {
            exec(company, QStringLiteral("INSERT INTO MovRec (Empregado, Ano, Mes, Proveniencia, IndiceMov, Faltas_Codigo, "
                                         "DataIni, DataFim) VALUES (?, '2000', 1, 7, 1, 'F1', ?, ?)"),
                 {code, QLatin1String(from), QLatin1String(to)});
        };
        if (start)
            line("2009-12-20", "2010-01-05");
        if (end) {
            line("2010-12-01", "2010-12-31");
            line("2010-11-01", "2010-11-30");
        }
    }

    struct Expected {
        const char* code;
        QStringList keys;
    };
    void expectKeys(const QList<Expected>& expected)
    {
        for (const Expected& e : expected) {
            SCOPED_TRACE(e.code);
            QStringList got = keysOf(QLatin1String(e.code));
            QStringList want = e.keys;
            got.sort();
            want.sort();
            EXPECT_EQ(got, want);
        }
    }
};

TEST_P(PagesTest, PageOneStaffAtYearEndAndAverageStaff)
{
    movementMonths(QStringLiteral("2010"), 12);
    staff(QStringLiteral("M1"), QStringLiteral("M"), QStringLiteral("N2"), QDate(1975, 6, 1));
    paid(QStringLiteral("M1"), QStringLiteral("2010"));
    contract(QStringLiteral("M1"), "2005-01-01", "P");
    // A woman who left in June.
    staff(QStringLiteral("L1"), QStringLiteral("F"), QStringLiteral("N2"), QDate(1980, 1, 1));
    paid(QStringLiteral("L1"), QStringLiteral("2010"), 1, 6);
    contract(QStringLiteral("L1"), "2005-01-01", "P");
    leave(QStringLiteral("L1"), "2010-06-30");
    // Paid all year but flagged absent at the end of it.
    staff(QStringLiteral("D1"), QStringLiteral("M"), QStringLiteral("N4"), QDate(1975, 6, 1));
    paid(QStringLiteral("D1"), QStringLiteral("2010"));
    contract(QStringLiteral("D1"), "2005-01-01", "P");
    flagAbsent(QStringLiteral("D1"), false, true);
    // Flagged absent at the start, paid in January only.
    staff(QStringLiteral("J1"), QStringLiteral("F"), QStringLiteral("N5"));
    paid(QStringLiteral("J1"), QStringLiteral("2010"), 1, 1);
    flagAbsent(QStringLiteral("J1"), true, false);
    // Age bands, paid in December only, no contract.
    for (const auto& [code, born] : {std::pair{"A15", 1995}, {"A16", 1994}, {"A61", 1949}, {"A62", 1948}, {"A65", 1945}}) {
        staff(QLatin1String(code), QStringLiteral("M"), QStringLiteral("N3"), QDate(born, 6, 1));
        paid(QLatin1String(code), QStringLiteral("2010"), 12, 12);
    }
    // Not of the balance, or without a level: in no count.
    staff(QStringLiteral("X1"), QStringLiteral("M"), QStringLiteral(" "), QDate(1975, 6, 1));
    paid(QStringLiteral("X1"), QStringLiteral("2010"));

    run("2010", 1);
    EXPECT_EQ(filled({QStringLiteral("1.1"), QStringLiteral("1.2"), QStringLiteral("1.3")}),
              (QStringList{"1.1/2/H=1", "1.1.1/2/H=1", "1.2/2/H=1", "1.2/2/M=0.5", "1.2/3/H=0.416667", "1.2/5/M=0.0833333",
                           "1.3.1/1/H=1", "1.3.2/1/H=1", "1.3.6/1/H=1", "1.3.11/1/H=1", "1.3.12/1/H=1", "1.3.13/1/H=1"}));
    EXPECT_NEAR(value("1.2", "H", 2), 1.0, 1e-9);
    EXPECT_NEAR(value("1.2", "T", 2), 1.5, 1e-9);
    EXPECT_EQ(list("1.1", "H", 2), QStringLiteral("M1;"));
    EXPECT_EQ(list("1.3.6", "H"), QStringLiteral("M1;"));
    EXPECT_EQ(list("1.2", "T", 2), QString());

    const QList<std::pair<qint16, const char*>> months = {
        {1, "D1;L1;M1;"}, {6, "D1;L1;M1;"}, {7, "D1;M1;"}, {11, "D1;M1;"}, {12, "A15;A16;A61;A62;A65;M1;"}};
    for (const auto& [m, codes] : months) {
        SCOPED_TRACE(m);
        EXPECT_EQ(cbs.GetListaEmpregadosMeses(m), QLatin1String(codes));
        EXPECT_EQ(cbs.GetNumEmpregadosMeses(m), QLatin1String(codes).count(QLatin1Char(';')));
    }
}

TEST_P(PagesTest, PageOneDivisorAndMeanAge)
{
    movementMonths(QStringLiteral("2010"), 10);
    staff(QStringLiteral("B30"), QStringLiteral("M"), QStringLiteral("N2"), QDate(1980, 6, 1));
    paid(QStringLiteral("B30"), QStringLiteral("2010"));
    staff(QStringLiteral("B41"), QStringLiteral("F"), QStringLiteral("N3"), QDate(1969, 6, 1));
    paid(QStringLiteral("B41"), QStringLiteral("2010"), 12, 12);
    // Present, but with no birth date: no band and not in the mean.
    staff(QStringLiteral("B00"), QStringLiteral("F"), QStringLiteral("N3"));
    paid(QStringLiteral("B00"), QStringLiteral("2010"), 12, 12);

    run("2010", 1);
    EXPECT_NEAR(value("1.2", "H", 2), 1.2, 1e-9);
    EXPECT_EQ(cbs.GetNivelEtarioMedio(), Currency(35.5));
    EXPECT_EQ(cbs.NumPessoasIdades, 2);

    // Without movement months "1.2" takes nothing, and the rest goes on.
    exec(company, QStringLiteral("DELETE FROM MovRec"));
    CBS fresh;
    fresh.Processa(company, config, QStringLiteral("2010"), 1);
    EXPECT_EQ(fresh.GetValor(QStringLiteral("1.2"), 2, QStringLiteral("H")).toDouble(), 0.0);
    EXPECT_EQ(fresh.GetValor(QStringLiteral("1.3.5"), 1, QStringLiteral("H")).toDouble(), 1.0);
    EXPECT_EQ(fresh.GetNumEmpregadosMeses(12), 3);
}

TEST_P(PagesTest, PageThreeSeniorityOriginSchoolingAndContracts)
{
    movementMonths(QStringLiteral("2007"), 12);
    exec(config, QStringLiteral("INSERT INTO Paises (Codigo, TipoPais) VALUES ('ES', 'UE'), ('XX', 'ue')"));
    exec(config, QStringLiteral("INSERT INTO Habilitacoes (Codigo, TipoHabilit) VALUES ('SEC', '05'), ('DOUT', '10')"));
    const QDate end(2007, 12, 31);
    struct Person {
        const char* code;
        QDate admission;
        std::function<void(const QString&)> history;
        int fromMonth = 1;
        int toMonth = 12;
    };
    const auto permanent = [&](const QString& e) { contract(e, "2000-01-01", "P"); };
    const QList<Person> people = {
        {"S365", QDate(2006, 12, 31), permanent},
        {"S366", QDate(2006, 12, 30), permanent},
        {"S1825", end.addDays(-1825), permanent},
        {"S1826", end.addDays(-1826), permanent},
        {"S5475", end.addDays(-5475), permanent},
        {"S5476", end.addDays(-5476), permanent},
        {"UE", QDate(2006, 12, 31), permanent},
        {"ue", QDate(2006, 12, 31), permanent},
        {"ESC", QDate(2006, 12, 31), permanent},
        {"DIS", QDate(2000, 1, 1), permanent, 1, 6},
        {"OUT30", QDate(2000, 1, 1), [&](const QString& e) { permanent(e); leave(e, "2007-12-30"); }},
        {"TC1", QDate(2006, 3, 1), [&](const QString& e) { contract(e, "2006-03-01", "TC", "2007-02-28"); }},
        {"TC2", QDate(2005, 1, 1), [&](const QString& e) { contract(e, "2005-01-01", "TC"); }},
        {"CV", QDate(2007, 1, 1),
         [&](const QString& e) {
             contract(e, "2007-01-01", "TC", "2007-06-30");
             contract(e, "2007-07-01", "P");
             situation(e, "2007-07-01", "Q");
         }},
        {"CV2", QDate(2007, 1, 1),
         [&](const QString& e) {
             contract(e, "2007-01-01", "TC", "2007-06-30");
             contract(e, "2007-07-02", "P");
             situation(e, "2007-07-02", "Q");
         }},
        {"CV3", QDate(2007, 1, 1),
         [&](const QString& e) {
             contract(e, "2007-01-01", "TC", "2007-06-30");
             contract(e, "2007-07-01", "P");
             situation(e, "2006-07-01", "Q");
         }},
        {"TI", QDate(2007, 3, 1), [&](const QString& e) { contract(e, "2007-03-01", "TI", "2007-10-31"); leave(e, "2007-10-31"); }, 3, 10},
        {"NOADM", QDate(), [&](const QString& e) { contract(e, "2007-01-01", "TC", "2007-12-31"); }},
    };
    for (const Person& p : people) {
        const QString code = QLatin1String(p.code);
        staff(code, QStringLiteral("F"), QStringLiteral("N2"), QDate(1970, 1, 1), p.admission.isValid() ? QVariant(p.admission) : QVariant());
        paid(code, QStringLiteral("2007"), p.fromMonth, p.toMonth);
        p.history(code);
    }
    exec(company, QStringLiteral("UPDATE Empregados SET Pais = 'ES' WHERE Codigo IN ('UE', 'NOADM')"));
    exec(company, QStringLiteral("UPDATE Empregados SET Pais = 'XX' WHERE Codigo = 'ue'"));
    exec(company, QStringLiteral("UPDATE Empregados SET Deficiente = 1 WHERE Codigo IN ('DIS', 'NOADM')"));
    exec(company, QStringLiteral("INSERT INTO HistHabilitLiter (Empregado, Habilitacao) VALUES ('ESC', 'SEC'), ('S365', 'DOUT')"));

    run("2007", 2);
    expectKeys({
        {"S365", {"1.5.1/1"}},
        {"S366", {"1.5.2/1"}},
        {"S1825", {"1.5.3/1"}},
        {"S1826", {"1.5.4/1"}},
        {"S5475", {"1.5.5/1"}},
        {"S5476", {"1.5.6/1"}},
        {"UE", {"1.5.1/1", "1.6.1/1"}},
        {"ue", {"1.5.1/1"}},
        {"ESC", {"1.5.1/1", "1.8.5/1"}},
        {"DIS", {"1.7/1"}},
        {"OUT30", {}},
        {"TC1", {"1.5.2/1", "1.9.1/2", "1.9.5/2", "1.9.4/2"}},
        {"TC2", {"1.5.3/1", "1.9.4/2"}},
        {"CV", {"1.5.1/1", "1.9.1/2", "1.9.5/2", "1.9.3/2"}},
        {"CV2", {"1.5.1/1", "1.9.1/2", "1.9.5/2"}},
        {"CV3", {"1.5.1/1", "1.9.1/2", "1.9.5/2"}},
        {"TI", {"1.9.2/2", "1.9.5/2"}},
        {"NOADM", {}},
    });
    // The share is the last period's type: P from July for CV, CV2 and CV3;
    // TC all year for TC1; TI March to September for TI.
    EXPECT_NEAR(value("1.9.5", "M", 2), 0.5 + 0.5 + 0.5 + 1.0 + 7.0 / 12, 1e-9);
    EXPECT_EQ(value("1.9.1", "M", 2), 4.0);
}

TEST_P(PagesTest, PageFourExits)
{
    movementMonths(QStringLiteral("2007"), 12);
    struct Person {
        const char* code;
        std::function<void(const QString&)> history;
    };
    const QList<Person> people = {
        {"P3", [&](const QString& e) { contract(e, "2000-01-01", "P"); leave(e, "2007-05-31", 3); }},
        {"P13", [&](const QString& e) { contract(e, "2000-01-01", "P"); leave(e, "2007-02-28", 1); leave(e, "2007-05-31", 3); }},
        {"P0", [&](const QString& e) { contract(e, "2000-01-01", "P"); leave(e, "2007-05-31", 0); }},
        {"P5back",
         [&](const QString& e) {
             contract(e, "2000-01-01", "P");
             leave(e, "2007-03-31", 5);
             contract(e, "2007-04-01", "P");
         }},
        {"TCend", [&](const QString& e) { contract(e, "2006-01-01", "TC", "2007-06-30"); leave(e, "2007-06-30", 0); }},
        {"TCearly", [&](const QString& e) { contract(e, "2006-01-01", "TC", "2007-06-30"); leave(e, "2007-06-29", 0); }},
        {"TClate", [&](const QString& e) { contract(e, "2006-01-01", "TC", "2007-06-30"); leave(e, "2007-07-01", 0); }},
        {"TIend", [&](const QString& e) { contract(e, "2006-01-01", "TI", "2007-06-30"); leave(e, "2007-06-30", 12); }},
        {"TCold", [&](const QString& e) { contract(e, "2003-01-01", "TC", "2005-06-30"); leave(e, "2005-06-30", 0); }},
        {"O12", [&](const QString& e) { contract(e, "2000-01-01", "O"); leave(e, "2007-04-01", 12); }},
    };
    for (const Person& p : people) {
        const QString code = QLatin1String(p.code);
        staff(code, QStringLiteral("M"), QStringLiteral("N3"));
        paid(code, QStringLiteral("2007"), 1, 3);
        p.history(code);
    }

    run("2007", 3);
    expectKeys({
        {"P3", {"1.10.1/3", "1.11.1/3"}},
        {"P13", {"1.10.1/3", "1.11.1/3"}},
        {"P0", {"1.10.1/3"}},
        {"P5back", {"1.11.4/3"}},
        {"TCend", {"1.10.2/3", "1.12.1/3"}},
        {"TCearly", {"1.10.2/3", "1.12.3/3"}},
        {"TClate", {"1.10.2/3"}},
        {"TIend", {"1.10.2/3", "1.12.2/3", "1.13/3"}},
        {"TCold", {"1.12.1/3"}},
        {"O12", {"1.10.3/3"}},
    });

    // A blank permanent-staff situation turns the exits by contract off.
    exec(company, QStringLiteral("UPDATE ConfiguraBalancoSocial SET situacaoQuadro = '  '"));
    run("2007", 3);
    EXPECT_EQ(filled({QStringLiteral("1.10")}), QStringList());
    expectKeys({{"P3", {"1.11.1/3"}}, {"O12", {"1.13/3"}}, {"TCend", {"1.12.1/3"}}});
}

TEST_P(PagesTest, PageFivePromotions)
{
    movementMonths(QStringLiteral("2007"), 12);
    struct Person {
        const char* code;
        QList<const char*> types;
        QList<const char*> expected;
        const char* ano = "2007";
    };
    const QList<Person> people = {
        {"GX", {"G", "X"}, {"1.15.1/4"}},
        {"X", {"X"}, {"1.15.2/4"}},
        {"PV", {"P", "V"}, {"1.15.3/4"}},
        {"GR", {"G", "R"}, {"1.15.1/4", "1.16/4"}},
        {"C", {"C"}, {"1.16/4"}},
        {"GGG", {"G", "G", "G"}, {"1.15.1/4"}},
        {"GPREV", {"G"}, {}, "2006"},
        {"DA", {"D", "A"}, {}},
    };
    for (const Person& p : people) {
        const QString code = QLatin1String(p.code);
        staff(code, QStringLiteral("F"), QStringLiteral("N4"));
        paid(code, QStringLiteral("2007"), 11, 11);
        for (const char* t : p.types)
            movement(code, "2007-03-01", t, {}, {}, QLatin1String(p.ano));
    }
    // Promoted but with no pay in the year.
    staff(QStringLiteral("UNPAID"), QStringLiteral("F"), QStringLiteral("N4"));
    movement(QStringLiteral("UNPAID"), "2007-03-01", "G");

    run("2007", 4);
    QList<Expected> expected;
    for (const Person& p : people) {
        QStringList keys;
        for (const char* k : p.expected)
            keys << QLatin1String(k);
        expected.append(Expected{p.code, keys});
    }
    expected.append(Expected{"UNPAID", {}});
    expectKeys(expected);
    EXPECT_EQ(value("1.15.1", "M", 4), 3.0);
    EXPECT_EQ(value("1.15.4", "T", 4), 0.0);
}

TEST_P(PagesTest, ANullSexEndsTheClassification)
{
    movementMonths(QStringLiteral("2007"), 12);
    staff(QStringLiteral("N"), QVariant(), QStringLiteral("N2"), QDate(1970, 1, 1), QDate(2000, 1, 1));
    paid(QStringLiteral("N"), QStringLiteral("2007"));
    contract(QStringLiteral("N"), "2000-01-01", "P");
    for (qint16 page : {1, 2, 3, 4}) {
        SCOPED_TRACE(page);
        run("2007", page);
        EXPECT_EQ(keysOf(QStringLiteral("N")), QStringList());
    }
    // Still counted by month on page 1.
    EXPECT_EQ(cbs.GetNumEmpregadosMeses(12), 1);
}

TEST_P(PagesTest, ProgressCountsOtherEmployeesThanTheWalk)
{
    struct Recorder : ProcessingProgress {
        void SetValor(qint32 valor, const QString& texto) override { values << valor; texts << texto; }
        void ShowForm(qint32 minimum, qint32 maximum) override { shown << minimum << maximum; }
        void UnloadForm() override { ++unloaded; }
        QList<qint32> values, shown;
        QStringList texts;
        int unloaded = 0;
    } recorder;
    exec(config, QStringLiteral("INSERT INTO SitEmpregados (Codigo, TipoSituacao) VALUES ('01', 0), ('02', 2)"));
    for (const char* code : {"E1", "E2", "E3", "E4"})
        staff(QLatin1String(code));
    // Counted: E1 and E2 (situation type 0); walked: E1, E3 and E4 (E2 is absent at the end of the year).
    exec(company, QStringLiteral("UPDATE Empregados SET Situacao = '01' WHERE Codigo IN ('E1', 'E2')"));
    exec(company, QStringLiteral("UPDATE Empregados SET Situacao = '02' WHERE Codigo = 'E3'"));
    flagAbsent(QStringLiteral("E2"), false, true);
    ProcessingProgress::install(&recorder);
    const std::unique_ptr<ProcessingProgress, void (*)(ProcessingProgress*)> restore(
        &recorder, [](ProcessingProgress*) { ProcessingProgress::install(nullptr); });
    run("2010", 3);
    EXPECT_EQ(recorder.shown, (QList<qint32>{0, 2}));
    EXPECT_EQ(recorder.values, (QList<qint32>{0, 1, 2}));
    EXPECT_EQ(recorder.texts, QStringList(3, QString()));
    EXPECT_EQ(recorder.unloaded, 1);
}

TEST_P(PagesTest, EmployeeCodesMatchAsTheDatabaseComparesThem)
{
    movementMonths(QStringLiteral("2010"), 12);
    staff(QStringLiteral("AB"));
    paid(QStringLiteral("ab "), QStringLiteral("2010"));
    flagAbsent(QStringLiteral("Ab"), false, true);
    run("2010", 1);
    EXPECT_EQ(cbs.GetListaEmpregadosMeses(6), QStringLiteral("AB;"));
    EXPECT_EQ(cbs.GetNumEmpregadosMeses(12), 0);
    EXPECT_EQ(value("1.2", "H", 2), 0.0);
}

TEST_P(PagesTest, ARunOverManyEmployeesOpensNothingAndWritesNothing)
{
    movementMonths(QStringLiteral("2010"), 12);
    for (int i = 0; i < 300; ++i) {
        const QString code = QStringLiteral("E%1").arg(i, 3, 10, QLatin1Char('0'));
        staff(code, i % 2 ? QStringLiteral("M") : QStringLiteral("F"), QStringLiteral("N%1").arg(1 + i % 8), QDate(1960 + i % 40, 3, 1),
              QDate(2000 + i % 10, 1, 1));
        exec(company, QStringLiteral("INSERT INTO HistCCRemuneracoes (Empregado, Ano, Mes, Valor) VALUES (?, '2010', 3, 1), "
                                     "(?, '2010', 12, 1)"),
             {code, code});
        contract(code, "2009-01-01", i % 3 ? "P" : "TC", i % 3 ? nullptr : "2010-12-31");
        if (i % 7 == 0)
            leave(code, "2010-06-30", i % 13);
    }
    const auto rows = [&](db::Connection& c) {
        qint64 n = 0;
        for (const QString& t : c.dialect().tables(c))
            n += c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + t).toLongLong();
        return n;
    };
    const qint64 before = rows(company);
    run("2010", 1);
    EXPECT_GT(cbs.GetNumEmpregadosMeses(12), 250);
    // No session to open a connection with: any attempt would fail and show a message.
    gSession() = SessionValues();
    // Pages 2 and 3 read every classified employee's history.
    for (const auto& [page, quadro] : {std::pair<qint16, const char*>{2, "1.5"}, {3, "1.10"}, {4, "1.15"}}) {
        SCOPED_TRACE(page);
        run("2010", page);
        EXPECT_EQ(filled({QLatin1String(quadro)}).isEmpty(), page == 4);
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(rows(company), before);
}

QUORVATH_INSTANTIATE_ENGINES(PagesTest);

}  // namespace
