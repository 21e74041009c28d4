#include "accounting/tempjournal.h"
#include "accounting_fixture.h"
#include "common/lists/code_fields.h"
#include "common/numbers/currency_db.h"

namespace {

using accountingtest::exec;

// A reflection window that reflects every account onto a fixed set of
// accounts, writing them into the temporary journal, and records its calls.
class FakeReflectionWindow final : public ReflectionWindow {
public:
    struct Log {
        QStringList calls;
        QString conta;
        bool silent = false;
    };

    FakeReflectionWindow(Log& log, QStringList accounts, bool failWriting)
        : m_log(log), m_accounts(std::move(accounts)), m_failWriting(failWriting)
    {
    }

    bool ShowIns(db::Connection&, qint16, const QString&, const QString& conta, const QString& afecta, Currency valor,
                 const QString& data, const QString& diario, const QString&, const QString& numero, bool silencioso,
                 qint16 integracao, const QString&, const QString&, const QString&, qint16, qint32,
                 db::DbError*) override
    {
        m_log.calls << QStringLiteral("ShowIns");
        m_log.conta = conta;
        m_log.silent = silencioso;
        m_afecta = afecta;
        m_valor = valor;
        m_data = data;
        m_diario = diario;
        m_numero = numero;
        m_integracao = integracao;
        return true;
    }

    bool GravaLancamentosRefletidos(db::Connection& conn, bool diarioTemporario, const QString&, const QString&,
                                    const QString&, db::DbError* error) override
    {
        m_log.calls << QStringLiteral("Grava");
        if (!diarioTemporario)
            return false;
        for (const QString& account : m_accounts) {
            JournalLine l;
            l.Conta = account;
            l.Numero = m_numero;
            l.Descricao = QStringLiteral("Reflexo");
            l.Valor = m_valor;
            l.Afecta = m_afecta;
            l.Data = m_data;
            l.Diario = m_diario;
            l.Sinal = m_afecta == QLatin1String("C") ? -1 : 1;
            l.Integracao = m_integracao;
            l.Utilizador = QStringLiteral("ana");
            if (InsertTempMovDiario(conn, l, error) == 0)
                return false;
            const QString plain = RemovePontos(account);
            m_refletiu |= plain.startsWith(QLatin1Char('9')) ? 1 : plain.startsWith(QLatin1Char('0')) ? 2 : 0;
        }
        if (m_failWriting)
            return db::fail(error, db::DbError::other(50000, QStringLiteral("falha do modelo")));
        return true;
    }

    bool PoeLancamentosReflectidosNoTempIntegra(cIntPocLanca&, cIntPocLancaCOL& linhas, db::DbError*) override
    {
        m_log.calls << QStringLiteral("Poe");
        for (const QString& account : m_accounts) {
            linhas.Linhas << cIntPocLanca{account, 0};
            const QString plain = RemovePontos(account);
            m_refletiu |= plain.startsWith(QLatin1Char('9')) ? 1 : plain.startsWith(QLatin1Char('0')) ? 2 : 0;
        }
        return true;
    }

    qint16 Refletiu() const override { return m_refletiu; }

private:
    Log& m_log;
    QStringList m_accounts;
    bool m_failWriting;
    QString m_afecta, m_data, m_diario, m_numero;
    Currency m_valor;
    qint16 m_integracao = 0;
    qint16 m_refletiu = 0;
};

class TempJournalTest : public accountingtest::AccountingDbTest {
protected:
    void SetUp() override
    {
        AccountingDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(CreateTempMovDiario(accounting)) << accounting.lastError().text().toStdString();
        useWindow({QStringLiteral("91.1"), QStringLiteral("02.1")});
        // Account 6211 has a reflection template.
        exec(accounting, QStringLiteral("INSERT INTO templatesreflexaoramos (codigo, tipo, contaprincipalsp) "
                                        "VALUES ('', 0, '6211')"));
    }

    void TearDown() override
    {
        SetReflectionWindowFactory({});
        AccountingDbTest::TearDown();
    }

    void useWindow(QStringList accounts, bool failWriting = false)
    {
        SetReflectionWindowFactory([this, accounts, failWriting] {
            return std::make_unique<FakeReflectionWindow>(log, accounts, failWriting);
        });
    }

    bool add(const QString& conta, const QString& afecta, qint16 reflexao, const QString& valor = QStringLiteral("10.005"),
             db::DbError* error = nullptr)
    {
        return InsertLancamentoDiario(accounting, QStringLiteral("00001"), QStringLiteral("Ana Silva"), conta,
                                      QStringLiteral("10"), afecta, QStringLiteral("IVA1"),
                                      QString(60, QLatin1Char('d')), Currency::parse(valor), reflexao,
                                      QStringLiteral("2009-03-31"), QStringLiteral("N0001"), error);
    }

