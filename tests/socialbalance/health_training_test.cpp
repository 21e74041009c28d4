#include "socialbalance/passes_fixture.h"

using namespace cbstest;

namespace {

// Pages 9 and 10 of the questionnaire: health at work and training.
class HealthTrainingTest : public PassTest {
protected:
    void disease(const QString& emp, const char* date, const QString& code)
    {
        exec(company, QStringLiteral("INSERT INTO HistDoencas (Empregado, Data, Doenca) VALUES (?, ?, ?)"),
             {emp, QLatin1String(date), gEDiv().OLD_BlowFishEncrypt(code)});
    }
    void medicine(const QString& emp, const char* date, const char* tipo, double valor)
    {
        exec(company, QStringLiteral("INSERT INTO HistActividadesMedicina (Empregado, Data, Tipo, Valor) VALUES (?, ?, ?, ?)"),
             {emp, QLatin1String(date), sealed(tipo), valor});
    }
    void training(const QString& emp, const QDate& date, double hours, int tipo, const char* name)
    {
        exec(company, QStringLiteral("INSERT INTO HistHabilitProf (Empregado, Data, NumHoras, TipoAccaoFormacao, "
                                     "EntidadeFormadora, NomeAccao) VALUES (?, ?, ?, ?, 'Interna', ?)"),
             {emp, date, hours, tipo, QLatin1String(name)});
    }
    void flagAbsentAtEnd(const QString& codigo)
    {
        exec(config, QStringLiteral("INSERT INTO Faltas (Codigo, TipoFaltaBalancoSocial, AfectaContagemBalSoc) "
                                    "SELECT 'FB', 'D', 1 WHERE NOT EXISTS (SELECT 1 FROM Faltas WHERE Codigo = 'FB')"));
        for (const auto& [from, to] : {std::pair{"2010-12-01", "2010-12-31"}, {"2010-11-01", "2010-11-30"}})
            exec(company, QStringLiteral("INSERT INTO MovRec (Empregado, Ano, Mes, Proveniencia, IndiceMov, Faltas_Codigo, "
                                         "DataIni, DataFim) VALUES (?, '2000', 1, 7, 1, 'FB', ?, ?)"),
                 {codigo, QLatin1String(from), QLatin1String(to)});
    }
    QString text(CBS& c, const QString& key) { return c.GetValor(key, 1, QStringLiteral("M")).toString(); }
};

TEST_P(HealthTrainingTest, DiseaseRowsAndOccupationalMedicine)
{
    exec(config, QStringLiteral("INSERT INTO Doencas (Codigo, Descricao, CodOficial) VALUES ('A12', 'Asbestose', '12.01')"));
    for (int d = 1; d <= 12; ++d)
        exec(config, QStringLiteral("INSERT INTO Doencas (Codigo, Descricao, CodOficial) VALUES (?, ?, ?)"),
             {QStringLiteral("D%1").arg(d, 2, 10, QLatin1Char('0')), QStringLiteral("Doença %1").arg(d), QString::number(d)});
    staff(QStringLiteral("E1"));
    staff(QStringLiteral("E2"), QStringLiteral("F"));
    disease(QStringLiteral("E1"), "2010-03-01", QStringLiteral("A12"));
    disease(QStringLiteral("E2"), "2010-04-01", QStringLiteral("A12"));
    disease(QStringLiteral("E2"), "2009-04-01", QStringLiteral("A12"));  // the year before
    // Twelve more diseases: eleven rows are left, the last one is dropped.
    for (int d = 1; d <= 12; ++d) {
        const QString code = QStringLiteral("V%1").arg(d, 2, 10, QLatin1Char('0'));
        staff(code);
        disease(code, "2010-06-01", QStringLiteral("D%1").arg(d, 2, 10, QLatin1Char('0')));
    }
    medicine(QStringLiteral("E1"), "2010-02-01", "1", 20);
    medicine(QStringLiteral("E2"), "2010-02-01", "3", 50);
    medicine(QStringLiteral("E2"), "2010-05-01", "5", 5);
    medicine(QStringLiteral("E2"), "2009-05-01", "0", 5);  // the year before
    // Absent at the end of the year: nothing.
    staff(QStringLiteral("ZDEZ"));
    disease(QStringLiteral("ZDEZ"), "2010-06-01", QStringLiteral("A12"));
    medicine(QStringLiteral("ZDEZ"), "2010-02-01", "1", 70);
    flagAbsentAtEnd(QStringLiteral("ZDEZ"));
    // Training of the year is not this page's.
    training(QStringLiteral("E1"), QDate(2010, 3, 1), 10, 0, "Acção");

    run("2010", 8);
    EXPECT_EQ(text(cbs, QStringLiteral("3.2.1-0")), QStringLiteral("A12"));
    EXPECT_EQ(text(cbs, QStringLiteral("3.2.1-1")), QStringLiteral("Asbestose"));
    EXPECT_EQ(text(cbs, QStringLiteral("3.2.1-2")), QStringLiteral("12.01"));
    EXPECT_DOUBLE_EQ(value("3.2.1-3"), 2);
    EXPECT_EQ(list("3.2.1-3"), QStringLiteral("E1;E2;"));
    EXPECT_EQ(text(cbs, QStringLiteral("3.2.12-0")), QStringLiteral("D11"));
    EXPECT_EQ(keysOf(QStringLiteral("V12")), QStringList());
    EXPECT_EQ(filled({QStringLiteral("3.3"), QStringLiteral("4")}),
              (QStringList{"3.3.1/1/M=1", "3.3.1.2/1/M=1", "3.3.2/1/M=1", "3.3.3/1/M=75"}));
    EXPECT_DOUBLE_EQ(value("3.3.3", "T"), 0);
    EXPECT_EQ(keysOf(QStringLiteral("ZDEZ")), QStringList());
    EXPECT_EQ(cbs.GetNumEmpregadosMeses(1), 0);
    // The readable copies went with the run.
    EXPECT_EQ(tempTables(company), 0);
}

TEST_P(HealthTrainingTest, TrainingParticipationsHoursAndActions)
{
    // One internal action of 120 hours for ten employees of several levels.
    for (int i = 0; i < 10; ++i) {
        const QString code = QStringLiteral("T%1").arg(i);
        staff(code, i % 2 ? QStringLiteral("M") : QStringLiteral("F"), QStringLiteral("N%1").arg(1 + i % 3));
        training(code, QDate(2010, 4, 12), 120, 0, "Gestão");
    }
    // External actions at the band limits, one employee.
    staff(QStringLiteral("X"), QStringLiteral("F"), QStringLiteral("N4"));
    for (const auto& [hours, name] : {std::pair{99.0, "A"}, {100.0, "B"}, {1000.0, "C"}})
        training(QStringLiteral("X"), QDate(2010, 9, 1), hours, 1, name);
    training(QStringLiteral("X"), QDate(2010, 9, 1), 8, 2, "D");  // neither internal nor external
    training(QStringLiteral("X"), QDate(2009, 9, 1), 8, 1, "E");  // the year before
    // Absent at the end of the year: his action counts, he does not.
    staff(QStringLiteral("ZDEZ"), QStringLiteral("M"), QStringLiteral("N5"));
    training(QStringLiteral("ZDEZ"), QDate(2010, 10, 1), 500, 0, "Longa");
    flagAbsentAtEnd(QStringLiteral("ZDEZ"));

    run("2010", 9);
    EXPECT_EQ(filled({QStringLiteral("4.1"), QStringLiteral("4.1.1"), QStringLiteral("4.1.2")}),
              (QStringList{"4.1.1-2/1/M=1", "4.1.1-4/1/M=1", "4.1.2-1/1/M=1", "4.1.2-2/1/M=1", "4.1.2-5/1/M=1"}));
    double participations = 0;
    double hours = 0;
    for (qint16 col = 1; col <= 8; ++col) {
        participations += cbs.GetValor(QStringLiteral("4.2.1"), col, QStringLiteral("T")).toDouble();
        hours += cbs.GetValor(QStringLiteral("4.3.1"), col, QStringLiteral("M")).toDouble();
        EXPECT_EQ(cbs.GetValor(QStringLiteral("4.3.1"), col, QStringLiteral("T")).toDouble(), 0.0);
        EXPECT_EQ(cbs.GetValor(QStringLiteral("4.2.1"), col, QStringLiteral("H")).toDouble(), 0.0);
    }
    EXPECT_EQ(participations, 10);
    EXPECT_EQ(hours, 1200);
    EXPECT_DOUBLE_EQ(value("4.2.1", "M", 1), 4);
    EXPECT_EQ(list("4.2.1", "M", 1), QStringLiteral("T0;T3;T6;T9;"));
    EXPECT_DOUBLE_EQ(value("4.2.2", "M", 4), 3);
    EXPECT_DOUBLE_EQ(value("4.3.2", "M", 4), 1199);
    EXPECT_EQ(keysOf(QStringLiteral("ZDEZ")), QStringList());
}

QUORVATH_INSTANTIATE_ENGINES(HealthTrainingTest);

}  // namespace
