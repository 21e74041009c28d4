#include "accounting/journalwriter.h"
#include "accounting_fixture.h"
#include "common/numbers/currency_db.h"

namespace {

using accountingtest::exec;

class JournalWriterTest : public accountingtest::AccountingDbTest {
protected:
    JournalLine line(qint16 tipoTabela = 0)
    {
        JournalLine l;
        l.Conta = QStringLiteral("62.1.1");
        l.Numero = QStringLiteral("N0001");
        l.Descricao = QString(60, QLatin1Char('x')).replace(0, 5, QStringLiteral("Venc."));
        l.Valor = Currency::parse(u"10.005");
        l.Afecta = QStringLiteral("D");
        l.Data = QStringLiteral("2009-03-31");
        l.Diario = QStringLiteral("10");
        l.ValRecap = Currency::parse(u"1.234");
        l.Sinal = 1;
        l.Integracao = 3;
        l.DataIntegracao = l.Data;
        l.Utilizador = QStringLiteral("ana");
        l.DataSys = QDateTime(QDate(2009, 4, 1), QTime(10, 30));
        l.TipoTabela = tipoTabela;
        l.ChaveIntegracaoMovReq = QStringLiteral("chave-1");
        return l;
    }

    qint64 auditRows() { return count(config, QStringLiteral("RegistoAuditoria")); }
};

TEST_P(JournalWriterTest, ALineGoesIntoTheJournalWithItsAuditEntry)
{
    const qint32 key = InsertMovDiarioContab(accounting, line());
    ASSERT_GT(key, 0) << prompt.messages().join(QLatin1Char('|')).toStdString();
    db::Recordset rs = accounting.query(
        QStringLiteral("SELECT Contacp, Contasp, Descricao, Valor, ValRecap, Afecta, Sinal, Integracao, TipoTabela, "
                       "Utilizador, ChaveIntegracaoMovReq, Contribuinte FROM MovDiario WHERE NumRegisto = ?"),
        {key});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(QStringLiteral("Contacp")).toString(), QStringLiteral("62.1.1"));
    EXPECT_EQ(rs.field(QStringLiteral("Contasp")).toString(), QStringLiteral("6211"));
    EXPECT_EQ(rs.field(QStringLiteral("Descricao")).toString(), line().Descricao.left(40));
    EXPECT_EQ(currencyOrZero(rs.field(QStringLiteral("Valor"))), Currency::parse(u"10.01"));
    EXPECT_EQ(currencyOrZero(rs.field(QStringLiteral("ValRecap"))), Currency::parse(u"1.23"));
    EXPECT_EQ(rs.field(QStringLiteral("Sinal")).toInt(), 1);
    EXPECT_EQ(rs.field(QStringLiteral("Integracao")).toInt(), 3);
    EXPECT_EQ(rs.field(QStringLiteral("ChaveIntegracaoMovReq")).toString(), QStringLiteral("chave-1"));
    EXPECT_EQ(rs.field(QStringLiteral("Contribuinte")).toString(), QString());

    db::Recordset audit = config.query(QStringLiteral(
        "SELECT Modulo, Accao, Registo, FormCaption, Valor, UID, CodEmpresa, DataMov FROM RegistoAuditoria"));
    ASSERT_FALSE(audit.eof());
    EXPECT_EQ(audit.field(QStringLiteral("Modulo")).toString(), QStringLiteral("M"));
    EXPECT_EQ(audit.field(QStringLiteral("Accao")).toString(), QStringLiteral("N"));
    EXPECT_TRUE(audit.field(QStringLiteral("Registo")).toString().startsWith(QStringLiteral("62.1.1 - N0001 - 10 - ")));
    EXPECT_EQ(audit.field(QStringLiteral("FormCaption")).toString(), QStringLiteral("Movimentos no Diário"));
    EXPECT_EQ(currencyOrZero(audit.field(QStringLiteral("Valor"))), Currency::parse(u"10.005"));
    EXPECT_EQ(audit.field(QStringLiteral("UID")).toString(), QStringLiteral("ana"));
    EXPECT_EQ(audit.field(QStringLiteral("CodEmpresa")).toString(), QStringLiteral("0001"));
    audit.moveNext();
    EXPECT_TRUE(audit.eof());
    EXPECT_TRUE(prompt.shown.isEmpty());

    // Another table kind: the line, but no audit entry.
    EXPECT_GT(InsertMovDiarioContab(accounting, line(1)), key);
    EXPECT_EQ(count(accounting, QStringLiteral("MovDiario")), 2);
    EXPECT_EQ(auditRows(), 1);
}