    struct Row {
        qint64 numRegisto;
        QString contacp, contasp, afecta;
        int sinal, reflete;
        Currency valor;
    };
    QList<Row> rows()
    {
        QList<Row> out;
        db::Recordset rs = accounting.query(QStringLiteral(
            "SELECT NumRegisto, Contacp, Contasp, Afecta, Sinal, Reflete, Valor FROM tmp_MovDiario ORDER BY NumRegisto"));
        for (; rs.ok() && !rs.eof(); rs.moveNext())
            out << Row{rs.field(0).toLongLong(), rs.field(1).toString(), rs.field(2).toString(),
                       rs.field(3).toString(), rs.field(4).toInt(),   rs.field(5).toInt(),
                       currencyOrZero(rs.field(6))};
        return out;
    }

    FakeReflectionWindow::Log log;
};

TEST_P(TempJournalTest, LinesTakeTheirSignFromAfectaAlone)
{
    struct Case {
        const char* afecta;
        const char* valor;
        int sinal;
    };
    const Case cases[] = {{"D", "10.005", 1}, {"C", "10.005", -1}, {"d", "-3", 0}};
    for (const Case& c : cases)
        ASSERT_TRUE(add(QStringLiteral("62.1.1"), QString::fromLatin1(c.afecta), 0, QString::fromLatin1(c.valor)));
    const QList<Row> r = rows();
    ASSERT_EQ(r.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r[i].numRegisto, i + 1);
        EXPECT_EQ(r[i].afecta, QString::fromLatin1(cases[i].afecta));
        EXPECT_EQ(r[i].sinal, cases[i].sinal) << cases[i].afecta;
        EXPECT_EQ(r[i].contacp, QStringLiteral("62.1.1"));
        EXPECT_EQ(r[i].contasp, QStringLiteral("6211"));
        EXPECT_EQ(r[i].reflete, 0);
    }
    EXPECT_EQ(r[0].valor, Currency::parse(u"10.01"));
    EXPECT_EQ(r[2].valor, Currency::parse(u"-3"));
    db::Recordset rs = accounting.query(QStringLiteral(
        "SELECT Descricao, Integracao, DataIntegracao, Utilizador, Empregado, NomeEmpregado, Contribuinte, "
        "DescricaoContra FROM tmp_MovDiario ORDER BY NumRegisto"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toString(), QString(40, QLatin1Char('d')));
    EXPECT_EQ(rs.field(1).toInt(), 3);
    EXPECT_EQ(rs.field(2).toString(), QStringLiteral("2009-03-31"));
    EXPECT_EQ(rs.field(3).toString(), QStringLiteral("ana"));
    EXPECT_EQ(rs.field(4).toString(), QStringLiteral("00001"));
    EXPECT_EQ(rs.field(5).toString(), QStringLiteral("Ana Silva"));
    EXPECT_EQ(rs.field(6).toString(), QString());
    EXPECT_TRUE(rs.field(7).isNull());
    // No reflection was looked for.
    EXPECT_TRUE(log.calls.isEmpty());
    EXPECT_EQ(count(accounting, QStringLiteral("MovDiario")), 0);
}

TEST_P(TempJournalTest, ReflectedLinesComeBeforeTheirLine)
{
    // Flags 0 and 2 never ask; 1 on an account without a template asks only.
    ASSERT_TRUE(add(QStringLiteral("62.1.1"), QStringLiteral("D"), 2));
    EXPECT_TRUE(log.calls.isEmpty());
    ASSERT_TRUE(add(QStringLiteral("63.1"), QStringLiteral("D"), 1));
    EXPECT_TRUE(log.calls.isEmpty());
    ASSERT_TRUE(add(QStringLiteral("62.1.1"), QStringLiteral("C"), 1));
    EXPECT_EQ(log.calls, (QStringList{QStringLiteral("ShowIns"), QStringLiteral("Grava")}));
    EXPECT_EQ(log.conta, QStringLiteral("62.1.1"));
    EXPECT_TRUE(log.silent);

    const QList<Row> r = rows();
    ASSERT_EQ(r.size(), 5);
    EXPECT_EQ(r[0].reflete, 0);
    EXPECT_EQ(r[1].reflete, 0);
    EXPECT_EQ(r[2].contacp, QStringLiteral("91.1"));
    EXPECT_EQ(r[3].contacp, QStringLiteral("02.1"));
    EXPECT_EQ(r[4].contacp, QStringLiteral("62.1.1"));
    EXPECT_EQ(r[4].reflete, 3);
    EXPECT_EQ(r[4].sinal, -1);
    for (int i = 0; i < r.size(); ++i)
        EXPECT_EQ(r[i].numRegisto, i + 1);

    // CheckReflex is asked with the account without its dots.
    EXPECT_EQ(CheckReflexConta(accounting, QStringLiteral("6.2.1.1")), 1);
    EXPECT_EQ(CheckReflexConta(accounting, QStringLiteral("62.1")), 0);
}

TEST_P(TempJournalTest, ALineAndItsReflectionsGoInTogetherOrNotAtAll)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int messages;
    };
    const Case cases[] = {
        {"the window fails after writing", [this] { useWindow({QStringLiteral("91.1")}, true); }, 0},
        {"a reflected line is refused",
         [this] { useWindow({QStringLiteral("91.1"), QString(21, QLatin1Char('9'))}); }, 1},
        {"no window", [] { SetReflectionWindowFactory({}); }, 0},
        {"no CheckReflex table", [this] { exec(accounting, QStringLiteral("DROP TABLE templatesreflexaoramos")); }, 0},
    };
    for (const Case& c : cases) {
        prompt.shown.clear();
        c.arrange();
        db::DbError e;
        EXPECT_FALSE(add(QStringLiteral("62.1.1"), QStringLiteral("D"), 1, QStringLiteral("1"), &e)) << c.name;
        EXPECT_TRUE(e.isError()) << c.name;
        EXPECT_EQ(prompt.messages().size(), c.messages) << c.name;
        EXPECT_TRUE(rows().isEmpty()) << c.name;
    }
    // The line's own insert failing is reported, and leaves nothing.
    prompt.shown.clear();
    EXPECT_FALSE(add(QString(21, QLatin1Char('6')), QStringLiteral("D"), 0));
    EXPECT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(rows().isEmpty());
    // Inside the caller's transaction too.
    {
        db::Transaction tx(accounting);
        ASSERT_TRUE(add(QStringLiteral("63"), QStringLiteral("D"), 0));
        EXPECT_FALSE(add(QString(21, QLatin1Char('6')), QStringLiteral("D"), 0));
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_EQ(rows().size(), 1);
}

