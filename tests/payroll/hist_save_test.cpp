#include "hist_fixture.h"
#include "session/startup/program_identity.h"

namespace {

using namespace histtest;

const QString kChave7 = QStringLiteral("2012") + QStringLiteral("03") + QStringLiteral("000000000000000007")
                        + QStringLiteral("03") + QStringLiteral("M1");

class HistSaveTest : public HistTest {
protected:
    void TearDown() override
    {
        gSession().gblnFuncPublica = false;
        HistTest::TearDown();
    }

    // NumRegisto of every saved row, table by table.
    QStringList registos()
    {
        QStringList out;
        for (const char* t : kTabelas) {
            QStringList n;
            for (db::Recordset rs = company.query(QStringLiteral("SELECT NumRegisto FROM ") + QLatin1String(t)
                                                  + QStringLiteral(" ORDER BY NumRegisto"));
                 !rs.eof(); rs.moveNext())
                n << rs.field(QStringLiteral("NumRegisto")).toString();
            out << n.join(u',');
        }
        return out;
    }

    QString movimento(qint64 id, const char* coluna)
    {
        return db::Field(company.scalar(QStringLiteral("SELECT ") + QLatin1String(coluna)
                                            + QStringLiteral(" FROM MovRec WHERE NumRegisto = ?"),
                                        {id}),
                         true)
            .toString();
    }
};

TEST_P(HistSaveTest, APublicSectorSheetIsStampedAndReplacedWhole)
{
    gSession().gblnFuncPublica = true;
    const qint64 naoGuardada = line({{QStringLiteral("NumeroMov"), 20}});
    const qint64 linha = line({{QStringLiteral("NumeroMov"), 11}});
    preencheResultado(*hist, {linha, 0, linha, linha});
    hist->NumRegistosMovRec = {0, qint32(naoGuardada)};
    ASSERT_TRUE(grava(*hist, 7, 3, QStringLiteral("M1"), 0, true)) << prompt.messages().join(u'\n').toStdString();
    EXPECT_EQ(contagens(), (QList<qint64>{2, 1, 3, 1, 1}));
    for (const char* t : kTabelas) {
        SCOPED_TRACE(t);
        EXPECT_EQ(contagem(QLatin1String(t), QStringLiteral("vSave = '000400000214' AND FolhaChave = '") + kChave7
                                                 + QStringLiteral("' AND Folha_Numero = 7 AND Folha_Tipo = 3 AND "
                                                                  "Folha_ModeloCOD = 'M1' AND Processamento_Numero = 0 "
                                                                  "AND Ano = '2012' AND Mes = 3 AND Empregado = 'E1' "
                                                                  "AND Utilizador = 'ana' AND DataSys IS NOT NULL")),
                  contagem(QLatin1String(t)));
    }
    // The lines and groups in the collections' order, employee side first.
    QStringList ordem;
    for (db::Recordset rs = company.query(QStringLiteral("SELECT Remuneracao, NumDias, Valor FROM HistCCRemuneracoes "
                                                         "ORDER BY NumRegisto"));
         !rs.eof(); rs.moveNext())
        ordem << rs.field(QStringLiteral("Remuneracao")).toString() + u' '
                     + currencyOrZero(rs.field(QStringLiteral("Valor"))).toString(2);
    for (db::Recordset rs = company.query(QStringLiteral("SELECT Sujeito, TrataDesconto, Incidencia, Incidencia_Save, "
                                                         "RetFixada FROM HistCCDescontosAgrupados ORDER BY NumRegisto"));
         !rs.eof(); rs.moveNext())
        ordem << QStringLiteral("%1/%2 %3=%4 %5")
                     .arg(rs.field(QStringLiteral("Sujeito")).toInt())
                     .arg(rs.field(QStringLiteral("TrataDesconto")).toInt())
                     .arg(currencyOrZero(rs.field(QStringLiteral("Incidencia"))).toString(2),
                          currencyOrZero(rs.field(QStringLiteral("Incidencia_Save"))).toString(2))
                     .arg(rs.field(QStringLiteral("RetFixada")).toInt());
    EXPECT_EQ(ordem.join(u'|').toStdString(), "R01 1000.00|R02 120.50|1/1 1000.00=1000.00 0|1/0 1120.50=1120.50 1|"
                                              "0/1 1000.00=1000.00 0");
    EXPECT_EQ(db::Field(company.scalar(QStringLiteral("SELECT Codigo FROM HistCCDescontos")), true).toString(),
              QStringLiteral("SS"));
    EXPECT_EQ(db::Field(company.scalar(QStringLiteral("SELECT vFaltas FROM HistgmvMovRecFaltas")), true).toInt(), 2);
    EXPECT_EQ(db::Field(company.scalar(QStringLiteral("SELECT Processada FROM HistgmvMovRecFaltas")), true).toInt(), 1);
    // Public sector: only the deduction lines the load left out are stamped.
    EXPECT_EQ(movimento(linha, "COALESCE(Processamento_Descricao, '')"), QString());
    EXPECT_EQ(movimento(naoGuardada, "Processamento_Descricao"), QStringLiteral("Março"));

    // Again: the sheet's rows replaced, another sheet's kept.
    ASSERT_TRUE(grava(*hist, 8, 3, QStringLiteral("M1"), 0, true));
    ASSERT_TRUE(grava(*hist, 7, 3, QStringLiteral("M1"), 0, true));
    EXPECT_EQ(contagens(), (QList<qint64>{4, 2, 6, 2, 2}));
    EXPECT_EQ(contagem(QStringLiteral("HistCCRemuneracoes"), QStringLiteral("Folha_Numero = 7")), 2);

    // A failure after the deletes: nothing of the save is left, the earlier rows are.
    const QStringList antes = registos();
    sessiontest::exec(company, QStringLiteral("CREATE UNIQUE INDEX Ix_Test_UmaFalta ON HistgmvMovRecFaltas (Empregado, Folha_Numero)"));
    hist->Tabelas().gmvMovRecFaltas.append().Codigo = QStringLiteral("F2");
    prompt.shown.clear();
    EXPECT_FALSE(grava(*hist, 7, 3, QStringLiteral("M1"), 0, true));
    EXPECT_EQ(registos(), antes);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown.first().title, QStringLiteral("Save"));
    EXPECT_EQ(prompt.busyDepth, 0);
}

