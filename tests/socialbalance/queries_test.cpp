#include "socialbalance/cbs_fixture.h"

using namespace cbstest;

namespace {

class CellQueriesTest : public CbsTest {};

TEST_P(CellQueriesTest, CountsBySexWithTheirCodes)
{
    employee(QStringLiteral("0001"), QStringLiteral("M"));
    employee(QStringLiteral("0002"), QStringLiteral("F"));
    employee(QStringLiteral("0003"), QStringLiteral("M"));
    employee(QStringLiteral("0004"), QStringLiteral("m"));
    for (int m = 1; m <= 12; ++m)
        exec(company, QStringLiteral("INSERT INTO MovRec (Empregado, Ano, Mes) VALUES ('0001', '2010', ?)"), {m});
    runPass(QStringLiteral("2010"), [&](CBS& c) {
        for (const char* code : {"0001", "0003", "0002", "0004"}) {
            db::Recordset r = row(QLatin1String(code));
            c.ContaCampo(QStringLiteral("N1"), r.field(QStringLiteral("Sexo")).value(), QStringLiteral("1.1"), &r);
        }
        db::Recordset r = row(QStringLiteral("0001"));
        for (int m = 1; m <= 12; ++m)
            c.ContaCampo(QStringLiteral(" N3 "), QStringLiteral("M"), QStringLiteral("1.2"), &r);
        // Nothing for a level that has no column, or a line that is not there.
        c.ContaCampo(QStringLiteral("N9"), QStringLiteral("M"), QStringLiteral("1.1"), &r);
        c.ContaCampo(QStringLiteral("N1"), QStringLiteral("M"), QStringLiteral("1.4"), &r);
        c.SomaValorCampo(QString(), QStringLiteral("N2"), QStringLiteral("2.1"), CellValue(Currency::parse(u"10.5")), 1, &r);
        c.SomaValorCampo(QString(), QStringLiteral("N2"), QStringLiteral("2.1"), CellValue(Currency::parse(u"0.25")), 1, nullptr);
        c.SomaValorColuna(QStringLiteral("M"), QStringLiteral("2.9"), CellValue(Currency(3)), 1, nullptr);
    });
    EXPECT_TRUE(cbs.ErrosProcessa().vazio()) << cbs.ErrosProcessa().primeiro.toStdString();

    EXPECT_EQ(list("1.1", "T"), QStringLiteral("0001;0003;0002;0004;"));
    EXPECT_EQ(list("1.1", "h"), QStringLiteral("0001;0003;"));
    EXPECT_EQ(list("1.1", "M"), QStringLiteral("0002;0004;"));
    EXPECT_EQ(cbs.GetValor(QStringLiteral("1.1"), 1, QStringLiteral("h")), cbs.GetValor(QStringLiteral("1.1"), 1, QStringLiteral("H")));
    EXPECT_EQ(cbs.GetValor(QStringLiteral(" 1.1 "), 1, QStringLiteral("H")).kind(), CellValue::Kind::Double);
    EXPECT_DOUBLE_EQ(value("1.1", "H"), 2);
    EXPECT_DOUBLE_EQ(value("1.1", "M"), 2);  // "m" is not the men's code
    EXPECT_DOUBLE_EQ(value("1.1", "T"), 4);
    EXPECT_TRUE(cbs.GetValor(QStringLiteral("1.1"), 1, QStringLiteral("X")).isEmpty());
    EXPECT_TRUE(cbs.GetValor(QStringLiteral("1.4"), 1, QStringLiteral("H")).isEmpty());
    EXPECT_TRUE(cbs.GetLista(QStringLiteral("1.1"), 1, QStringLiteral("X")).isEmpty());
    EXPECT_EQ(cbs.GetValor(QStringLiteral("1.1"), 2, QStringLiteral("H")), CellValue(qint32(0)));
    bool ok = true;
    EXPECT_TRUE(cbs.GetValor(QStringLiteral("1.1"), 9, QStringLiteral("H"), &ok).isEmpty());
    EXPECT_FALSE(ok);

    EXPECT_NEAR(value("1.2", "T", 3), 1.0, 1e-9);
    EXPECT_EQ(list("1.2", "H", 3), QString(12, QChar()).replace(QChar(), QStringLiteral("0001;")));

    // Sums stay exact amounts, one side only.
    EXPECT_EQ(cbs.GetValor(QStringLiteral("2.1"), 2, QStringLiteral("M")), CellValue(Currency::parse(u"10.75")));
    EXPECT_EQ(cbs.GetValor(QStringLiteral("2.1"), 2, QStringLiteral("T")), CellValue(qint32(0)));
    EXPECT_EQ(list("2.1", "M", 2), QStringLiteral("0001;"));
    EXPECT_EQ(cbs.GetValor(QStringLiteral("2.9"), 1, QStringLiteral("H")), CellValue(Currency(3)));
    EXPECT_EQ(cbs.GetValor(QStringLiteral("2.9"), 1, QStringLiteral("T")), CellValue(Currency(3)));
}

TEST_P(CellQueriesTest, IncrementsThatCannotGoOnFail)
{
    runPass(QStringLiteral("2010"), [&](CBS& c) {
        // No month with movements: the average head count cannot divide.
        EXPECT_THROW(c.ContaCampo(QStringLiteral("N1"), QStringLiteral("M"), QStringLiteral("1.2"), nullptr), CBSError);
        EXPECT_THROW(c.ContaItem(QVariant(), QStringLiteral("1.1"), nullptr), CBSError);
        EXPECT_THROW(c.ContaItem(QString(), QStringLiteral("3.2.1-1"), nullptr), CBSError);
        EXPECT_THROW(c.SomaValorColuna(QString(), QStringLiteral("2.9"), CellValue(1.0), 0, nullptr), ResultError);
        db::Recordset noCode = c.connEmpresa()->query(QStringLiteral("SELECT 'x' AS Outro"));
        // The value was added before the missing code was seen.
        EXPECT_THROW(c.ContaItem(QString(), QStringLiteral("3.1.4"), &noCode), CBSError);
    });
    EXPECT_EQ(cbs.GetValor(QStringLiteral("1.2"), 1, QStringLiteral("T")), CellValue(qint32(0)));
    EXPECT_DOUBLE_EQ(value("3.1.4"), 1);
    EXPECT_DOUBLE_EQ(value("3.1.4", "T"), 0);
}

TEST_P(CellQueriesTest, AgesAndMonths)
{
    EXPECT_EQ(cbs.GetNivelEtarioMedio(), Currency());
    bool ok = true;
    EXPECT_EQ(cbs.GetNumEmpregadosMeses(1, &ok), 0);
    EXPECT_FALSE(ok);
    cbs.NumPessoasIdades = 2;
    cbs.SomaIdades = 30 + 41;
    EXPECT_EQ(cbs.GetNivelEtarioMedio(), Currency::parse(u"35.5"));
    cbs.SomaIdades = 100;
    cbs.NumPessoasIdades = 3;
    EXPECT_EQ(cbs.GetNivelEtarioMedio(), Currency::parse(u"33.3333"));

    cbs.NumEmpregadosMes = QList<qint16>(12, 0);
    cbs.ListaEmpregadosMes = QStringList(12, QString());
    cbs.NumEmpregadosMes[0] = 2;
    cbs.ListaEmpregadosMes[0] = QStringLiteral("A;B;");
    EXPECT_EQ(cbs.GetNumEmpregadosMeses(1, &ok), 2);
    EXPECT_TRUE(ok);
    EXPECT_EQ(cbs.GetListaEmpregadosMeses(1), QStringLiteral("A;B;"));
    EXPECT_EQ(cbs.GetNumEmpregadosMeses(13, &ok), 0);
    EXPECT_FALSE(ok);

    employee(QStringLiteral("A"), QStringLiteral("M"), QDate(1980, 12, 31));
    employee(QStringLiteral("B"), QStringLiteral("M"), QDate(1981, 1, 1));
    employee(QStringLiteral("C"), QStringLiteral("M"));
    runPass(QStringLiteral("2010"), [&](CBS& c) {
        EXPECT_EQ(c.CalculaIdade(row(QStringLiteral("A"))), 30);
        EXPECT_EQ(c.CalculaIdade(row(QStringLiteral("B"))), 29);
        EXPECT_EQ(c.CalculaIdade(row(QStringLiteral("C"))), 0);
    });
}

// Ages count as EDiv's whole years do, leap-day births included.
TEST_P(CellQueriesTest, AgesCountAsWholeYearsDo)
{
    const QDate nascimentos[] = {QDate(1980, 2, 29), QDate(1981, 2, 28), QDate(1984, 2, 29), QDate(1990, 12, 31),
                                 QDate(2010, 12, 31), QDate(2011, 1, 1),  QDate(1950, 3, 1)};
    for (const QDate& d : nascimentos)
        employee(d.toString(Qt::ISODate), QStringLiteral("F"), d);
    for (const char* ano : {"2010", "2012"}) {
        runPass(QLatin1String(ano), [&](CBS& c) {
            for (const QDate& d : nascimentos) {
                bool ok = false;
                const Currency esperado = gEDiv().DateDiffAnos(QString(), d.toString(Qt::ISODate),
                                                                QLatin1String(ano) + QStringLiteral("-12-31"), &ok);
                ASSERT_TRUE(ok);
                EXPECT_EQ(c.CalculaIdade(row(d.toString(Qt::ISODate))), qint16(esperado.toDouble()))
                    << qPrintable(d.toString(Qt::ISODate)) << " " << ano;
            }
        });
    }
}

TEST_P(CellQueriesTest, SeniorityCountsAStartedYearWhole)
{
    struct Case {
        const char* admission;
        qint16 years;
    };
    const Case cases[] = {{"2010-12-31", 0}, {"2010-01-01", 1}, {"2009-12-31", 1}, {"2009-12-30", 2}, {"2000-06-30", 11}};
    for (const Case& c : cases)
        employee(QLatin1String(c.admission), QStringLiteral("M"), {}, QDate::fromString(QLatin1String(c.admission), Qt::ISODate));
    employee(QStringLiteral("sem"), QStringLiteral("M"));
    runPass(QStringLiteral("2010"), [&](CBS& cb) {
        for (const Case& c : cases)
            EXPECT_EQ(cb.CalculaAntiguidade(row(QLatin1String(c.admission))), c.years) << c.admission;
        EXPECT_THROW(cb.CalculaAntiguidade(row(QStringLiteral("sem"))), CBSError);
    });
}

TEST_P(CellQueriesTest, ExitsAndCareerStepsOfTheYear)
{
    employee(QStringLiteral("E1"));
    employee(QStringLiteral("E2"));
    exec(company, QStringLiteral("INSERT INTO HistSaidasPessoal (Empregado, Data, Tipo) VALUES ('E1', ?, 3), ('E2', ?, 1)"),
         {QDate(2010, 5, 20), QDate(2010, 12, 31)});
    exec(company, QStringLiteral("INSERT INTO HistPromocoes (Empregado, Ano, Tipo) VALUES ('E1', '2010', 'P'), ('E2', '2011', 'P')"));
    const auto check = [&](const char* year, bool exit3, bool exit1E2, bool stepP, bool stepE2) {
        SCOPED_TRACE(year);
        CBS c;
        c.SetPasso(3, [&](CBS& cb, const QString&) {
            EXPECT_EQ(cb.TemSaidaAno(row(QStringLiteral("E1")), 3), exit3);
            EXPECT_FALSE(cb.TemSaidaAno(row(QStringLiteral("E1")), 1));
            EXPECT_EQ(cb.TemSaidaAno(row(QStringLiteral("E2")), 1), exit1E2);
            EXPECT_EQ(cb.TemPromocaoAno(row(QStringLiteral("E1")), QStringLiteral("P")), stepP);
            EXPECT_FALSE(cb.TemPromocaoAno(row(QStringLiteral("E1")), QStringLiteral("Q")));
            EXPECT_EQ(cb.TemPromocaoAno(row(QStringLiteral("E2")), QStringLiteral("P")), stepE2);
        });
        c.Processa(company, config, QLatin1String(year), 3);
        EXPECT_TRUE(c.ErrosProcessa().vazio()) << c.ErrosProcessa().primeiro.toStdString();
    };
    check("2010", true, true, true, false);
    check("2011", false, false, false, true);
}

QUORVATH_INSTANTIATE_ENGINES(CellQueriesTest);

}  // namespace
