#include "socialbalance/cbs_fixture.h"

#include "platform/db/dialect.h"

using namespace cbstest;

namespace {

class ProcessaTest : public CbsTest {};

TEST_P(ProcessaTest, PageZeroBuildsTheQuestionnaire)
{
    cbs.Processa(company, config, QStringLiteral("2010"), 0);
    ASSERT_TRUE(cbs.Processou());
    EXPECT_TRUE(cbs.ErrosProcessa().vazio()) << cbs.ErrosProcessa().primeiro.toStdString();
    EXPECT_EQ(prompt.busyDepth, 0);

    const auto items = cbs.clsItems();
    ASSERT_EQ(items->Count(), 236);
    EXPECT_EQ(items->Item(1)->Chave(), QStringLiteral("1.1"));
    EXPECT_EQ(items->Item(236)->Chave(), QStringLiteral("5.4.9"));
    for (const char* absent : {"1.4", "1.14", "1.17.1", "2.8"})
        EXPECT_EQ(items->FindItem(QLatin1String(absent)), -1) << absent;
    // Section boundaries: 94, 11, 87, 19 and 25 items.
    EXPECT_EQ(items->FindItem(QStringLiteral("2.1")), 95);
    EXPECT_EQ(items->FindItem(QStringLiteral("3.1.1-1")), 106);
    EXPECT_EQ(items->FindItem(QStringLiteral("4.1-1")), 193);
    EXPECT_EQ(items->FindItem(QStringLiteral("5.1.1-1")), 212);

    for (const auto& item : *items) {
        ASSERT_EQ(item->Campos()->Count(), 8) << item->Chave().toStdString();
        for (qint32 c = 1; c <= 8; ++c)
            EXPECT_EQ(item->Campos()->Item(c)->Chave(), QStringLiteral("N%1").arg(c));
    }
    EXPECT_EQ(cbs.GetValor(QStringLiteral("3.2.5-1"), 1, QStringLiteral("M")), CellValue(QString()));
    EXPECT_EQ(cbs.GetValor(QStringLiteral("3.2.5-3"), 1, QStringLiteral("M")), CellValue(qint32(0)));
    EXPECT_EQ(cbs.GetValor(QStringLiteral("3.2.5-1"), 2, QStringLiteral("M")), CellValue(qint32(0)));
    EXPECT_EQ(cbs.GetValor(QStringLiteral("1.1"), 1, QStringLiteral("H")), CellValue(qint32(0)));

    cbs.CriaItens();
    cbs.CriaItens();
    EXPECT_EQ(cbs.clsItems()->Count(), 236);
    // Header values come with page 1 only.
    EXPECT_TRUE(cbs.Nome().isEmpty());
}

TEST_P(ProcessaTest, EmptyCompanyLeavesTheStoreAlone)
{
    cbs.Processa(company, config, QStringLiteral("2010"), 0);
    const auto before = cbs.clsItems();
    exec(company, QStringLiteral("DELETE FROM Empresa"));
    bool ran = false;
    cbs.SetPasso(1, [&](CBS&, const QString&) { ran = true; });
    cbs.Processa(company, config, QStringLiteral("2010"), 1);
    EXPECT_FALSE(cbs.Processou());
    EXPECT_FALSE(ran);
    EXPECT_EQ(cbs.clsItems(), before);
    EXPECT_EQ(prompt.busyDepth, 0);
}

TEST_P(ProcessaTest, PageOneReadsTheCompanyHeader)
{
    exec(company, QStringLiteral("INSERT INTO EstabDir (Codigo, Regiao) VALUES ('1', '00'), ('2', '01'), ('3', '02'), ('4', '03')"));
    bool ran = false;
    cbs.setFax(QStringLiteral("antes"));
    cbs.SetPasso(1, [&](CBS& c, const QString& ano) {
        ran = true;
        EXPECT_EQ(ano, QStringLiteral("2010"));
        EXPECT_EQ(c.clsItems()->Count(), 236);
    });
    cbs.Processa(company, config, QStringLiteral("2010"), 1);
    ASSERT_TRUE(cbs.Processou());
    EXPECT_TRUE(ran);
    EXPECT_TRUE(cbs.ErrosProcessa().vazio()) << cbs.ErrosProcessa().primeiro.toStdString();
    EXPECT_EQ(cbs.NumEstabContinente(), 1);
    EXPECT_EQ(cbs.NumEstabMadeira(), 1);
    EXPECT_EQ(cbs.NumEstabAcores(), 2);
    EXPECT_EQ(cbs.Fax(), QStringLiteral("antes"));  // a Null leaves what was there
    EXPECT_EQ(cbs.Nome(), QStringLiteral("Empresa Exemplo"));
    EXPECT_EQ(cbs.Morada(), QStringLiteral("Rua A"));
    EXPECT_EQ(cbs.Localidade(), QStringLiteral("Lisboa"));
    EXPECT_EQ(cbs.CodPostal(), QStringLiteral("1000-001"));
    EXPECT_EQ(cbs.Distrito(), QStringLiteral("11"));
    EXPECT_EQ(cbs.Concelho(), QStringLiteral("06"));
    EXPECT_EQ(cbs.Telefone(), QStringLiteral("210000000"));
    EXPECT_EQ(cbs.Email(), QStringLiteral("geral@example.com"));
    EXPECT_EQ(cbs.NIPC(), QStringLiteral("500000001"));
    EXPECT_EQ(cbs.NaturezaJuridica(), QStringLiteral("SA"));
    EXPECT_EQ(cbs.ActividadePrincipal(), QStringLiteral("Consultoria"));

    exec(company, QStringLiteral("UPDATE Configura SET UsaNifNipc = 'nif'"));
    cbs.Processa(company, config, QStringLiteral("2010"), 1);
    EXPECT_EQ(cbs.NIPC(), QStringLiteral("500000000"));
}

TEST_P(ProcessaTest, FailuresAreRecordedAndTheRunGoesOn)
{
    struct Case {
        const char* setup;
        const char* names;
    };
    const Case cases[] = {
        {"DROP TABLE EstabDir", "NumEstabContinente"},
        // A setting that names no column never reaches a statement.
        {"UPDATE Configura SET UsaNifNipc = 'Nif FROM Users --'", "NIPC"},
        {"UPDATE Configura SET UsaNifNipc = 'X'", "NIPC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setup);
        exec(company, QLatin1String(c.setup));
        CBS fresh;
        bool ran = false;
        fresh.SetPasso(1, [&](CBS&, const QString&) { ran = true; });
        fresh.Processa(company, config, QStringLiteral("2010"), 1);
        EXPECT_TRUE(fresh.Processou());
        EXPECT_TRUE(ran);
        EXPECT_GE(fresh.ErrosProcessa().numero, 1);
        EXPECT_TRUE(fresh.ErrosProcessa().primeiro.startsWith(QLatin1String(c.names)))
            << fresh.ErrosProcessa().primeiro.toStdString();
        EXPECT_TRUE(fresh.NIPC().isEmpty() || QLatin1String(c.names) != QLatin1String("NIPC"));
        EXPECT_EQ(fresh.Nome(), QStringLiteral("Empresa Exemplo"));
    }
}

TEST_P(ProcessaTest, AFailingPassIsSkippedAndADatabaseFailureRecorded)
{
    runPass(QStringLiteral("2010"), [](CBS& c) {
        c.Guarda(QStringLiteral("texto"), [&] { c.ContaItem(QString(), QStringLiteral("3.2.1-0"), nullptr); });
        c.Guarda(QStringLiteral("nulo"), [&] { c.ContaItem(QVariant(), QStringLiteral("3.1.4"), nullptr); });
        c.Guarda(QStringLiteral("posicao"), [&] { c.SomaValorColuna(QString(), QStringLiteral("2.9"), CellValue(1.0), 9, nullptr); });
        c.ContaItem(QString(), QStringLiteral("3.1.4.1"), nullptr);
    });
    // Data conditions are skipped without a record; the pass went on.
    EXPECT_TRUE(cbs.ErrosProcessa().vazio());
    EXPECT_EQ(value("3.1.4.1"), 1.0);
    EXPECT_EQ(value("3.1.4"), 0.0);

    runPass(QStringLiteral("2010"), [](CBS& c) {
        c.Guarda(QStringLiteral("saidas"), [&] { c.TemSaidaAno(c.connEmpresa()->query(QStringLiteral("SELECT '1' AS Codigo")), 1); });
    });
    EXPECT_TRUE(cbs.ErrosProcessa().vazio());
    exec(company, QStringLiteral("DROP TABLE HistSaidasPessoal"));
    runPass(QStringLiteral("2010"), [](CBS& c) {
        for (int i = 0; i < 2; ++i)
            c.Guarda(QStringLiteral("TemSaidaAno"), [&] {
                db::Recordset r = c.connEmpresa()->query(QStringLiteral("SELECT '1' AS Codigo"));
                c.TemSaidaAno(r, 1);
            });
    });
    EXPECT_EQ(cbs.ErrosProcessa().numero, 2);
    EXPECT_TRUE(cbs.ErrosProcessa().primeiro.startsWith(QLatin1String("TemSaidaAno: ")));
    // A new run starts with no errors.
    cbs.Processa(company, config, QStringLiteral("2010"), 0);
    EXPECT_TRUE(cbs.ErrosProcessa().vazio());
}

TEST_P(ProcessaTest, MonthsAndTheAbsencePrescan)
{
    for (int m : {1, 2, 2, 5})
        exec(company, QStringLiteral("INSERT INTO MovRec (Empregado, Ano, Mes) VALUES ('X', '2010', ?)"), {m});
    exec(config, QStringLiteral("INSERT INTO Faltas (Codigo, TipoFaltaBalancoSocial, AfectaContagemBalSoc) VALUES "
                                "('F1', 'D', 1), ('F2', 'D', 0), ('F3', ' ', 1), ('F4', 'D', NULL)"));
    for (const char* e : {"A", "B", "C", "D", "E", "F", "G"})
        employee(QLatin1String(e));
    exec(company, QStringLiteral("UPDATE Empregados SET NaoSaiBalSocPriv = 1 WHERE Codigo = 'G'"));
    const auto absence = [&](const char* emp, const char* code, const char* from, const char* to, int origin = 7,
                             int index = 1) {
        exec(company, QStringLiteral("INSERT INTO MovRec (Empregado, Ano, Mes, Proveniencia, IndiceMov, Faltas_Codigo, "
                                     "DataIni, DataFim) VALUES (?, '2009', 12, ?, ?, ?, ?, ?)"),
             {QLatin1String(emp), origin, index, QLatin1String(code), QLatin1String(from), QLatin1String(to)});
    };
    absence("A", "F1", "2009-12-20", "2010-01-02");               // start of the year
    absence("B", "F1", "2010-12-01", "2010-12-31");               // December without November
    absence("C", "F1", "2010-12-01", "2010-12-31", 10);
    absence("C", "F2", "2010-11-01", "2010-11-30");               // end of the year
    absence("D", "F2", "2010-01-01", "2010-01-05");               // not counted by the balance
    absence("E", "F3", "2010-01-01", "2010-01-05");               // no balance type
    absence("F", "F1", "2010-01-01", "2010-01-05", 7, 2);         // not the movement's first line
    absence("G", "F1", "2010-01-01", "2010-01-05");               // left out of the balance
    absence("F", "F4", "2010-01-02", "2010-01-02");

    cbs.Processa(company, config, QStringLiteral("2010"), 0);
    ASSERT_TRUE(cbs.Processou());
    EXPECT_TRUE(cbs.ErrosProcessa().vazio()) << cbs.ErrosProcessa().primeiro.toStdString();
    EXPECT_EQ(cbs.NumMeses(), 3);
    const auto flags = cbs.clsFaltasInicioFim();
    ASSERT_EQ(flags->Count(), 2);
    EXPECT_EQ(flags->Item(1)->Codigo(), QStringLiteral("A"));
    EXPECT_EQ(flags->Item(1)->Total1(), Currency(1));
    EXPECT_EQ(flags->Item(1)->Total2(), Currency(0));
    EXPECT_EQ(flags->Item(2)->Codigo(), QStringLiteral("C"));
    EXPECT_EQ(flags->Item(2)->Total1(), Currency(0));
    EXPECT_EQ(flags->Item(2)->Total2(), Currency(1));

    cbs.Processa(company, config, QStringLiteral("2011"), 0);
    EXPECT_EQ(cbs.NumMeses(), 0);
    EXPECT_EQ(cbs.clsFaltasInicioFim()->Count(), 0);
}

QUORVATH_INSTANTIATE_ENGINES(ProcessaTest);

class ConfiguraBalancoSocialTest : public testsupport::EngineTest {};

TEST_P(ConfiguraBalancoSocialTest, OneRowIsWrittenAndRead)
{
    if (!startWithStandardDatabases())
        return;
    ConfiguraBalancoSocial cfg;
    cfg.ConverteFaltas = 1;
    cfg.Categoria3 = QStringLiteral(" 03");
    cfg.Acum21 = QStringLiteral("A21");
    cfg.Acum549 = QStringLiteral("Z");
    db::DbError e;
    ASSERT_TRUE(cfg.Grava(company, &e)) << e.text().toStdString();
    cfg.Acum549 = QStringLiteral("Y");
    ASSERT_TRUE(cfg.Grava(company, &e)) << e.text().toStdString();
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT COUNT(*) FROM ConfiguraBalancoSocial")).toInt(), 1);
    // Empty fields are stored as empty texts, not Null.
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT COUNT(*) FROM ConfiguraBalancoSocial WHERE categoria1 = ''")).toInt(), 1);

    ConfiguraBalancoSocial read;
    bool found = false;
    ASSERT_TRUE(read.Ler(company, &found, &e));
    EXPECT_TRUE(found);
    EXPECT_EQ(read.ConverteFaltas, 1);
    EXPECT_EQ(read.Categoria3, QStringLiteral(" 03"));  // stored untrimmed
    EXPECT_EQ(read.Acum21, QStringLiteral("A21"));
    EXPECT_EQ(read.Acum549, QStringLiteral("Y"));
    EXPECT_EQ(ConfiguraBalancoSocial::colunas().size(), 47);

    // A second row is never read nor written; Null columns leave what was there.
    ASSERT_TRUE(company.execute(QStringLiteral("INSERT INTO ConfiguraBalancoSocial (categoria1) VALUES ('SEGUNDA')")));
    ASSERT_TRUE(company.execute(QStringLiteral("UPDATE ConfiguraBalancoSocial SET Acum21 = NULL, ConverteFaltas = NULL "
                                               "WHERE categoria1 = ''")));
    ConfiguraBalancoSocial kept;
    kept.Acum21 = QStringLiteral("antes");
    ASSERT_TRUE(kept.Ler(company, &found, &e));
    EXPECT_EQ(kept.Acum21, QStringLiteral("antes"));
    EXPECT_EQ(kept.ConverteFaltas, 0);
    EXPECT_TRUE(kept.Categoria1.isEmpty());
    kept.Grava(company, &e);
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT COUNT(*) FROM ConfiguraBalancoSocial WHERE categoria1 = 'SEGUNDA' "
                                            "AND Acum21 IS NULL")).toInt(), 1);

    // No row: nothing found, nothing changed.
    ASSERT_TRUE(company.execute(QStringLiteral("DELETE FROM ConfiguraBalancoSocial")));
    ConfiguraBalancoSocial none;
    none.Categoria1 = QStringLiteral("x");
    ASSERT_TRUE(none.Ler(company, &found, &e));
    EXPECT_FALSE(found);
    EXPECT_EQ(none.Categoria1, QStringLiteral("x"));
}

QUORVATH_INSTANTIATE_ENGINES(ConfiguraBalancoSocialTest);

}  // namespace