TEST_P(HistSaveTest, ALockedCompanyOrARunOnCopiesSavesNothing)
{
    preencheResultado(*hist);
    hist->DefineTabelasMovimento(QStringLiteral("tmp_MovRec"), QStringLiteral("tmp_MovRec_Descontos"));
    EXPECT_FALSE(grava(*hist, 0, 0, QString(), 5, false));
    EXPECT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(contagens(), (QList<qint64>{0, 0, 0, 0, 0}));
    if (GetParam() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "a read-only SQLite file is read-only by its permissions, which root ignores";
    hist->DefineTabelasMovimento(QStringLiteral("MovRec"), QStringLiteral("MovRec_Descontos"));
    gSession().gblnFuncPublica = true;
    sessiontest::exec(company, QStringLiteral("SET default_transaction_read_only = on"));
    prompt.shown.clear();
    EXPECT_FALSE(grava(*hist, 7, 3, QStringLiteral("M1"), 0, true));
    sessiontest::exec(company, QStringLiteral("SET default_transaction_read_only = off"));
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown.first().text, QStringLiteral("A empresa está bloqueada: só pode ser consultada."));
    EXPECT_EQ(contagens(), (QList<qint64>{0, 0, 0, 0, 0}));
}

TEST_P(HistSaveTest, AProcessingIsSavedBesideTheOthersAndStampsItsMovements)
{
    const qint64 linha = line({{QStringLiteral("NumeroMov"), 11}});
    const qint64 desconto = line({{QStringLiteral("NumeroMov"), 11}, {QStringLiteral("IndiceMov"), 2}});
    const qint64 fixo = line({{QStringLiteral("NumeroMov"), 30}, {QStringLiteral("Processamento_Numero"), 3}});
    const qint64 falta = line({{QStringLiteral("NumeroMov"), 31}});
    preencheResultado(*hist, {linha, desconto, fixo, falta});
    // A deduction made by nesting retroactive lines stamps its own row and those listed.
    const qint64 r1 = line({{QStringLiteral("NumeroMov"), 40}});
    const qint64 r2 = line({{QStringLiteral("NumeroMov"), 41}});
    auto d = hist->clsRemuneracoes()->Item(1)->Descontos()->Item(1);
    d->setEncavadoRectroRamo(1);
    d->setListaNumRegEncavadoRectroRamo(QString::number(r1) + QStringLiteral(";;") + QString::number(r2) + u';');

    ASSERT_TRUE(grava(*hist, 0, 0, QString(), 5, true)) << prompt.messages().join(u'\n').toStdString();
    ASSERT_TRUE(grava(*hist, 0, 0, QString(), 5, true));
    EXPECT_EQ(contagens(), (QList<qint64>{4, 2, 6, 2, 2}));
    EXPECT_EQ(contagem(QStringLiteral("HistCCRemuneracoes"), QStringLiteral("FolhaChave = '' AND Processamento_Numero = 5")),
              4);
    for (qint64 id : {linha, desconto, falta, r1, r2}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(movimento(id, "Processamento_Numero"), QStringLiteral("5"));
        EXPECT_EQ(QDate::fromString(movimento(id, "Processamento_Data").left(10), Qt::ISODate), QDate(2012, 3, 31));
        EXPECT_EQ(movimento(id, "Processamento_Descricao"), QStringLiteral("Março"));
        EXPECT_EQ(movimento(id, "Processamento_Observacoes"), QStringLiteral("Obs"));
    }
    // Another run's fixed deduction keeps its stamp.
    EXPECT_EQ(movimento(fixo, "Processamento_Numero"), QStringLiteral("3"));

    // Without UpdateMovRec nothing is touched.
    const qint64 livre = line({{QStringLiteral("NumeroMov"), 50}});
    preencheResultado(*hist, {livre, livre, livre, livre});
    ASSERT_TRUE(grava(*hist, 0, 0, QString(), 6, false));
    EXPECT_EQ(movimento(livre, "COALESCE(Processamento_Numero, 0)"), QStringLiteral("0"));

    // An empty engine saves nothing and still succeeds.
    hist = novoMotor();
    prompt.shown.clear();
    EXPECT_TRUE(grava(*hist, 0, 0, QString(), 7, true));
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(contagem(QStringLiteral("HistCCRemuneracoes"), QStringLiteral("Processamento_Numero = 7")), 0);
}