TEST_P(TempJournalTest, TheJournalBelongsToItsConnection)
{
    ASSERT_TRUE(add(QStringLiteral("62.1.1"), QStringLiteral("D"), 0));
    // Created again: empty, numbered from 1.
    ASSERT_TRUE(CreateTempMovDiario(accounting));
    EXPECT_TRUE(rows().isEmpty());
    ASSERT_TRUE(add(QStringLiteral("62.1.1"), QStringLiteral("D"), 0));
    EXPECT_EQ(rows().value(0).numRegisto, 1);

    // Another connection holds its own, at the same moment.
    db::Connection other;
    db::DbError e;
    ASSERT_TRUE(server().open(other, QStringLiteral("Dravelo01"), &e)) << e.text().toStdString();
    EXPECT_FALSE(other.dialect().tableExists(other, QStringLiteral("tmp_MovDiario")));
    EXPECT_TRUE(DropTempMovDiario(other));
    ASSERT_TRUE(CreateTempMovDiario(other));
    EXPECT_EQ(count(other, QStringLiteral("tmp_MovDiario")), 0);
    EXPECT_EQ(count(accounting, QStringLiteral("tmp_MovDiario")), 1);
    // Without a journal, an insert is an error, shown.
    EXPECT_TRUE(DropTempMovDiario(other));
    JournalLine l;
    l.Conta = QStringLiteral("1");
    l.Afecta = QStringLiteral("D");
    l.Utilizador = QStringLiteral("ana");
    EXPECT_EQ(InsertTempMovDiario(other, l), 0);
    EXPECT_EQ(prompt.messages().size(), 1);

    // The real journal is untouched throughout.
    EXPECT_TRUE(DropTempMovDiario(accounting));
    EXPECT_FALSE(accounting.dialect().tableExists(accounting, QStringLiteral("tmp_MovDiario")));
    EXPECT_TRUE(accounting.dialect().tableExists(accounting, QStringLiteral("MovDiario")));
    EXPECT_EQ(count(accounting, QStringLiteral("MovDiario")), 0);
}

TEST_P(TempJournalTest, ARunLineTakesItsReflectionCode)
{
    cIntPocLanca linha{QStringLiteral("62.1.1"), 0};
    cIntPocLancaCOL linhas;
    linhas.Linhas << linha;
    db::DbError e;
    EXPECT_EQ(ProcessReflexaoConta(accounting, QStringLiteral("62.1.1"), QStringLiteral("N1"), QStringLiteral("x"),
                                   Currency::parse(u"5"), QStringLiteral("10"), QStringLiteral("2009-03-31"),
                                   QStringLiteral("D"), 3, linhas, linha, &e),
              3);
    EXPECT_FALSE(e.isError());
    EXPECT_EQ(linha.Refletiu, 3);
    EXPECT_EQ(linhas.Linhas.size(), 3);
    EXPECT_EQ(log.calls, (QStringList{QStringLiteral("ShowIns"), QStringLiteral("Poe")}));
    // An account without a template: 0, and the line is left as it was.
    cIntPocLanca other{QStringLiteral("63"), 0};
    EXPECT_EQ(ProcessReflexaoConta(accounting, QStringLiteral("63"), QStringLiteral("N1"), QStringLiteral("x"),
                                   Currency::parse(u"5"), QStringLiteral("10"), QStringLiteral("2009-03-31"),
                                   QStringLiteral("D"), 3, linhas, other, &e),
              0);
    EXPECT_EQ(linhas.Linhas.size(), 3);
    EXPECT_EQ(log.calls.size(), 2);
}

QUORVATH_INSTANTIATE_ENGINES(TempJournalTest);

}  // namespace
