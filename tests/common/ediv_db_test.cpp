#include "common/ediv.h"
#include "common/rights/installation_identities.h"
#include "common/session/session_values.h"
#include "common/db/tabelas.h"
#include "support/prompt_recorder.h"
#include "support/scratch_server.h"

#include <QThread>
#include <gtest/gtest.h>
#include <thread>

namespace {

class DatabaseHelpers : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        if (!startWithStandardDatabases())
            return;
        gSession() = SessionValues();
        gSession().UserLogin = QStringLiteral("ana");
        gSession().CodEmpresa = QStringLiteral("0001");
        InstallationIdentities::set(InstallationIdentities());
    }
    void TearDown() override
    {
        gSession() = SessionValues();
        InstallationIdentities::set(InstallationIdentities());
        EngineTest::TearDown();
    }

    void addPrintObj(const QString& codigo)
    {
        ASSERT_TRUE(company.execute(QStringLiteral("INSERT INTO PrintObjs (Codigo, Descricao) VALUES (?, ?)"),
                                    {codigo, QStringLiteral("Objecto ") + codigo}))
            << company.lastError().text().toStdString();
    }

    int auditRows(const QString& accao = QStringLiteral("E"))
    {
        return company.scalar(QStringLiteral("SELECT COUNT(*) FROM TovranaConfig.RegistoAuditoria WHERE Accao = ?"),
                              {accao})
            .toInt();
    }

    testsupport::PromptRecorder prompts;
};