// A fixed deduction's movement row is stamped only when the run's
// processing list holds its processing as a whole item.
TEST_P(HistSaveTest, AFixedDeductionIsStampedOnlyForAListedProcessing)
{
    const struct {
        const char* lista;
        const char* processamento;
        bool carimbado;
    } casos[] = {{"12;", "2", false}, {"01;02", "02", true}, {"", "07", true}, {"01;", " 01 ", true},
                 {"01;", "", false},  {"  ", "09", true},   {"1;", "01", false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.lista) + " / " + caso.processamento);
        const qint64 fixo = line({{QStringLiteral("NumeroMov"), 60}});
        preencheResultado(*hist, {0, 0, fixo, 0});
        hist->Tabelas().gmvDescontosFixos[0].Processamento = QLatin1String(caso.processamento);
        hist->ListaProcessamentos = QLatin1String(caso.lista);
        ASSERT_TRUE(grava(*hist, 0, 0, QString(), 9, true));
        EXPECT_EQ(movimento(fixo, "COALESCE(Processamento_Numero, 0)"), caso.carimbado ? QStringLiteral("9")
                                                                                        : QStringLiteral("0"));
    }
}

TEST_P(HistSaveTest, ABlankIncomeCategoryMayTakeTheEmployeesCode)
{
    sessiontest::exec(company, QStringLiteral("INSERT INTO Configura (UpdateCategRendim) VALUES (1)"));
    sessiontest::exec(company, QStringLiteral("UPDATE Empregados SET CodigoIRS = 'A' WHERE Codigo = 'E1'"));
    sessiontest::exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, Nome) VALUES ('E2', 'Rui')"));
    const struct {
        const char* empregado;
        const char* dada;
        bool publico;
        const char* gravada;
    } casos[] = {{"E1", "", false, "A"}, {"E1", "H", false, "H"}, {"E2", "", false, ""}, {"E1", "", true, ""}};
    qint32 folha = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.empregado) + "/" + caso.dada);
        gSession().gblnFuncPublica = caso.publico;
        hist = novoMotor(QLatin1String(caso.empregado));
        preencheResultado(*hist);
        QString categoria = QLatin1String(caso.dada);
        ++folha;
        ASSERT_TRUE(hist->Save(true, folha, 3, QStringLiteral("M1"), QString(), QString(), 0, QString(), QString(),
                               false, categoria));
        EXPECT_EQ(categoria, QLatin1String(caso.gravada));
        for (const char* t : {"HistCCDescontos", "HistCCDescontosAgrupados", "HistgmvDescontosFixos"})
            EXPECT_EQ(contagem(QLatin1String(t), QStringLiteral("Folha_Numero = %1 AND COALESCE(CategRendim, '') = '%2'")
                                                     .arg(folha)
                                                     .arg(QLatin1String(caso.gravada))),
                      contagem(QLatin1String(t), QStringLiteral("Folha_Numero = %1").arg(folha)))
                << t;
    }
}

