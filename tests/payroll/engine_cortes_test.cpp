#include "payroll/engine/payrollrun.h"
#include "payroll/engine_processa_fixture.h"

#include <gtest/gtest.h>

using enginetest::C;
using sessiontest::exec;

namespace {

// Pay R01 of 1500 in March 2024 (processing 01, key K1, cuts switched on);
// a cut of R01 is posted under RC1.
class EngineCortesTest : public enginetest::ProcessaEngineTest {
protected:
    void SetUp() override
    {
        ProcessaEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(config, QStringLiteral("INSERT INTO Remuneracoes (Codigo, Descricao, TrataRemune, RemCortes) "
                                    "VALUES ('R01', 'Vencimento', '00', 'RC1')"));
        exec(config, QStringLiteral("INSERT INTO Remuneracoes (Codigo, Descricao, TrataRemune) "
                                    "VALUES ('RC1', 'Corte', '00')"));
    }

    void cortes(const char* limVarIni, const char* limVarFim, const char* perVarIni, const char* perVarFim,
                const char* limFixo, const char* perFixa, int controlaLimInf = 0)
    {
        exec(company, QStringLiteral("DELETE FROM CortesRem"));
        insert(company, QStringLiteral("CortesRem"),
               {{QStringLiteral("LimVarIni"), m(limVarIni)}, {QStringLiteral("LimVarFim"), m(limVarFim)},
                {QStringLiteral("PerVarIni"), m(perVarIni)}, {QStringLiteral("PerVarFim"), m(perVarFim)},
                {QStringLiteral("LimFixo"), m(limFixo)}, {QStringLiteral("PerFixa"), m(perFixa)},
                {QStringLiteral("ControlaLimInf"), controlaLimInf}});
    }

    void pago(const char* valor, const char* processamento = "01")
    {
        vencimento(1, valor, {{QStringLiteral("Cortes_Aplica"), 1},
                              {QStringLiteral("Processamento"), QLatin1String(processamento)}});
    }

    // A new engine: the cut table is read once per run.
    bool aplica(const QString& lista = QString())
    {
        engine = std::make_unique<enginetest::Engine>();
        engine->SetConnections(company, config);
        prepara(*engine);
        return engine->AplicaCortesRemuneratorios(QStringLiteral("E1"), QStringLiteral("2024"), 3, lista, 0);
    }

