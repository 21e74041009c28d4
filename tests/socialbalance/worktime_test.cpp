#include "socialbalance/passes_fixture.h"

using namespace cbstest;

namespace {

// Pages 6 and 7 of the questionnaire: working time and absences.
class WorkTimeTest : public PassTest {
protected:
    void SetUp() override
    {
        PassTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gSession().NumDecQuant = 2;
        gSession().NumDecLidos = true;
    }

    void set(const QString& codigo, const QString& columns, const QVariantList& values)
    {
        exec(company, QStringLiteral("UPDATE Empregados SET %1 WHERE Codigo = ?").arg(columns), QVariantList(values) << codigo);
    }
    void overtime(const QString& codigo, const char* dia, const QVariant& horas, int trata = 8, int origem = 1)
    {
        const QString d = QLatin1String(dia);
        exec(company, QStringLiteral("INSERT INTO HistCCRemuneracoes (Empregado, Ano, Mes, DataMov, NumHoras, TrataRemune, "
                                     "Proveniencia, Remuneracao, Valor) VALUES (?, ?, ?, ?, ?, ?, ?, 'HE', 10)"),
             {codigo, d.left(4), d.mid(5, 2).toInt(), d, horas, trata, origem});
    }
    // Absent all December after an absence that ended on 30 November.
    void flagAbsentAtEnd(const QString& codigo)
    {
        exec(config, QStringLiteral("INSERT INTO Faltas (Codigo, TipoFaltaBalancoSocial, AfectaContagemBalSoc) "
                                    "SELECT 'FB', 'D', 1 WHERE NOT EXISTS (SELECT 1 FROM Faltas WHERE Codigo = 'FB')"));
        for (const auto& [from, to] : {std::pair{"2010-12-01", "2010-12-31"}, {"2010-11-01", "2010-11-30"}})
            exec(company, QStringLiteral("INSERT INTO MovRec (Empregado, Ano, Mes, Proveniencia, IndiceMov, Faltas_Codigo, "
                                         "DataIni, DataFim) VALUES (?, '2000', 1, 7, 1, 'FB', ?, ?)"),
                 {codigo, QLatin1String(from), QLatin1String(to)});
    }
    struct Absence {
        const char* code;
        const char* from;
        const char* to;
        QVariant hours;
        int paid = 0;
        const char* unit = "H";
        QVariant days = {};
        const char* year = "2010";
        const char* treatment = "00";
    };
    void absence(const QString& codigo, const Absence& a)
    {
        static int numero = 0;
        exec(company,
             QStringLiteral("INSERT INTO MovRec (NumeroMov, IndiceMov, Empregado, Ano, Mes, AnoRefere, Faltas_TipoLinha, "
                            "TrataRemunDesconto, Faltas_Codigo, DataIni, DataFim, Faltas_NumHoras, Faltas_NumDias, Faltas_Paga, "
                            "Faltas_Unidade, Proveniencia) VALUES (?, 1, ?, ?, 1, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, 10)"),
             {++numero, codigo, QLatin1String(a.year), QLatin1String(a.year), QLatin1String(a.treatment), QLatin1String(a.code),
              QLatin1String(a.from), a.to ? QVariant(QLatin1String(a.to)) : QVariant(), a.hours, a.days, a.paid,
              QLatin1String(a.unit)});
    }
};

TEST_P(WorkTimeTest, OvertimeGoesByTheKindOfDay)
{
    // Wednesday 2010-10-06 is a holiday everywhere.
    exec(config, QStringLiteral("INSERT INTO Calendario (Distrito, Concelho, Dia, Mes, Ano) VALUES ('', '', '06', '10', '0')"));
    staff(QStringLiteral("SUN"));
    set(QStringLiteral("SUN"), QStringLiteral("DescDomingo = 1, DescSabado = 1, DescansoObrigatorio = 1, DescansoComplementar = 7"), {});
    overtime(QStringLiteral("SUN"), "2010-10-03", 2);           // Sunday, the mandatory rest day
    overtime(QStringLiteral("SUN"), "2010-10-06", 3);           // the holiday, a Wednesday
    overtime(QStringLiteral("SUN"), "2010-10-02", 4.25);        // Saturday, the complementary rest day
    overtime(QStringLiteral("SUN"), "2010-10-10", 5, 8, 13);    // from the employee's record: nothing
    overtime(QStringLiteral("SUN"), "2010-10-10", 6, 0);        // not overtime: nothing
    overtime(QStringLiteral("SUN"), "2010-10-11", QVariant());  // no hours: nothing
    // Both rest days on Sunday.
    staff(QStringLiteral("BOTH"), QStringLiteral("F"));
    set(QStringLiteral("BOTH"), QStringLiteral("DescDomingo = 1, DescansoObrigatorio = 1, DescansoComplementar = 1"), {});
    overtime(QStringLiteral("BOTH"), "2010-10-03", 1.5);
    // Saturday is a weekly rest day of his, but neither of the two: a working day.
    staff(QStringLiteral("SAT"), QStringLiteral("F"));
    set(QStringLiteral("SAT"), QStringLiteral("DescSabado = 1, DescansoObrigatorio = 1, DescansoComplementar = 2"), {});
    overtime(QStringLiteral("SAT"), "2010-10-02", 7);
    // Absent at the end of the year: none of his overtime counts.
    staff(QStringLiteral("DEZ"));
    set(QStringLiteral("DEZ"), QStringLiteral("DescDomingo = 1, DescansoObrigatorio = 1"), {});
    overtime(QStringLiteral("DEZ"), "2010-03-07", 9);
    flagAbsentAtEnd(QStringLiteral("DEZ"));

    run("2010", 5);
    EXPECT_EQ(filled({QStringLiteral("1.17.5")}),
              (QStringList{"1.17.5.1/1/H=3", "1.17.5.1/1/M=7", "1.17.5.2/1/H=4.25", "1.17.5.3/1/H=2", "1.17.5.3/1/M=1.5"}));
    EXPECT_EQ(list("1.17.5.3", "T"), QString());
    EXPECT_DOUBLE_EQ(value("1.17.5.1", "T"), 10);
    EXPECT_EQ(cbs.GetNumEmpregadosMeses(10), 3);
    EXPECT_EQ(cbs.GetNumEmpregadosMeses(3), 0);
    EXPECT_TRUE(prompt.shown.isEmpty());

    // A calendar that cannot be read is a run error, told once and not per
    // line; the weekly rest days still count.
    exec(config, QStringLiteral("DROP TABLE Calendario"));
    CBS again;
    again.Processa(company, config, QStringLiteral("2010"), 5);
    EXPECT_EQ(again.ErrosProcessa().numero, 1);
    EXPECT_DOUBLE_EQ(again.GetValor(QStringLiteral("1.17.5.3"), 1, QStringLiteral("H")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(again.GetValor(QStringLiteral("1.17.5.1"), 1, QStringLiteral("H")).toDouble(), 3);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(WorkTimeTest, WeeklyPeriodsAndSchedulesInDecember)
{
    exec(company, QStringLiteral("UPDATE ConfiguraBalancoSocial SET HorarioNormalFixo = 'HF', HorarioTurno = 'HT', "
                                 "HorarioOutro = 'HO'"));
    struct Person {
        const char* code;
        double weekly;
        QVariant schedule;
        QVariant leftOn = {};
        int to = 12;
        const char* exit = nullptr;
    };
    const Person people[] = {
        {"A", 39.996, QStringLiteral("HF")},
        {"B", 40.004, QStringLiteral("HT")},
        {"C", 37.5, QStringLiteral("ZZ")},
        // Left in June: his overtime counts, but he is in neither row.
        {"L", 40, QStringLiteral("HF"), QDate(2010, 6, 30), 6, "2010-06-30"},
        // Left on 15 December by the record, with no exit in the history.
        {"S", 40, QStringLiteral("HF"), QDate(2010, 12, 15)},
        // Left on the last day of the year by both.
        {"X", 38, QStringLiteral("HO"), QDate(2010, 12, 31), 12, "2010-12-31"},
        {"N", 20, QVariant()},
    };
    for (const Person& p : people) {
        const QString code = QLatin1String(p.code);
        staff(code, QStringLiteral("F"));
        set(code, QStringLiteral("NumHorasSemanais = ?, Horario = ?, SaidaEmpresa = ?"), {p.weekly, p.schedule, p.leftOn});
        paid(code, QStringLiteral("2010"), 1, p.to);
        if (p.exit)
            leave(code, p.exit);
    }
    overtime(QStringLiteral("L"), "2010-03-03", 2);

    run("2010", 5);
    const auto periods = cbs.clsPeriodosHorasSem();
    ASSERT_EQ(periods->Count(), 12);
    const QList<std::tuple<Currency, qint16, QString>> expected = {
        {Currency(40), 2, QStringLiteral("A;B;")}, {Currency(37.5), 1, QStringLiteral("C;")},
        {Currency(20), 1, QStringLiteral("N;")},   {Currency(38), 1, QStringLiteral("X;")},
    };
    for (qint32 i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        const auto p = periods->Item(i);
        const auto want = i <= expected.size() ? expected.at(i - 1) : std::tuple<Currency, qint16, QString>{};
        EXPECT_EQ(p->Horas(), std::get<0>(want));
        EXPECT_EQ(p->NumEmpregados(), std::get<1>(want));
        EXPECT_EQ(p->ListaEmpregados(), std::get<2>(want));
    }
    EXPECT_EQ(filled({QStringLiteral("1.17.2"), QStringLiteral("1.17.5")}),
              (QStringList{"1.17.2.1/1/M=2", "1.17.2.3/1/M=1", "1.17.2.7/1/M=1", "1.17.5.1/1/M=2"}));
    EXPECT_EQ(list("1.17.2.1", "T"), QStringLiteral("A;S;"));
    EXPECT_EQ(cbs.GetNumEmpregadosMeses(6), 7);
    EXPECT_EQ(cbs.GetNumEmpregadosMeses(12), 6);
}

TEST_P(WorkTimeTest, MorePeriodsThanThePageShowsAreKept)
{
    for (int i = 0; i < 14; ++i) {
        const QString code = QStringLiteral("E%1").arg(i, 2, 10, QLatin1Char('0'));
        staff(code);
        set(code, QStringLiteral("NumHorasSemanais = ?"), {30 + i});
        paid(code, QStringLiteral("2010"), 12, 12);
    }
    run("2010", 5);
    ASSERT_EQ(cbs.clsPeriodosHorasSem()->Count(), 14);
    EXPECT_EQ(cbs.clsPeriodosHorasSem()->Item(14)->Horas(), Currency(43));

    // Weekly hours are not rounded on a guess: without the company's decimals the run says so.
    gSession().NumDecLidos = false;
    CBS fresh;
    fresh.Processa(company, config, QStringLiteral("2010"), 5);
    EXPECT_FALSE(fresh.ErrosProcessa().vazio());
}

TEST_P(WorkTimeTest, AbsenceOccurrencesByType)
{
    exec(config, QStringLiteral("INSERT INTO Faltas (Codigo, TipoFaltaBalancoSocial) VALUES ('F01', '01'), ('F03', '03'), "
                                "('F04', '04'), ('F08', '08'), ('F13', '13'), ('FNO', '  ')"));
    exec(company, QStringLiteral("UPDATE ConfiguraBalancoSocial SET ConverteFaltas = 1"));
    const QList<std::tuple<const char*, const char*, QList<Absence>>> people = {
        // Two lines that follow each other make one unpaid occurrence.
        {"JOIN", "M", {{"F01", "2010-01-25", "2010-01-31", 40}, {"F01", "2010-02-01", "2010-02-10", 56, 1}}},
        // Friday and Monday are two.
        {"WKND", "F", {{"F01", "2010-03-05", "2010-03-05", 8, 1}, {"F01", "2010-03-08", "2010-03-08", 8, 1}}},
        {"T03", "M", {{"F03", "2010-04-01", "2010-04-02", 16, 1}}},
        {"T08", "F", {{"F08", "2010-05-03", "2010-05-03", 4}}},
        // Days into hours at 7.5 a day; a line in hours keeps its hours.
        {"CONV", "M", {{"F04", "2010-06-07", "2010-06-08", 99, 0, "D", 2}, {"F04", "2010-06-10", "2010-06-10", 3, 0, "H", 5}}},
        {"NULLH", "F", {{"F01", "2010-07-01", "2010-07-01", QVariant()}}},
        {"OTHER", "M",
         {{"FNO", "2010-08-02", "2010-08-02", 8},
          {"F13", "2010-08-03", "2010-08-03", 5},
          {"F01", "2010-08-04", "2010-08-04", 8, 0, "H", {}, "2009"},
          {"F01", "2010-08-05", "2010-08-05", 8, 0, "H", {}, "2010", "50"}}},
        {"DEZ", "F", {{"F01", "2010-09-01", "2010-09-01", 8, 1}}},
    };
    for (const auto& [code, sex, lines] : people) {
        staff(QLatin1String(code), QLatin1String(sex));
        for (const Absence& a : lines)
            absence(QLatin1String(code), a);
    }
    set(QStringLiteral("CONV"), QStringLiteral("NumHorasDia = 7.5"), {});
    flagAbsentAtEnd(QStringLiteral("DEZ"));

    run("2010", 6);
    EXPECT_EQ(filled({QStringLiteral("1.18"), QStringLiteral("1.19")}),
              (QStringList{"1.18.1/1/H=1",     "1.18.1/1/M=4",     "1.18.1/2/H=96",     "1.18.1/2/M=24",
                           "1.18.2/1/H=1",     "1.18.2/2/H=16",    "1.18.2.1/1/H=1",    "1.18.2.1/2/H=16",
                           "1.18.3/1/H=2",     "1.18.3/2/H=18",    "1.18.7/1/H=4",      "1.18.7/1/M=4",
                           "1.18.7/2/H=130",   "1.18.7/2/M=24",    "1.18.7.1/1/H=1",    "1.18.7.1/1/M=3",
                           "1.18.7.1/2/H=16",  "1.18.7.1/2/M=24",  "1.18.7.2/1/H=3",    "1.18.7.2/1/M=1",
                           "1.18.7.2/2/H=114", "1.19.1/1/M=4"}));
    EXPECT_EQ(keysOf(QStringLiteral("WKND")),
              (QStringList{"1.18.1/1", "1.18.1/1", "1.18.7/1", "1.18.7/1", "1.18.7.1/1", "1.18.7.1/1"}));
    EXPECT_EQ(keysOf(QStringLiteral("T08")), QStringList());
    EXPECT_EQ(keysOf(QStringLiteral("OTHER")), QStringList());

    // Without the conversion every line gives its hours.
    exec(company, QStringLiteral("UPDATE ConfiguraBalancoSocial SET ConverteFaltas = 0"));
    CBS fresh;
    fresh.Processa(company, config, QStringLiteral("2010"), 6);
    EXPECT_TRUE(fresh.ErrosProcessa().vazio());
    EXPECT_DOUBLE_EQ(fresh.GetValor(QStringLiteral("1.18.3"), 2, QStringLiteral("H")).toDouble(), 102);
}

TEST_P(WorkTimeTest, ALineWithoutAnEndTakesTheLaterLinesOfItsType)
{
    exec(config, QStringLiteral("INSERT INTO Faltas (Codigo, TipoFaltaBalancoSocial) VALUES ('F01', '01')"));
    staff(QStringLiteral("OPEN"));
    absence(QStringLiteral("OPEN"), {"F01", "2010-02-01", nullptr, 8});
    absence(QStringLiteral("OPEN"), {"F01", "2010-05-10", "2010-05-10", 8});
    absence(QStringLiteral("OPEN"), {"F01", "2010-09-10", "2010-09-10", 8});
    run("2010", 6);
    EXPECT_EQ(filled({QStringLiteral("1.18.1")}), (QStringList{"1.18.1/1/H=2", "1.18.1/2/H=24"}));
}

QUORVATH_INSTANTIATE_ENGINES(WorkTimeTest);

}  // namespace