TEST_P(HistSaveTest, AnotherCompanyMustBeRegisteredAndOpenToTheUser)
{
    ASSERT_TRUE(server().createDatabase(QStringLiteral("Tovrana0002"), db::DatabaseKind::Company));
    preencheResultado(*hist);
    hist->setCodigoEmpresaPorFora(QStringLiteral("0002"));
    // CodEmpresa only chooses the engine's other company, whatever it holds.
    EXPECT_FALSE(grava(*hist, 0, 0, QString(), 5, false, QStringLiteral("X"), QStringLiteral("9999")));
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages().first().startsWith(QStringLiteral("-1\r")));

    sessiontest::exec(config, QStringLiteral("INSERT INTO Empresas (Codigo) VALUES ('0002')"));
    sessiontest::exec(config, QStringLiteral("INSERT INTO UserManagement (LoginName, AllDatabases) VALUES ('ana', 1)"));
    ASSERT_TRUE(grava(*hist, 0, 0, QString(), 5, false, QStringLiteral("X"), QStringLiteral("9999")));
    db::Connection outra;
    ASSERT_TRUE(server().open(outra, QStringLiteral("Tovrana0002")));
    EXPECT_EQ(outra.scalar(QStringLiteral("SELECT COUNT(*) FROM HistCCRemuneracoes")).toInt(), 2);
    EXPECT_EQ(contagem(QStringLiteral("HistCCRemuneracoes")), 0);
    // CodEmpresa empty: the current company, as the session opens it.
    ASSERT_TRUE(grava(*hist, 0, 0, QString(), 5, false, QStringLiteral("X")));
    EXPECT_EQ(contagem(QStringLiteral("HistCCRemuneracoes")), 2);
}

TEST_P(HistSaveTest, TheVersionStampHasFourDigitsAPartAndNeverGoesBelow4_0_214)
{
    EXPECT_EQ(HistEngine::VersaoSave(), QStringLiteral("000400000214"));
    EXPECT_FALSE(HistEngine::ForcaVersaoSave(4, 0, 213));
    EXPECT_FALSE(HistEngine::ForcaVersaoSave(4, 0, 10000));
    EXPECT_TRUE(HistEngine::ForcaVersaoSave(4, 1, 0));
    EXPECT_EQ(HistEngine::VersaoSave(), QStringLiteral("000400010000"));
    HistEngine::RepoeVersaoSave();
    EXPECT_EQ(HistEngine::VersaoSave(), ProgramVersionText());
}

QUORVATH_INSTANTIATE_ENGINES(HistSaveTest);

}  // namespace