TEST_P(DatabaseHelpers, GetFieldValueTellsEmptyFromNull)
{
    EDiv& e = gEDiv();
    addPrintObj(QStringLiteral("7"));
    ASSERT_TRUE(company.execute(QStringLiteral("INSERT INTO PrintObjs (Codigo) VALUES ('8')")));

    const QVariant found = e.GetFieldValue(company, QStringLiteral("SELECT Descricao FROM PrintObjs WHERE Codigo = ?"),
                                           QStringLiteral("descricao"), {QStringLiteral("7")});
    EXPECT_EQ(found.toString(), QStringLiteral("Objecto 7"));

    const QVariant none = e.GetFieldValue(company, QStringLiteral("SELECT Descricao FROM PrintObjs WHERE Codigo = 'x'"),
                                          QStringLiteral("Descricao"));
    EXPECT_TRUE(isEmptyValue(none));
    EXPECT_EQ(none.toString(), QString());
    EXPECT_EQ(none.toInt(), 0);

    EXPECT_TRUE(isNullValue(e.GetFieldValue(company, QStringLiteral("SELECT Descricao FROM PrintObjs WHERE Codigo = '8'"),
                                            QStringLiteral("Descricao"))));
    EXPECT_TRUE(isNullValue(e.GetFieldValue(company, QStringLiteral("SELECT Descricao FROM PrintObjs"),
                                            QStringLiteral("NaoExiste"))));
    EXPECT_TRUE(isNullValue(e.GetFieldValue(company, QStringLiteral("SELECT * FROM TabelaQueNaoExiste"),
                                            QStringLiteral("x"))));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_P(DatabaseHelpers, IsVazioRunSQLAndVerSeExiste)
{
    EDiv& e = gEDiv();
    db::Recordset empty = company.query(QStringLiteral("SELECT Codigo FROM PrintObjs"));
    EXPECT_TRUE(e.IsVazio(empty));
    empty.close();
    EXPECT_FALSE(e.IsVazio(empty));
    EXPECT_FALSE(e.IsVazio(db::Recordset()));

    addPrintObj(QStringLiteral("1"));
    db::Recordset rows = company.query(QStringLiteral("SELECT Codigo FROM PrintObjs"));
    EXPECT_FALSE(e.IsVazio(rows));
    rows.moveNext();
    EXPECT_TRUE(rows.eof());
    EXPECT_FALSE(e.IsVazio(rows));

    EXPECT_FALSE(e.RunSQL(company, QStringLiteral("UPDATE PrintObjs SETT Codigo = '2'")));
    EXPECT_TRUE(e.RunSQL(company, QStringLiteral("UPDATE PrintObjs SET Descricao = ? WHERE Codigo = ?"),
                         {QStringLiteral("d'Ouro"), QStringLiteral("nenhum")}));
    EXPECT_TRUE(e.RunSQL(company, QStringLiteral("UPDATE PrintObjs SET Descricao = ? WHERE Codigo = ?"),
                         {QStringLiteral("d'Ouro"), QStringLiteral("1")}));
    EXPECT_TRUE(e.VerSeExiste(company, QStringLiteral("SELECT 1 FROM PrintObjs WHERE Descricao = ?"),
                              {QStringLiteral("d'Ouro")}));
    EXPECT_FALSE(e.VerSeExiste(company, QStringLiteral("SELECT 1 FROM PrintObjs WHERE Codigo = '9'")));
    EXPECT_FALSE(e.VerSeExiste(company, QStringLiteral("SELECT 1 FROM Nada")));
    EXPECT_TRUE(company.lastError().isError());
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_P(DatabaseHelpers, InsertAndUpdateStatementsBindTheirValues)
{
    EDiv& e = gEDiv();
    ASSERT_TRUE(company.execute(QStringLiteral("CREATE TABLE T (a INTEGER, b INTEGER, c VARCHAR(20))")));
    QVariantList values{5, true, QStringLiteral("O'Neil")};
    const EDiv::Statement insert =
        e.InsertSQL(QStringLiteral(" T "), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, values);
    EXPECT_EQ(insert.sql, QStringLiteral("INSERT INTO T (a,b,c) VALUES (?, ?, ?)"));
    EXPECT_EQ(values.at(1).toInt(), -1);
    ASSERT_TRUE(e.RunSQL(company, insert.sql, insert.params));
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT c FROM T WHERE b = -1")).toString(), QStringLiteral("O'Neil"));

    QVariantList changes{false, QStringLiteral("Ana")};
    const EDiv::Statement update = e.UpdateSQL(QStringLiteral("T"), {QStringLiteral("b"), QStringLiteral("c")}, changes,
                                               db::Filter(QStringLiteral("a"), 5));
    EXPECT_EQ(update.sql, QStringLiteral("UPDATE T SET b=?,c=? WHERE a = ?"));
    ASSERT_TRUE(e.RunSQL(company, update.sql, update.params));
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT c FROM T WHERE b = 0")).toString(), QStringLiteral("Ana"));

    // Names that are not identifiers, and values of no writable kind, give no statement.
    EXPECT_FALSE(e.InsertSQL(QStringLiteral("T; DROP TABLE T"), {QStringLiteral("a")}, QVariantList{1}).isValid());
    EXPECT_FALSE(e.InsertSQL(QStringLiteral("T"), {QStringLiteral("a b")}, QVariantList{1}).isValid());
    EXPECT_FALSE(e.InsertSQL(QStringLiteral("T"), {QStringLiteral("a")}, QVariantList{nullValue()}).isValid());
    EXPECT_FALSE(e.UpdateSQL(QStringLiteral("T"), {QStringLiteral("a")}, QVariantList{1},
                             db::Filter(QStringLiteral("a=1 OR 1"), 1))
                     .isValid());
    // No condition would change every row: refused. A condition that matches nothing changes none.
    EXPECT_FALSE(e.UpdateSQL(QStringLiteral("T"), {QStringLiteral("a")}, QVariantList{1}, db::Filter()).isValid());
    const EDiv::Statement none = e.UpdateSQL(QStringLiteral("T"), {QStringLiteral("c")}, QVariantList{QStringLiteral("x")},
                                             db::Filter::none());
    ASSERT_TRUE(e.RunSQL(company, none.sql, none.params));
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT COUNT(*) FROM T WHERE c = 'x'")).toInt(), 0);
}

TEST_P(DatabaseHelpers, GetNextNumeroKeepsAboveTheTableFloor)
{
    EXPECT_EQ(GetNextNumero(company, QStringLiteral("PrintObjs"), QStringLiteral("Codigo")), QStringLiteral("10001"));
    EXPECT_EQ(GetNextNumero(company, QStringLiteral("Actualiza"), QStringLiteral("Versao")), QStringLiteral("1"));

    addPrintObj(QStringLiteral("5000"));
    EXPECT_EQ(GetNextNumero(company, QStringLiteral("PRINTOBJS"), QStringLiteral("Codigo")), QStringLiteral("10001"));
    addPrintObj(QStringLiteral("9999"));
    EXPECT_EQ(GetNextNumero(company, QStringLiteral("PRINTOBJS"), QStringLiteral("Codigo")), QStringLiteral("10000"));
    addPrintObj(QStringLiteral("12000"));
    EXPECT_EQ(GetNextNumero(company, QStringLiteral("PRINTOBJS"), QStringLiteral("Codigo")), QStringLiteral("12001"));

    // Codes are text: "12000" is above "9999" as a number.
    db::Filter below(QStringLiteral("Codigo"), QStringLiteral("5000"));
    EXPECT_EQ(GetNextNumero(company, QStringLiteral("PrintObjs"), QStringLiteral("Codigo"), below),
              QStringLiteral("10001"));

    // The maintenance login numbers below the floor.
    InstallationIdentities ids;
    ids.maintenanceLogin = QStringLiteral("MANUT");
    ids.maintenancePasswordDigests = {InstallationIdentities::passwordDigest(QStringLiteral("segredo"))};
    InstallationIdentities::set(ids);
    gSession().UserLogin = QStringLiteral("manut");
    gSession().UserPassword = QStringLiteral("SEGREDO");
    ASSERT_TRUE(IsUtilizadorManutencao());
    EXPECT_EQ(GetNextNumero(company, QStringLiteral("PrintObjs"), QStringLiteral("Codigo"), below),
              QStringLiteral("5001"));
    gSession().UserPassword = QStringLiteral("outra");
    EXPECT_FALSE(IsUtilizadorManutencao());
}

TEST_P(DatabaseHelpers, GetNextNumeroThatCannotReadGivesNoNumber)
{
    // "1" would be a number below the floor, and may be taken.
    const struct {
        const char* what;
        QString table;
        QString field;
        db::Filter condition;
    } cases[] = {
        {"missing table", QStringLiteral("NaoExiste"), QStringLiteral("Codigo"), {}},
        {"missing field", QStringLiteral("PrintObjs"), QStringLiteral("NaoExiste"), {}},
        {"field that is no name", QStringLiteral("PrintObjs"), QStringLiteral("Codigo FROM x --"), {}},
        {"condition column that is no name", QStringLiteral("PrintObjs"), QStringLiteral("Codigo"),
         db::Filter(QStringLiteral("Codigo) OR (1"), 1)},
    };
    for (const auto& c : cases) {
        db::DbError e;
        EXPECT_EQ(GetNextNumero(company, c.table, c.field, c.condition, &e), QString()) << c.what;
        EXPECT_TRUE(e.isError()) << c.what;
        const NumberReservation r = ReserveNextNumero(company, c.table, c.field, c.condition);
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_TRUE(r.error().isError()) << c.what;
        EXPECT_EQ(company.transactionDepth(), 0) << c.what;
    }
    company.close();
    db::DbError e;
    EXPECT_EQ(GetNextNumero(company, QStringLiteral("PrintObjs"), QStringLiteral("Codigo"), {}, &e), QString());
    EXPECT_TRUE(e.isError());
    EXPECT_FALSE(ReserveNextNumero(company, QStringLiteral("PrintObjs"), QStringLiteral("Codigo")).ok());
}

TEST_P(DatabaseHelpers, TwoConnectionsNumberingAtOnceGetTwoNumbers)
{
    addPrintObj(QStringLiteral("10006"));
    // Proposals alone may meet; the unique code keeps the second insert out.
    db::Connection other;
    ASSERT_TRUE(server().open(other, QStringLiteral("Tovrana0001")));
    const QString a = GetNextNumero(company, QStringLiteral("PrintObjs"), QStringLiteral("Codigo"));
    const QString b = GetNextNumero(other, QStringLiteral("PrintObjs"), QStringLiteral("Codigo"));
    ASSERT_EQ(a, QStringLiteral("10007"));
    ASSERT_EQ(b, a);
    addPrintObj(a);
    EXPECT_FALSE(other.execute(QStringLiteral("INSERT INTO PrintObjs (Codigo) VALUES (?)"), {b}));
    other.close();

    // A reservation holds the number until its insert is committed: the
    // second workstation waits and gets the next one.
    NumberReservation first = ReserveNextNumero(company, QStringLiteral("PrintObjs"), QStringLiteral("Codigo"));
    ASSERT_TRUE(first.ok()) << first.error().text().toStdString();
    EXPECT_EQ(first.numero(), QStringLiteral("10008"));
    QString second;
    QString secondError;
    std::thread workstation([&] {
        db::Connection c;
        if (!server().open(c, QStringLiteral("Tovrana0001"))) {
            secondError = QStringLiteral("cannot open");
            return;
        }
        NumberReservation r = ReserveNextNumero(c, QStringLiteral("PrintObjs"), QStringLiteral("Codigo"));
        second = r.numero();
        if (!r.ok() || !c.execute(QStringLiteral("INSERT INTO PrintObjs (Codigo) VALUES (?)"), {second}) || !r.commit())
            secondError = r.error().text() + c.lastError().text();
    });
    QThread::msleep(300);
    addPrintObj(first.numero());
    EXPECT_TRUE(first.commit());
    workstation.join();
    EXPECT_TRUE(secondError.isEmpty()) << secondError.toStdString();
    EXPECT_EQ(second, QStringLiteral("10009"));
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT COUNT(DISTINCT Codigo) FROM PrintObjs")).toInt(),
              company.scalar(QStringLiteral("SELECT COUNT(*) FROM PrintObjs")).toInt());

    // A reservation that ends without commit undoes the caller's insert.
    {
        NumberReservation dropped = ReserveNextNumero(company, QStringLiteral("PrintObjs"), QStringLiteral("Codigo"));
        ASSERT_TRUE(dropped.ok());
        addPrintObj(dropped.numero());
    }
    EXPECT_EQ(company.transactionDepth(), 0);
    EXPECT_EQ(GetNextNumero(company, QStringLiteral("PrintObjs"), QStringLiteral("Codigo")), QStringLiteral("10010"));
}

TEST(MaintenanceLogin, IsOffUnlessTheInstallationNamesIt)
{
    InstallationIdentities::set(InstallationIdentities());
    gSession().UserLogin = QStringLiteral("");
    gSession().UserPassword = QStringLiteral("");
    EXPECT_FALSE(IsUtilizadorManutencao());
    gSession() = SessionValues();
}

TEST_P(DatabaseHelpers, DeleteRegistoWritesOneAuditEntryPerDeletedRow)
{
    addPrintObj(QStringLiteral("1"));
    addPrintObj(QStringLiteral("2"));
    const qint32 first = company.scalar(QStringLiteral("SELECT NumRegisto FROM PrintObjs WHERE Codigo = '1'")).toInt();

    EXPECT_TRUE(DeleteRegisto(QStringLiteral("PrintObjs"), 999999, company, QStringLiteral("Objectos"),
                              QStringLiteral("DO"), QStringLiteral("x"), Currency(), QString(), true));
    EXPECT_EQ(auditRows(), 0);

    EXPECT_TRUE(DeleteRegisto(QStringLiteral("PrintObjs"), first, company, QStringLiteral("Objectos"),
                              QStringLiteral("DO"), QStringLiteral("1 - Objecto 1"), Currency(), QString(), true));
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT COUNT(*) FROM PrintObjs")).toInt(), 1);
    EXPECT_EQ(auditRows(), 1);
    db::Recordset rs = company.query(QStringLiteral("SELECT CodEmpresa, Modulo, Registo, FormCaption, UID, Hora "
                                                    "FROM TovranaConfig.RegistoAuditoria"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(QStringLiteral("CodEmpresa")).toString(), QStringLiteral("0001"));
    EXPECT_EQ(rs.field(QStringLiteral("Modulo")).toString(), QStringLiteral("DO"));
    EXPECT_EQ(rs.field(QStringLiteral("Registo")).toString(), QStringLiteral("1 - Objecto 1"));
    EXPECT_EQ(rs.field(QStringLiteral("FormCaption")).toString(), QStringLiteral("Objectos"));
    EXPECT_EQ(rs.field(QStringLiteral("UID")).toString(), QStringLiteral("ana"));
    EXPECT_EQ(rs.field(QStringLiteral("Hora")).toString().size(), 5);
    rs.close();
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(company.transactionDepth(), 0);
}

TEST_P(DatabaseHelpers, DeleteRegistoUndoesTheDeleteWhenItsEntryFails)
{
    addPrintObj(QStringLiteral("1"));
    const qint32 id = company.scalar(QStringLiteral("SELECT NumRegisto FROM PrintObjs")).toInt();
    // The audit refuses a module code longer than two characters.
    for (const bool transaction : {true, false}) {
        EXPECT_FALSE(DeleteRegisto(QStringLiteral("PrintObjs"), id, company, QStringLiteral("Objectos"),
                                   QStringLiteral("DOC"), QStringLiteral("1"), Currency(), QString(), transaction));
        EXPECT_EQ(company.scalar(QStringLiteral("SELECT COUNT(*) FROM PrintObjs")).toInt(), 1);
        EXPECT_EQ(auditRows(), 0);
        EXPECT_EQ(company.transactionDepth(), 0);
    }
    ASSERT_EQ(prompts.messages().size(), 2);
    EXPECT_TRUE(prompts.messages().at(0).contains(QStringLiteral(" - ")));
}

TEST_P(DatabaseHelpers, DeleteRegistoOnAMissingTableShowsTheError)
{
    EXPECT_FALSE(DeleteRegisto(QStringLiteral("NaoExiste"), 1, company, QStringLiteral("Objectos"),
                               QStringLiteral("DO"), QStringLiteral("1"), Currency(), QString(), true));
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("208 - Invalid object name 'NaoExiste'.")});
    EXPECT_EQ(company.transactionDepth(), 0);
}

