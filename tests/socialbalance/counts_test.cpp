#include "socialbalance/cbs_fixture.h"

using namespace cbstest;

namespace {

class HealthCountsTest : public CbsTest {
protected:
    void accident(const char* emp, const QDate& date, const QVariant& local, const QVariant& tipo, const QVariant& days)
    {
        exec(company, QStringLiteral("INSERT INTO HistAcidentesServico (Empregado, DataOcorrencia, Local, Tipo, NumDiasBaixa) "
                                     "VALUES (?, ?, ?, ?, ?)"),
             {QLatin1String(emp), date, local, tipo, days});
    }
    void incapacity(const char* emp, const char* date, const char* tipo)
    {
        exec(company, QStringLiteral("INSERT INTO HistIncapacidades (Empregado, Data, Tipo) VALUES (?, ?, ?)"),
             {QLatin1String(emp), QLatin1String(date), sealed(tipo)});
    }
    void disease(const char* emp, const char* date, const char* code)
    {
        exec(company, QStringLiteral("INSERT INTO HistDoencas (Empregado, Data, Doenca, Observacoes) VALUES (?, ?, ?, ?)"),
             {QLatin1String(emp), QLatin1String(date), sealed(code), sealed("nota")});
    }
    void medicine(const char* emp, const char* date, const char* tipo, double valor)
    {
        exec(company, QStringLiteral("INSERT INTO HistActividadesMedicina (Empregado, Data, Tipo, Valor) VALUES (?, ?, ?, ?)"),
             {QLatin1String(emp), QLatin1String(date), sealed(tipo), valor});
    }
    // Runs a pass calling count for each employee, in code order.
    void forEach(const QStringList& codes, const std::function<void(CBS&, const db::Recordset&)>& count,
                 const QString& year = QStringLiteral("2010"))
    {
        runPass(year, [&](CBS& c) {
            for (const QString& code : codes) {
                db::Recordset r = row(code);
                c.Guarda(QStringLiteral("conta"), [&] { count(c, r); });
            }
        });
    }
};

TEST_P(HealthCountsTest, AccidentsByPlaceTypeAndDaysOfLeave)
{
    struct Case {
        QVariant local;
        QVariant tipo;
        QVariant days;
        QList<const char*> counted;           // +1 each
        QList<std::pair<const char*, int>> days_;  // days in Mulheres
    };
    const Case cases[] = {
        {0, 1, 3, {"3.1.1-1", "3.1.2-1", "3.1.2-2"}, {{"3.1.3-2", 3}, {"3.1.3-1", 3}}},
        {0, 1, 4, {"3.1.1-1", "3.1.2-1", "3.1.2-3"}, {{"3.1.3-3", 4}, {"3.1.3-1", 4}}},
        {0, 1, 30, {"3.1.1-1", "3.1.2-1", "3.1.2-3"}, {{"3.1.3-3", 30}, {"3.1.3-1", 30}}},
        {0, 1, 31, {"3.1.1-1", "3.1.2-1", "3.1.2-4"}, {{"3.1.3-4", 31}, {"3.1.3-1", 31}}},
        {1, 1, 2, {"3.1.1-6", "3.1.2-6", "3.1.2-7"}, {{"3.1.3-7", 2}, {"3.1.3-6", 2}}},
        {1, 1, 45, {"3.1.1-6", "3.1.2-6", "3.1.2-9"}, {{"3.1.3-9", 45}, {"3.1.3-6", 45}}},
        {1, 2, 0, {"3.1.1-10"}, {}},
        {0, 2, QVariant(), {"3.1.1-5"}, {}},
        {0, 0, 10, {"3.1.1-1"}, {}},
        {0, 1, QVariant(), {"3.1.1-1"}, {}},  // no days: no band
        {2, 1, 3, {}, {}},
        {QVariant(), 1, 3, {}, {}},
        {0, QVariant(), 3, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.local.toString().toStdString() << "/" << c.tipo.toString().toStdString()
                                        << "/" << c.days.toString().toStdString());
        exec(company, QStringLiteral("DELETE FROM HistAcidentesServico"));
        employee(QStringLiteral("A"));
        accident("A", QDate(2010, 6, 1), c.local, c.tipo, c.days);
        accident("A", QDate(2009, 12, 31), 0, 1, 5);  // the year before
        accident("B", QDate(2010, 6, 1), 0, 1, 5);    // another employee
        forEach({QStringLiteral("A")}, [](CBS& cb, const db::Recordset& r) { cb.ContaAcidentesTrabalho(r); });
        exec(company, QStringLiteral("DELETE FROM Empregados"));
        EXPECT_TRUE(cbs.ErrosProcessa().vazio()) << cbs.ErrosProcessa().primeiro.toStdString();
        for (int k = 1; k <= 10; ++k) {
            for (const char* group : {"3.1.1-", "3.1.2-"}) {
                const QString key = QLatin1String(group) + QString::number(k);
                const bool counted = std::any_of(c.counted.begin(), c.counted.end(),
                                                 [&](const char* x) { return key == QLatin1String(x); });
                EXPECT_DOUBLE_EQ(value(key.toLatin1().constData()), counted ? 1 : 0) << key.toStdString();
                EXPECT_DOUBLE_EQ(value(key.toLatin1().constData(), "T"), counted ? 1 : 0) << key.toStdString();
                EXPECT_EQ(list(key.toLatin1().constData()), counted ? QStringLiteral("A;") : QString()) << key.toStdString();
            }
            const QString dayKey = QStringLiteral("3.1.3-") + QString::number(k);
            int expected = 0;
            for (const auto& [key, d] : c.days_)
                if (dayKey == QLatin1String(key))
                    expected = d;
            EXPECT_DOUBLE_EQ(value(dayKey.toLatin1().constData()), expected) << dayKey.toStdString();
            // Days are held on one side only.
            EXPECT_DOUBLE_EQ(value(dayKey.toLatin1().constData(), "T"), 0) << dayKey.toStdString();
        }
    }
}

TEST_P(HealthCountsTest, IncapacitiesFromOneReadableCopyPerRun)
{
    for (const char* e : {"A", "B", "C"})
        employee(QLatin1String(e));
    incapacity("A", "2010-03-01", "2");
    incapacity("A", "2010-04-01", "3");
    incapacity("B", "2010-05-01", "1");
    incapacity("B", "2010-06-01", "0");
    incapacity("C", "2009-06-01", "1");  // the year before
    incapacity("X", "2010-06-01", "1");  // not an employee of the pass
    const auto stored = company.scalar(QStringLiteral("SELECT COUNT(*) FROM HistIncapacidades WHERE Tipo = ?"), {sealed("2")});

    forEach({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
            [&](CBS& cb, const db::Recordset& r) {
                cb.ContaIncapacidades(r);
                // The copy holds the year's rows only, made once.
                EXPECT_EQ(company.scalar(QStringLiteral("SELECT COUNT(*) FROM tmp_HistIncapacidades")).toInt(), 5);
            });
    EXPECT_TRUE(cbs.ErrosProcessa().vazio()) << cbs.ErrosProcessa().primeiro.toStdString();
    EXPECT_DOUBLE_EQ(value("3.1.4"), 3);
    EXPECT_EQ(list("3.1.4"), QStringLiteral("A;B;B;"));
    EXPECT_DOUBLE_EQ(value("3.1.4.1"), 2);
    EXPECT_EQ(list("3.1.4.1"), QStringLiteral("A;B;"));
    EXPECT_DOUBLE_EQ(value("3.1.4.2"), 1);
    // Nothing is left behind, nothing stored changed.
    EXPECT_EQ(tempTables(company), 0);
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT COUNT(*) FROM HistIncapacidades WHERE Tipo = ?"), {sealed("2")}), stored);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(HealthCountsTest, AFailedCopyIsOneRunError)
{
    for (const char* e : {"A", "B", "C"})
        employee(QLatin1String(e));
    exec(company, QStringLiteral("DROP TABLE HistActividadesMedicina"));
    forEach({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
            [](CBS& cb, const db::Recordset& r) { cb.ContaActividadesMedicina(r); });
    EXPECT_EQ(cbs.ErrosProcessa().numero, 1);
    EXPECT_TRUE(cbs.ErrosProcessa().primeiro.contains(QLatin1String("HistActividadesMedicina")))
        << cbs.ErrosProcessa().primeiro.toStdString();
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(tempTables(company), 0);
}

TEST_P(HealthCountsTest, DiseasesShareSlotsInTheOrderMet)
{
    exec(config, QStringLiteral("INSERT INTO Doencas (Codigo, Descricao, CodOficial) VALUES "
                                "('A12', 'Surdez', '21.01'), ('B7', 'Dermatose', '33.02')"));
    for (const char* e : {"E1", "E2"})
        employee(QLatin1String(e));
    disease("E1", "2010-03-01", "B7");
    disease("E1", "2010-01-15", "A12");
    disease("E2", "2010-07-01", "A12");
    disease("E2", "2009-07-01", "B7");   // another year
    disease("E2", "2010-08-01", "Z99");  // no such disease

    forEach({QStringLiteral("E1"), QStringLiteral("E2")},
            [](CBS& cb, const db::Recordset& r) { cb.ContaDoencasProfissionais(r); });
    EXPECT_TRUE(cbs.ErrosProcessa().vazio()) << cbs.ErrosProcessa().primeiro.toStdString();
    const auto text = [&](const char* key) { return cbs.GetValor(QLatin1String(key), 1, QStringLiteral("M")).toString(); };
    // E1's diseases in date order, then E2's.
    EXPECT_EQ(text("3.2.1-0"), QStringLiteral("A12"));
    EXPECT_EQ(text("3.2.1-1"), QStringLiteral("Surdez"));
    EXPECT_EQ(text("3.2.1-2"), QStringLiteral("21.01"));
    EXPECT_DOUBLE_EQ(value("3.2.1-3"), 2);
    EXPECT_EQ(list("3.2.1-3"), QStringLiteral("E1;E2;"));
    EXPECT_EQ(text("3.2.2-0"), QStringLiteral("B7"));
    EXPECT_DOUBLE_EQ(value("3.2.2-3"), 1);
    EXPECT_EQ(text("3.2.3-0"), QString());
    EXPECT_DOUBLE_EQ(value("3.2.3-3"), 0);
    EXPECT_EQ(tempTables(company), 0);

    // A thirteenth distinct disease finds no slot.
    for (int i = 1; i <= 13; ++i) {
        exec(config, QStringLiteral("INSERT INTO Doencas (Codigo) VALUES (?)"), {QStringLiteral("D%1").arg(i)});
        disease("E1", "2011-02-01", QStringLiteral("D%1").arg(i).toLatin1().constData());
    }
    forEach({QStringLiteral("E1")}, [](CBS& cb, const db::Recordset& r) { cb.ContaDoencasProfissionais(r); },
            QStringLiteral("2011"));
    double cases = 0;
    for (int r = 1; r <= 12; ++r)
        cases += value(QStringLiteral("3.2.%1-3").arg(r).toLatin1().constData());
    EXPECT_DOUBLE_EQ(cases, 12);
}

TEST_P(HealthCountsTest, OccupationalMedicineByType)
{
    employee(QStringLiteral("A"));
    medicine("A", "2010-02-01", "3", 50);
    medicine("A", "2010-03-01", "5", 20.25);
    medicine("A", "2010-04-01", "0", 10);
    medicine("A", "2010-04-02", "1", 0);
    medicine("A", "2010-04-03", "2", 0);
    medicine("A", "2009-04-03", "2", 99);  // the year before
    forEach({QStringLiteral("A")}, [](CBS& cb, const db::Recordset& r) { cb.ContaActividadesMedicina(r); });
    EXPECT_TRUE(cbs.ErrosProcessa().vazio()) << cbs.ErrosProcessa().primeiro.toStdString();
    EXPECT_EQ(cbs.GetValor(QStringLiteral("3.3.3"), 1, QStringLiteral("M")), CellValue(Currency::parse(u"80.25")));
    EXPECT_EQ(cbs.GetValor(QStringLiteral("3.3.3"), 1, QStringLiteral("T")), CellValue(qint32(0)));
    EXPECT_DOUBLE_EQ(value("3.3.1"), 3);
    EXPECT_DOUBLE_EQ(value("3.3.1.1"), 1);
    EXPECT_DOUBLE_EQ(value("3.3.1.2"), 1);
    EXPECT_DOUBLE_EQ(value("3.3.1.3"), 1);
    EXPECT_DOUBLE_EQ(value("3.3.2"), 1);
    EXPECT_EQ(list("3.3.2"), QStringLiteral("A;"));
}

TEST_P(HealthCountsTest, TrainingActionsCountOncePerAction)
{
    for (const char* e : {"A", "B", "C"})
        employee(QLatin1String(e));
    exec(company, QStringLiteral("UPDATE Empregados SET NaoSaiBalSocPriv = 1 WHERE Codigo = 'C'"));
    const auto action = [&](const char* emp, const QDate& d, const QVariant& hours, int type, const char* name) {
        exec(company, QStringLiteral("INSERT INTO HistHabilitProf (Empregado, Data, NumHoras, TipoAccaoFormacao, "
                                     "EntidadeFormadora, NomeAccao) VALUES (?, ?, ?, ?, 'Centro', ?)"),
             {QLatin1String(emp), d, hours, type, QLatin1String(name)});
    };
    action("A", QDate(2010, 3, 1), 99.5, 0, "Excel");
    action("B", QDate(2010, 3, 1), 99.5, 0, "Excel");  // the same action
    action("A", QDate(2010, 4, 1), 100, 0, "Gestao");
    action("A", QDate(2010, 5, 1), 1000, 1, "Mestrado");
    action("B", QDate(2010, 5, 2), QVariant(), 1, "Sem horas");
    action("B", QDate(2010, 6, 1), 300, 2, "Outro tipo");
    action("C", QDate(2010, 6, 1), 20, 0, "Fora do balanco");
    action("A", QDate(2009, 6, 1), 20, 0, "Ano anterior");

    runPass(QStringLiteral("2010"), [&](CBS& c) {
        c.ContaAccoesFormacao();
        db::Recordset a = row(QStringLiteral("A"));
        EXPECT_EQ(c.ContaFormacaoEmpregado(a, 0), 2);
        EXPECT_EQ(c.ContaFormacaoEmpregado(a, 1), 1);
        EXPECT_EQ(c.SomaHorasFormacao(a, 0), Currency::parse(u"199.5"));
        EXPECT_EQ(c.SomaHorasFormacao(a, 1), Currency(1000));
        db::Recordset b = row(QStringLiteral("B"));
        EXPECT_EQ(c.SomaHorasFormacao(b, 1), Currency());
        EXPECT_EQ(c.ContaFormacaoEmpregado(b, 3), 0);
    }, 9);
    EXPECT_TRUE(cbs.ErrosProcessa().vazio()) << cbs.ErrosProcessa().primeiro.toStdString();
    const double internal[] = {1, 1, 0, 0, 0};
    const double external[] = {0, 0, 0, 0, 2};
    for (int n = 1; n <= 5; ++n) {
        EXPECT_DOUBLE_EQ(value(QStringLiteral("4.1.1-%1").arg(n).toLatin1().constData()), internal[n - 1]) << n;
        EXPECT_DOUBLE_EQ(value(QStringLiteral("4.1.2-%1").arg(n).toLatin1().constData()), external[n - 1]) << n;
        EXPECT_TRUE(list(QStringLiteral("4.1.1-%1").arg(n).toLatin1().constData()).isEmpty());
    }
}

QUORVATH_INSTANTIATE_ENGINES(HealthCountsTest);

}  // namespace