    // The cut lines: origin, code, value, the key of the line cut.
    QStringList linhasCorte()
    {
        QStringList out;
        db::Recordset rs = company.query(QStringLiteral("SELECT Proveniencia, RemunDesconto, ValRemunDesconto, "
                                                        "Cortes_ChaveMovOrigem FROM MovRec WHERE "
                                                        "COALESCE(Cortes_ChaveMovOrigem, '') <> '' ORDER BY NumRegisto"));
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(rs.field(QStringLiteral("Proveniencia")).toString(),
                            rs.field(QStringLiteral("RemunDesconto")).toString(),
                            currencyOrZero(rs.field(QStringLiteral("ValRemunDesconto"))).toString(),
                            rs.field(QStringLiteral("Cortes_ChaveMovOrigem")).toString());
        return out;
    }
};

TEST_P(EngineCortesTest, TheBandsRateCutsEachLineOnceHoweverOftenTheMonthIsComputed)
{
    struct Case {
        const char* limVarIni;
        const char* perVarIni;
        const char* perVarFim;
        int controlaLimInf;
        const char* base;
        const char* corte;
        const char* why;
    };
    const Case cases[] = {
        {"1000", "2.5", "12", 0, "1500", "-108.7500", "2.5 % + 9.5 % x 0.5 = 7.25 %"},
        {"1500", "3.5", "3.5", 1, "1550", "-50.0650", "the cut may not go below 1500: 50 / 1550 = 0.0323"},
        {"1000", "2.5", "12", 0, "2500", "-300.0000", "at the fixed rate above the band"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        exec(company, QStringLiteral("DELETE FROM MovRec"));
        exec(company, QStringLiteral("DELETE FROM MovRec_Descontos"));
        cortes(c.limVarIni, "2000", c.perVarIni, c.perVarFim, "2000", "12", c.controlaLimInf);
        pago(c.base);
        const QStringList esperado{QStringLiteral("8 RC1 ") + QLatin1String(c.corte) + QStringLiteral(" K1")};
        ASSERT_TRUE(aplica()) << engine->UltimoErro().toStdString();
        EXPECT_EQ(linhasCorte(), esperado);
        ASSERT_TRUE(aplica());
        EXPECT_EQ(linhasCorte(), esperado);
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(EngineCortesTest, AProcessedCutStaysAndOnlyTheMissingPartIsPosted)
{
    cortes("1000", "2000", "2.5", "12", "2000", "12");
    pago("1500");
    ASSERT_TRUE(aplica());
    // Processed in a run of its own, with less than the cut due now.
    exec(company, QStringLiteral("UPDATE MovRec SET Processamento_Numero = 4, Processamento = '00', "
                                 "ValRemunDesconto = -100 WHERE RemunDesconto = 'RC1'"));
    ASSERT_TRUE(aplica());
    EXPECT_EQ(linhasCorte(), (QStringList{"8 RC1 -100.0000 K1", "8 RC1 -8.7500 K1"}));
    exec(company, QStringLiteral("UPDATE MovRec SET ValRemunDesconto = -108.75 WHERE Processamento = '00'"));
    ASSERT_TRUE(aplica());
    EXPECT_EQ(linhasCorte(), (QStringList{"8 RC1 -108.7500 K1"}));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(EngineCortesTest, MonthsThatNoLongerQualifyLoseTheirUnprocessedCuts)
{
    cortes("1000", "2000", "2.5", "12", "2000", "12");
    pago("1500");
    ASSERT_TRUE(aplica());
    ASSERT_EQ(linhasCorte().size(), 1);
    struct Case {
        const char* sql;
        const char* why;
    };
    const Case cases[] = {
        {"UPDATE Empregados SET NaoAplicaCortes = 1", "an exempt employee"},
        {"UPDATE MovRec SET Cortes_Aplica = 0", "the month's switch off"},
        {"DELETE FROM CortesRem", "no cut table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(aplica());  // the lines come back
        exec(company, QLatin1String(c.sql));
        ASSERT_TRUE(aplica());
        EXPECT_TRUE(linhasCorte().isEmpty());
        exec(company, QStringLiteral("UPDATE Empregados SET NaoAplicaCortes = 0"));
        exec(company, QStringLiteral("UPDATE MovRec SET Cortes_Aplica = 1"));
        cortes("1000", "2000", "2.5", "12", "2000", "12");
    }
}

TEST_P(EngineCortesTest, ListedProcessingsAreWholeCodes)
{
    cortes("1000", "2000", "2.5", "12", "2000", "12");
    pago("1500", "1");
    ASSERT_TRUE(aplica(QStringLiteral("11")));
    EXPECT_TRUE(linhasCorte().isEmpty());
    ASSERT_TRUE(aplica(QStringLiteral("11;1")));
    EXPECT_EQ(linhasCorte().size(), 1);
}

TEST_P(EngineCortesTest, BadLimitsStopThePassAndKeepWhatWasPosted)
{
    cortes("1000", "2000", "2.5", "12", "2000", "12");
    pago("1500");
    ASSERT_TRUE(aplica());
    cortes("1000", "2000", "2.5", "12", "1000", "12");
    EXPECT_FALSE(aplica());
    ASSERT_FALSE(prompt.shown.isEmpty());
    EXPECT_EQ(prompt.shown.last().title, QStringLiteral("AplicaCortesRemuneratorios"));
    EXPECT_EQ(linhasCorte(), (QStringList{"8 RC1 -108.7500 K1"}));
    // The whole computation stops with the error.
    EXPECT_FALSE(processa());
    EXPECT_FALSE(engine->UltimoErro().isEmpty());
    EXPECT_EQ(linhasCorte().size(), 1);
}

// Absences of R05 (institution I1) that bear social security while the
// month has no ordinary R05 line: an auxiliary line per processing.
TEST_P(EngineCortesTest, AbsencesBearingSocialSecurityGetOneAuxiliaryLineEach)
{
    falta({{QStringLiteral("NumeroMov"), 7}, {QStringLiteral("RemunDesconto"), QStringLiteral("R05")},
           {QStringLiteral("InstSegSocial"), QStringLiteral("I1")}, {QStringLiteral("Processamento"), QStringLiteral("01")}});
    falta({{QStringLiteral("NumeroMov"), 8}, {QStringLiteral("RemunDesconto"), QStringLiteral("R05")},
           {QStringLiteral("InstSegSocial"), QStringLiteral("I1")}, {QStringLiteral("Processamento"), QStringLiteral("02")}});
    // R01's absence has its ordinary line in another processing: nothing for it.
    falta({{QStringLiteral("NumeroMov"), 9}, {QStringLiteral("Processamento"), QStringLiteral("01")}});
    rem(10, "R01", "100", "00", "03");
    for (qint32 mov : {7, 8})
        desconto(mov, "R05", {{QStringLiteral("TrataDesconto"), QStringLiteral("01")}});
    desconto(9, "R01", {{QStringLiteral("TrataDesconto"), QStringLiteral("01")}});
    engine->DefinePeriodo(0, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"), 0, QString());
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_TRUE(engine->CriaRemAuxSegSocial());
        db::Recordset rs = company.query(QStringLiteral("SELECT Processamento, RemunDesconto, InstSegSocial, Proveniencia "
                                                        "FROM MovRec WHERE SegSocEliminar = 1 ORDER BY NumRegisto"));
        QStringList aux;
        for (; !rs.eof(); rs.moveNext())
            aux << rs.field(QStringLiteral("Processamento")).toString() + u' '
                       + rs.field(QStringLiteral("RemunDesconto")).toString() + u' '
                       + rs.field(QStringLiteral("InstSegSocial")).toString() + u' '
                       + rs.field(QStringLiteral("Proveniencia")).toString();
        EXPECT_EQ(aux, (QStringList{"01 R05 I1 8", "02 R05 I1 8"}));
    }
}

// The same computation as a report on copies and as a writing run.
class PayrollRunTest : public EngineCortesTest {
protected:
    void SetUp() override
    {
        EngineCortesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        regra(0, 1, 1);
        regra(1, 1, 1);
        cortes("1000", "2000", "2.5", "12", "2000", "12");
        pago("1500");
        falta({{QStringLiteral("NumeroMov"), 7}, {QStringLiteral("RemunDesconto"), QStringLiteral("R05")},
               {QStringLiteral("InstSegSocial"), QStringLiteral("I1")},
               {QStringLiteral("Processamento"), QStringLiteral("01")}});
        desconto(7, "R05", {{QStringLiteral("TrataDesconto"), QStringLiteral("01")}});
        exec(company, QStringLiteral("INSERT INTO EmpregadoRetencoes (Empregado, EmpregadoInstituicao, Mes, Ano, "
                                     "GrupoDesconto, Retem, Percentagem, Valor, Dinamico, Desconto) "
                                     "VALUES ('E1', 'E', '02', '2024', '00', 1, 15, 0, 1, 'D00')"));
    }

    std::string resultado(const enginetest::Chamada& ch)
    {
        engine = std::make_unique<enginetest::Engine>();
        engine->SetConnections(company, config);
        EXPECT_TRUE(processa(ch)) << engine->UltimoErro().toStdString();
        return dump(*engine);
    }

    static std::string dump(const enginetest::Engine& e)
    {
        if (!e.clsRemuneracoes())
            return "none";
        QStringList out;
        for (const auto& r : *e.clsRemuneracoes()) {
            QString l = r->Remuneracao() + u' ' + r->Valor().toString();
            for (const auto& d : *r->Descontos())
                l += QStringLiteral(" [%1 %2 %3]").arg(d->Codigo(), d->ValorEmpregado().toString(),
                                                       d->ValorEmpresa().toString());
            out << l;
        }
        return out.join(QStringLiteral("\n")).toStdString() + "\n" + grupos(e.clsDescontosAgrupadosEmpregado())
               + "\n" + grupos(e.clsDescontosAgrupadosEmpresa());
    }

    // Every stored table a computation may write, row by row.
    std::string guardado()
    {
        QStringList out;
        for (const char* t : {"MovRec", "MovRec_Descontos", "EmpregadoRetencoes", "IRShist"}) {
            db::Recordset rs = company.query(QStringLiteral("SELECT * FROM %1 ORDER BY NumRegisto").arg(QLatin1String(t)));
            for (; !rs.eof(); rs.moveNext()) {
                QStringList row;
                for (int i = 0; i < rs.fieldCount(); ++i)
                    row << rs.field(i).toString();
                out << QLatin1String(t) + QStringLiteral(": ") + row.join(u'|');
            }
        }
        return out.join(u'\n').toStdString();
    }
};

TEST_P(PayrollRunTest, AReportOnCopiesGivesTheWritingRunsResultAndLeavesStoredDataAlone)
{
    const std::string antes = guardado();
    PayrollRun relatorio(company, PayrollRun::Kind::Report);
    QString erro;
    ASSERT_TRUE(relatorio.Begin({QStringLiteral("E1")}, &erro)) << erro.toStdString();
    enginetest::Chamada copias;
    copias.movRec = relatorio.TabelaMovRec();
    copias.descontos = relatorio.TabelaMovRecDescontos();
    const std::string doRelatorio = resultado(copias);
    relatorio.End();
    EXPECT_EQ(guardado(), antes);
    EXPECT_FALSE(company.dialect().tableExists(company, QStringLiteral("tmp_MovRec")));

    PayrollRun escrita(company, PayrollRun::Kind::Writing);
    ASSERT_TRUE(escrita.Begin({QStringLiteral("E1")}, &erro)) << erro.toStdString();
    EXPECT_EQ(resultado({}), doRelatorio);
    EXPECT_NE(guardado(), antes);
    // The cut and the auxiliary line are in the results of both.
    EXPECT_NE(doRelatorio.find("RC1 -108.7500"), std::string::npos) << doRelatorio;
    EXPECT_NE(doRelatorio.find("R05 0.0000"), std::string::npos) << doRelatorio;
}

// The lines a run posts (the cut, completed like any new movement) are the
// same on the copies of a report as in the stored tables of a writing run.
TEST_P(PayrollRunTest, AReportPostsOnItsCopiesTheLinesAWritingRunStores)
{
    exec(company, QStringLiteral("UPDATE Empregados SET CargoChefia = 'C1', Quadro = 'Q2', Nib2 = '0033' WHERE Codigo = 'E1'"));
    // Every column but the key, which the copies give out on their own, and
    // the moment of writing.
    const auto linhas = [&](const QString& movRec, const QString& descontos) {
        QStringList out;
        for (const QString& t : {movRec, descontos}) {
            db::Recordset rs = company.query(QStringLiteral("SELECT * FROM %1 ORDER BY NumRegisto").arg(t));
            for (; !rs.eof(); rs.moveNext()) {
                QStringList row;
                for (int i = 0; i < rs.fieldCount(); ++i)
                    if (rs.fieldName(i).compare(QLatin1String("NumRegisto"), Qt::CaseInsensitive) != 0
                        && rs.fieldName(i).compare(QLatin1String("DataSys"), Qt::CaseInsensitive) != 0)
                        row << rs.fieldName(i).toLower() + u'=' + rs.field(i).toString();
                out << row.join(u'|');
            }
        }
        return out.join(u'\n').toStdString();
    };
    PayrollRun relatorio(company, PayrollRun::Kind::Report);
    QString erro;
    ASSERT_TRUE(relatorio.Begin({QStringLiteral("E1")}, &erro)) << erro.toStdString();
    enginetest::Chamada copias;
    copias.movRec = relatorio.TabelaMovRec();
    copias.descontos = relatorio.TabelaMovRecDescontos();
    const std::string doRelatorio = resultado(copias);
    const std::string nasCopias = linhas(relatorio.TabelaMovRec(), relatorio.TabelaMovRecDescontos());
    relatorio.End();

    PayrollRun escrita(company, PayrollRun::Kind::Writing);
    ASSERT_TRUE(escrita.Begin({QStringLiteral("E1")}, &erro)) << erro.toStdString();
    EXPECT_EQ(resultado({}), doRelatorio);
    EXPECT_EQ(linhas(QStringLiteral("MovRec"), QStringLiteral("MovRec_Descontos")), nasCopias);
    EXPECT_NE(nasCopias.find("cargochefia=C1"), std::string::npos) << nasCopias;
}

TEST_P(PayrollRunTest, ALockedCompanyIsComputedOnCopiesOnly)
{
    if (GetParam() == db::Engine::SQLite)
        GTEST_SKIP() << "a file read-only to this user is tried by the connection tests";
    // Steady stored data: a second writing run rewrites the cut line after
    // the auxiliary one, as every later run does.
    resultado({});
    const std::string escrito = resultado({});
    const std::string antes = guardado();

    const QString role = QStringLiteral("qvt_leitor_") + QString::number(quintptr(this), 16);
    exec(company, QStringLiteral("CREATE ROLE %1 LOGIN").arg(role));
    exec(company, QStringLiteral("GRANT USAGE ON SCHEMA tovrana0001, tovranaconfig TO %1").arg(role));
    exec(company, QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA tovrana0001, tovranaconfig TO %1").arg(role));
    {
        db::Connection leitor, leitorConfig;
        db::DbError e;
        ASSERT_TRUE(leitor.open(server().spec(), QStringLiteral("Tovrana0001"), role, QString(), {}, &e)) << e.text().toStdString();
        ASSERT_TRUE(leitorConfig.open(server().spec(), QStringLiteral("TovranaConfig"), role, QString(), {}, &e));
        QString erro;
        PayrollRun escrita(leitor, PayrollRun::Kind::Writing);
        EXPECT_FALSE(escrita.Begin({QStringLiteral("E1")}, &erro));
        EXPECT_FALSE(erro.isEmpty());

        enginetest::Engine directo;
        directo.SetConnections(leitor, leitorConfig);
        EXPECT_FALSE(processa(directo, {}));

        PayrollRun relatorio(leitor, PayrollRun::Kind::Report);
        ASSERT_TRUE(relatorio.Begin({QStringLiteral("E1")}, &erro)) << erro.toStdString();
        enginetest::Chamada copias;
        copias.movRec = relatorio.TabelaMovRec();
        copias.descontos = relatorio.TabelaMovRecDescontos();
        engine = std::make_unique<enginetest::Engine>();
        engine->SetConnections(leitor, leitorConfig);
        ASSERT_TRUE(processa(copias)) << engine->UltimoErro().toStdString();
        EXPECT_EQ(dump(*engine), escrito);
        engine.reset();
    }
    exec(company, QStringLiteral("DROP OWNED BY %1").arg(role));
    exec(company, QStringLiteral("DROP ROLE %1").arg(role));
    EXPECT_EQ(guardado(), antes);
}

// The run's copies take an employee's rows as the engine compares codes:
// trailing blanks and case do not count, a leading blank does.
TEST_P(PayrollRunTest, CopiesTakeTheRunsEmployeesAsTheEngineComparesCodes)
{
    exec(company, QStringLiteral("DELETE FROM EmpregadoRetencoes"));
    exec(company, QStringLiteral("DELETE FROM MovRec"));
    for (const char* code : {"E1", "e1  ", " E1", "E2"}) {
        exec(company, QStringLiteral("INSERT INTO EmpregadoRetencoes (Empregado, EmpregadoInstituicao, Mes, Ano, GrupoDesconto, "
                                     "Retem, Percentagem, Valor, Dinamico, Desconto) VALUES (?, 'E', '03', '2024', '00', 1, "
                                     "15, 0, 1, 'D00')"),
             {QLatin1String(code)});
        exec(company, QStringLiteral("INSERT INTO MovRec (NumeroMov, IndiceMov, Empregado, Ano, Mes, Proveniencia, "
                                     "IDRemunDesconto, RemunDesconto, ValRemunDesconto) VALUES (1, 1, ?, '2024', 3, 8, 'R', "
                                     "'R01', 10)"),
             {QLatin1String(code)});
    }
    PayrollRun run(company, PayrollRun::Kind::Report);
    QString erro;
    ASSERT_TRUE(run.Begin({QStringLiteral("E1")}, &erro)) << erro.toStdString();
    for (const QString& t : {QStringLiteral("tmp_EmpregadoRetencoes"), run.TabelaMovRec()}) {
        SCOPED_TRACE(t.toStdString());
        QStringList codes;
        for (db::Recordset rs = company.query(QStringLiteral("SELECT Empregado FROM %1 ORDER BY NumRegisto").arg(t)); !rs.eof();
             rs.moveNext())
            codes << rs.field(0).toString();
        EXPECT_EQ(codes, (QStringList{QStringLiteral("E1"), QStringLiteral("e1  ")}));
    }
    run.End();
}

QUORVATH_INSTANTIATE_ENGINES(EngineCortesTest);
QUORVATH_INSTANTIATE_ENGINES(PayrollRunTest);

}  // namespace