TEST_P(DatabaseHelpers, SaveObsFolhaInsertsThenUpdatesTheSheetsRow)
{
    auto notes = [this](const char* column) {
        return company.scalar(QStringLiteral("SELECT %1 FROM HistObsFolhas").arg(QLatin1String(column))).toString();
    };
    EXPECT_TRUE(SaveObsFolha(company, QStringLiteral("2009"), 3, 1, 2, QStringLiteral("M1"), QStringLiteral("Declaro"),
                             QStringLiteral("Geral"), QStringLiteral("Capa"), QStringLiteral("2009-03-31")));
    EXPECT_TRUE(SaveObsFolha(company, QStringLiteral("2009"), 3, 1, 2, QStringLiteral("M1"), QStringLiteral("Declaro"),
                             QStringLiteral("d'Água"), QString(), QStringLiteral("2009-04-01")));
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT COUNT(*) FROM HistObsFolhas")).toInt(), 1);
    EXPECT_EQ(notes("Folha_ObsGeral"), QStringLiteral("d'Água"));
    EXPECT_EQ(notes("Folha_ObsContraCapa"), QString());
    EXPECT_EQ(notes("DataEmissao"), QStringLiteral("2009-04-01"));

    // Another sheet of the same month is a row of its own.
    EXPECT_TRUE(SaveObsFolha(company, QStringLiteral("2009"), 3, 2, 2, QStringLiteral("M1"), QString(), QString(),
                             QString(), QString()));
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT COUNT(*) FROM HistObsFolhas")).toInt(), 2);

    // Without the table the count fails: nothing is written.
    EXPECT_FALSE(SaveObsFolha(config, QStringLiteral("2009"), 3, 1, 2, QStringLiteral("M1"), QString(), QString(),
                              QString(), QString()));
}

QUORVATH_INSTANTIATE_ENGINES(DatabaseHelpers);

}  // namespace
