#include "payroll/deduction_fixture.h"
#include "payroll/engine/payrollrun.h"

#include <gtest/gtest.h>

#include <functional>

using enginetest::C;
using sessiontest::exec;

namespace {

class EngineIncidenciaTest : public enginetest::DeductionEngineTest {
protected:
    bool verifica(const QString& lista, const char* proc, const char* tipo, const char* incidencia,
                  const char* trata = "")
    {
        return engine->VerificaIncidenciaDesconto(lista, QLatin1String(proc), QLatin1String(tipo),
                                                  QLatin1String(incidencia), QLatin1String(trata));
    }

    QStringList tabelas()
    {
        QStringList out;
        for (const char* t : {"MovRec", "MovRec_Descontos"})
            out << QLatin1String(t) + u'=' + company.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).toString();
        return out;
    }
};

TEST_P(EngineIncidenciaTest, AnEmptyProcessingListAppliesWithoutConnecting)
{
    // An engine with no connections and no tables would refuse with a message.
    enginetest::Engine solto;
    EXPECT_TRUE(solto.VerificaIncidenciaDesconto(QString(), QStringLiteral("9"), QStringLiteral("P"),
                                                 QStringLiteral("U"), QStringLiteral("30;")));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(EngineIncidenciaTest, WhichFixedDeductionsApply)
{
    rem(1, "R21", "100", "21", "2");
    rem(2, "R02", "100", "2", "1");
    rem(3, "R01", "100", "1", "1");
    rem(4, "R30", "100", "30", "3", {{QStringLiteral("Estabelec"), QStringLiteral("E2")}});
    const struct {
        const char* lista;
        const char* proc;
        const char* tipo;
        const char* incidencia;
        const char* trata;
        bool aplica;
    } casos[] = {
        {"1;2", "2", "V", "U", "", true},
        {"1;2", "9", "V", "T", "", false},
        {"1;2", "9", "P", "T", "", true},
        {"1;2", "9", "P", "X", "", true},
        {"1;2", "9", "P", "U", "21;30;", true},   // 21 in processing 2
        {"1", "9", "P", "U", "21;30;", false},    // 2 and 1 are not 21
        {"1", "9", "P", "U", "02;", true},
        {"1;9", "9", "P", "U", "01;", true},
        {"2", "9", "P", "U", "01;02;", false},    // listed treatments only in processing 1
        {"3", "9", "P", "U", "30;", true},
        {" ; ;", "", "P", "U", "21;", true},      // no processing filter
        {" ; ;", "", "V", "U", "", true},         // an empty part meets an empty processing
        {"1;2", "9", "P", "C", "", false},        // no employee-file line
        {"1;2", "2", "P", "C", "", true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(verifica(QLatin1String(c.lista), c.proc, c.tipo, c.incidencia, c.trata), c.aplica)
            << c.lista << ' ' << c.proc << ' ' << c.tipo << c.incidencia << ' ' << c.trata;

    // The caller's extra condition: only establishment E1's lines.
    engine->DefinePeriodo(1, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"), 3, QStringLiteral("2024"),
                          db::Filter(QStringLiteral("Estabelec"), QStringLiteral("E1")));
    EXPECT_FALSE(verifica(QStringLiteral("3"), "9", "P", "U", "30;"));
}

// An employee-file line of the period makes an incidence "C" deduction
// apply whatever its processing, when the payslips take that origin.
TEST_P(EngineIncidenciaTest, EmployeeFileLinesOfThePeriodCarryIncidenceC)
{
    rem(1, "R01", "100", "00", "7", {{QStringLiteral("Proveniencia"), 13}});
    rem(2, "R02", "100", "00", "7", {{QStringLiteral("Proveniencia"), 13}, {QStringLiteral("MesCalculo"), 4}});
    EXPECT_TRUE(verifica(QStringLiteral("1;2"), "9", "P", "C"));

    gSession().gstrWhereProvenienciaRecibos = db::Filter(QStringLiteral("Proveniencia"), 8);
    EXPECT_FALSE(verifica(QStringLiteral("1;2"), "9", "P", "C"));
    EXPECT_TRUE(verifica(QStringLiteral("1;2"), "2", "P", "C"));
    gSession().gstrWhereProvenienciaRecibos = db::Filter();

    // By calculation month the April line counts; by the dates of March only
    // the March line, whatever its calculation month.
    exec(company, QStringLiteral("DELETE FROM MovRec WHERE RemunDesconto = 'R01'"));
    EXPECT_FALSE(verifica(QStringLiteral("1"), "9", "P", "C"));
    engine->DefinePeriodo(1, QString(), QString(), 4, QStringLiteral("2024"));
    EXPECT_TRUE(verifica(QStringLiteral("1"), "9", "P", "C"));
    engine->DefinePeriodo(0, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"), 0, QString());
    EXPECT_TRUE(verifica(QStringLiteral("1"), "9", "P", "C"));
    engine->DefinePeriodo(0, QStringLiteral("2024-04-01"), QStringLiteral("2024-04-30"), 0, QString());
    EXPECT_FALSE(verifica(QStringLiteral("1"), "9", "P", "C"));
}

// A report counts on its copies, where a stored table cannot see its lines.
TEST_P(EngineIncidenciaTest, ARunOverTheCopiesCountsInTheCopies)
{
    rem(1, "R01", "100", "05", "1");
    PayrollRun relatorio(company, PayrollRun::Kind::Report);
    QString erro;
    ASSERT_TRUE(relatorio.Begin({QStringLiteral("E1")}, &erro)) << erro.toStdString();
    exec(company, QStringLiteral("UPDATE %1 SET TrataRemunDesconto = '21'").arg(relatorio.TabelaMovRec()));
    ASSERT_TRUE(engine->DefineTabelasMovimento(relatorio.TabelaMovRec(), relatorio.TabelaMovRecDescontos()));
    EXPECT_TRUE(verifica(QStringLiteral("1"), "9", "P", "U", "21;"));
    EXPECT_FALSE(verifica(QStringLiteral("1"), "9", "P", "U", "05;"));
    relatorio.End();
}

TEST_P(EngineIncidenciaTest, AProcessingListIsNeverPartOfAStatement)
{
    rem(1, "R01", "100", "21", "1");
    const QStringList antes = tabelas();
    const QString ataque = QStringLiteral("'; DROP TABLE MovRec;--");
    EXPECT_FALSE(verifica(ataque, "9", "P", "U", "21;"));
    EXPECT_TRUE(verifica(ataque + QStringLiteral(";1"), "9", "P", "U", "21;"));
    EXPECT_FALSE(verifica(ataque, "9", "P", "C"));
    EXPECT_EQ(tabelas(), antes);
}

// Absences of R1 bearing social security (institution I1) while the month
// has no ordinary R1/I1 line.
class EngineRemAuxTest : public enginetest::DeductionEngineTest {
protected:
    void SetUp() override
    {
        DeductionEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterMonthLockProcedures();
    }

    void ausencia(qint32 numeroMov, const char* processamento = "01", const char* inst = "I1")
    {
        falta({{QStringLiteral("NumeroMov"), numeroMov}, {QStringLiteral("RemunDesconto"), QStringLiteral("R1")},
               {QStringLiteral("InstSegSocial"), QLatin1String(inst)},
               {QStringLiteral("Processamento"), QLatin1String(processamento)}});
        desconto(numeroMov, "R1", {{QStringLiteral("TrataDesconto"), QStringLiteral("01")}});
    }

    // The auxiliary lines of a table, one text each.
    QStringList auxiliares(const QString& tabela = QStringLiteral("MovRec"))
    {
        db::Recordset rs = company.query(
            QStringLiteral("SELECT Processamento, RemunDesconto, InstSegSocial, Proveniencia, Quantidade, Unidade, "
                           "IntegraRecibo, DataMov FROM %1 WHERE SegSocEliminar = 1 ORDER BY NumRegisto")
                .arg(tabela));
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList l;
            for (const char* f : {"Processamento", "RemunDesconto", "InstSegSocial", "Proveniencia", "Unidade",
                                  "IntegraRecibo"})
                l << rs.field(QLatin1String(f)).toString();
            l << currencyOrZero(rs.field(QStringLiteral("Quantidade"))).toMinimalString();
            l << rs.field(QStringLiteral("DataMov")).toString().left(10);
            out << l.join(u' ');
        }
        return out;
    }

    qint64 linhas(const QString& tabela = QStringLiteral("MovRec"))
    {
        return company.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toLongLong();
    }
};

TEST_P(EngineRemAuxTest, AbsencesWithoutTheirRemunerationGetOneAuxiliaryLine)
{
    ausencia(7);
    ausencia(8);  // the same processing, code and institution
    ASSERT_TRUE(engine->CriaRemAuxSegSocial());
    EXPECT_EQ(auxiliares(), QStringList{"01 R1 I1 8 D 1 1 2024-03-01"});
    // The auxiliary line is an ordinary line of R1/I1: a second run adds none.
    ASSERT_TRUE(engine->CriaRemAuxSegSocial());
    EXPECT_EQ(auxiliares().size(), 1);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

// By calculation month the lines are chosen, and the new one filed, by the
// calculation year and month; by dates, by the month of the first date.
TEST_P(EngineRemAuxTest, TheCalculationMonthChoosesAndFilesTheLines)
{
    falta({{QStringLiteral("NumeroMov"), 7}, {QStringLiteral("RemunDesconto"), QStringLiteral("R1")},
           {QStringLiteral("InstSegSocial"), QStringLiteral("I1")}, {QStringLiteral("Processamento"), QStringLiteral("01")},
           {QStringLiteral("Mes"), 2}, {QStringLiteral("DataMov"), QDate(2024, 2, 20)}});
    desconto(7, "R1", {{QStringLiteral("TrataDesconto"), QStringLiteral("01")}});
    engine->DefinePeriodo(0, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"), 0, QString());
    ASSERT_TRUE(engine->CriaRemAuxSegSocial());
    EXPECT_TRUE(auxiliares().isEmpty());

    engine->DefinePeriodo(1, QString(), QString(), 3, QStringLiteral("2024"));
    ASSERT_TRUE(engine->CriaRemAuxSegSocial());
    EXPECT_EQ(auxiliares(), QStringList{"01 R1 I1 8 D 1 1 2024-03-01"});
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT AnoCalculo || '/' || CAST(MesCalculo AS VARCHAR(2)) FROM MovRec "
                                            "WHERE SegSocEliminar = 1")).toString(),
              QStringLiteral("2024/3"));
}

TEST_P(EngineRemAuxTest, WhichAbsencesGetAnAuxiliaryLine)
{
    const struct {
        const char* nome;
        std::function<void()> monta;
        QStringList esperado;
    } casos[] = {
        {"ordinary line in another processing",
         [this] {
             ausencia(7);
             rem(9, "R1", "100", "00", "02", {{QStringLiteral("InstSegSocial"), QStringLiteral("I1")}});
         },
         {}},
        {"ordinary line of another institution",
         [this] {
             ausencia(7);
             rem(9, "R1", "100", "00", "01", {{QStringLiteral("InstSegSocial"), QStringLiteral("I2")}});
         },
         {"01 R1 I1 8 D 1 1 2024-03-01"}},
        {"no social-security deduction",
         [this] {
             falta({{QStringLiteral("NumeroMov"), 7}, {QStringLiteral("RemunDesconto"), QStringLiteral("R1")}});
             desconto(7, "R1", {{QStringLiteral("TrataDesconto"), QStringLiteral("00")}});
         },
         {}},
        {"two processings and two institutions",
         [this] {
             ausencia(7, "02", "I2");
             ausencia(8, "02", "I1");
             ausencia(9, "01", "I1");
         },
         {"01 R1 I1 8 D 1 1 2024-03-01", "02 R1 I1 8 D 1 1 2024-03-01", "02 R1 I2 8 D 1 1 2024-03-01"}},
        {"null processing and institution",
         [this] {
             falta({{QStringLiteral("NumeroMov"), 7}, {QStringLiteral("RemunDesconto"), QStringLiteral("R1")},
                      {QStringLiteral("Processamento"), QVariant()}, {QStringLiteral("InstSegSocial"), QVariant()}});
             desconto(7, "R1", {{QStringLiteral("TrataDesconto"), QStringLiteral("01")}});
         },
         {" R1  8 D 1 1 2024-03-01"}},
    };
    for (const auto& c : casos) {
        exec(company, QStringLiteral("DELETE FROM MovRec"));
        exec(company, QStringLiteral("DELETE FROM MovRec_Descontos"));
        c.monta();
        ASSERT_TRUE(engine->CriaRemAuxSegSocial()) << c.nome;
        EXPECT_EQ(auxiliares(), c.esperado) << c.nome;
    }
}

TEST_P(EngineRemAuxTest, AFailedMarkLeavesNoLine)
{
    ausencia(7);
    if (GetParam() == db::Engine::SQLite) {
        exec(company, QStringLiteral("CREATE TRIGGER t_falha BEFORE UPDATE OF SegSocEliminar ON MovRec "
                                     "BEGIN SELECT RAISE(ABORT, 'falha'); END"));
    } else {
        exec(company, QStringLiteral("CREATE FUNCTION t_falha() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'falha'; "
                                     "END $$ LANGUAGE plpgsql"));
        exec(company, QStringLiteral("CREATE TRIGGER t_falha BEFORE UPDATE OF SegSocEliminar ON MovRec "
                                     "FOR EACH ROW EXECUTE FUNCTION t_falha()"));
    }
    const qint64 antes = linhas();
    EXPECT_FALSE(engine->CriaRemAuxSegSocial());
    EXPECT_EQ(linhas(), antes);
    EXPECT_FALSE(prompt.shown.isEmpty());
}

// A month with tax history is closed: a writing run adds nothing and asks nothing.
TEST_P(EngineRemAuxTest, AClosedMonthGetsNoLineInAWritingRun)
{
    ausencia(7);
    exec(company, QStringLiteral("INSERT INTO IRShist (AnoEmpresa, Mes) VALUES ('2024', '03')"));
    const qint64 antes = linhas();
    ASSERT_TRUE(engine->CriaRemAuxSegSocial());
    EXPECT_EQ(linhas(), antes);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(EngineRemAuxTest, ARunOnCopiesCreatesTheLinesInTheCopiesOnly)
{
    ausencia(7);
    const qint64 antes = linhas();
    PayrollRun relatorio(company, PayrollRun::Kind::Report);
    QString erro;
    ASSERT_TRUE(relatorio.Begin({QStringLiteral("E1")}, &erro)) << erro.toStdString();
    ASSERT_TRUE(engine->DefineTabelasMovimento(relatorio.TabelaMovRec(), relatorio.TabelaMovRecDescontos()));
    ASSERT_TRUE(engine->CriaRemAuxSegSocial());
    EXPECT_EQ(auxiliares(relatorio.TabelaMovRec()), QStringList{"01 R1 I1 8 D 1 1 2024-03-01"});
    relatorio.End();
    EXPECT_EQ(linhas(), antes);
    EXPECT_TRUE(auxiliares().isEmpty());
}

QUORVATH_INSTANTIATE_ENGINES(EngineIncidenciaTest);
QUORVATH_INSTANTIATE_ENGINES(EngineRemAuxTest);

}  // namespace