TEST_P(JournalWriterTest, NothingStaysOfALineThatDoesNotStand)
{
    // Inside the caller's transaction: a rollback takes the line with it.
    {
        db::Transaction tx(accounting);
        ASSERT_TRUE(tx.active());
        EXPECT_GT(InsertMovDiarioContab(accounting, line(1)), 0);
        tx.rollback();
    }
    EXPECT_EQ(count(accounting, QStringLiteral("MovDiario")), 0);

    struct Case {
        const char* name;
        std::function<void(JournalLine&)> change;
        const char* message;  // the beginning of the error shown
    };
    const Case cases[] = {
        {"a text longer than its parameter", [](JournalLine& l) { l.Numero = QString(13, QLatin1Char('9')); },
         "8152\nO valor do parâmetro @numero excede 12"},
        {"decimals never read", [](JournalLine&) { gSession().CasasDecValLido = false; },
         "50000\nAs casas decimais"},
    };
    for (const Case& c : cases) {
        prompt.shown.clear();
        JournalLine l = line();
        c.change(l);
        EXPECT_EQ(InsertMovDiarioContab(accounting, l), 0) << c.name;
        ASSERT_EQ(prompt.messages().size(), 1) << c.name;
        EXPECT_TRUE(prompt.messages().first().startsWith(QString::fromUtf8(c.message)))
            << c.name << ": " << prompt.messages().first().toStdString();
        gSession().CasasDecValLido = true;
    }

    // The procedure fails (its table is gone): the message, 0, no audit entry.
    prompt.shown.clear();
    exec(accounting, QStringLiteral("DROP TABLE MovDiario"));
    EXPECT_EQ(InsertMovDiarioContab(accounting, line()), 0);
    EXPECT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(auditRows(), 0);
}

TEST_P(JournalWriterTest, ANamedCompanyIsWrittenThroughAConnectionOfItsOwn)
{
    db::Connection second;
    db::DbError e;
    ASSERT_TRUE(server().open(second, QStringLiteral("Dravelo02"), &e)) << e.text().toStdString();
    const qint32 key = InsertMovDiarioContab(accounting, line(), QStringLiteral("Dravelo02"));
    EXPECT_GT(key, 0) << prompt.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(count(second, QStringLiteral("MovDiario")), 1);
    EXPECT_EQ(count(accounting, QStringLiteral("MovDiario")), 0);
    EXPECT_EQ(auditRows(), 1);

    // A name that is no accounting company, or one that is not there: the
    // message and 0, and nothing through the connection passed.
    for (const char* name : {"Dravelo09", "Tovrana0001", "DraveloConfig", "Dravelo01;x"}) {
        prompt.shown.clear();
        EXPECT_EQ(InsertMovDiarioContab(accounting, line(), QString::fromLatin1(name)), 0) << name;
        EXPECT_EQ(prompt.messages().size(), 1) << name;
    }
    EXPECT_EQ(count(accounting, QStringLiteral("MovDiario")), 0);
    EXPECT_EQ(count(second, QStringLiteral("MovDiario")), 1);
    EXPECT_EQ(auditRows(), 1);
}

TEST_P(JournalWriterTest, SettingsOfTheAccountingCompany)
{
    exec(accounting, QStringLiteral("INSERT INTO Configura (CasasDecVal, codivaauto, ArreIva) VALUES (2, NULL, 3)"));
    db::Connection second;
    db::DbError e;
    ASSERT_TRUE(server().open(second, QStringLiteral("Dravelo02"), &e)) << e.text().toStdString();
    exec(second, QStringLiteral("INSERT INTO Configura (CasasDecVal, codivaauto, ArreIva) VALUES (0, 1, 0)"));

    const QVariant casas = GetContabConfiguraValue(QStringLiteral("casasdecval"), false);
    EXPECT_NE(casas.typeId(), QMetaType::QString);
    EXPECT_EQ(casas.toInt(), 2);
    EXPECT_EQ(GetContabConfiguraValue(QStringLiteral("codivaauto"), false), QVariant(QStringLiteral("")));
    EXPECT_EQ(GetContabConfiguraValue(QStringLiteral("codivaauto"), true).toInt(), 1);
    for (const char* column : {"NaoExiste", "CasasDecVal FROM Configura; DROP TABLE MovDiario --", "1"})
        EXPECT_EQ(GetContabConfiguraValue(QString::fromLatin1(column), false), QVariant(QStringLiteral("")))
            << column;
    EXPECT_TRUE(accounting.dialect().tableExists(accounting, QStringLiteral("MovDiario")));
    EXPECT_TRUE(prompt.shown.isEmpty());

    // No row: empty.
    exec(second, QStringLiteral("DELETE FROM Configura"));
    EXPECT_EQ(GetContabConfiguraValue(QStringLiteral("ArreIva"), true), QVariant(QStringLiteral("")));

    settings(QStringLiteral("09"), QVariant());
    EXPECT_EQ(GetContabConfiguraValue(QStringLiteral("CasasDecVal"), false), QVariant(QStringLiteral("")));
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Ligação ao Ostranel Não Disponível!")});
    EXPECT_FALSE(gSession().LastErrDescription.isEmpty());
}

QUORVATH_INSTANTIATE_ENGINES(JournalWriterTest);

}  // namespace
