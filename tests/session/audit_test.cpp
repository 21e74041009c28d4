#include "common/numbers/currency_db.h"
#include "session/company/audit.h"
#include "session/session_fixture.h"

#include <QDate>
#include <QRegularExpression>
#include <gtest/gtest.h>

using sessiontest::exec;

namespace {

class AuditTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        RegisterSessionProcedures();
    }

    struct Due {
        int daysFromToday;
        QVariant addressee;
        int situation;
        QString employee = QStringLiteral("001");
    };
    void addDue(db::Connection& c, const QString& table, const Due& d)
    {
        if (table == QStringLiteral("Agenda"))
            exec(c, QStringLiteral("INSERT INTO Agenda (DataAviso, Empregado, Assunto, UtilAviso, Situacao) "
                                   "VALUES (?, ?, 'x', ?, ?)"),
                 {QDate::currentDate().addDays(d.daysFromToday), d.employee, d.addressee, d.situation});
        else
            exec(c, QStringLiteral("INSERT INTO Lembrete (DataAviso, Assunto, UtilAviso, Situacao) VALUES (?, 'x', ?, ?)"),
                 {QDate::currentDate().addDays(d.daysFromToday), d.addressee, d.situation});
    }
};

TEST(AuditHour, TwoDigitsEach) { EXPECT_EQ(FormatLogHour(QTime(9, 5)), QStringLiteral("09:05")); }

TEST_P(AuditTest, EntryCarriesAllNineFieldsAndTheSessionCompany)
{
    gSession().UserLogin = QStringLiteral("ana");
    QString companyArg;
    db::DbError e;
    ASSERT_TRUE(InsertLogEntry(QStringLiteral("I"), QStringLiteral("I"), QStringLiteral("Entrou na Empresa 0001"),
                               QStringLiteral("Log In"), QString(), Currency(), companyArg, &e))
        << e.text().toStdString();
    EXPECT_EQ(companyArg, QStringLiteral("0001"));

    QString other = QStringLiteral("0002");
    ASSERT_TRUE(InsertLogEntry(QStringLiteral("TB"), QStringLiteral("N"), QStringLiteral("Empregado 00012"),
                               QStringLiteral("Transferência"), QStringLiteral("2024-07-31"),
                               Currency::fromRaw(123456), other));
    EXPECT_EQ(other, QStringLiteral("0002"));

    db::Recordset rs = config.query(QStringLiteral("SELECT CodEmpresa, Modulo, Accao, Registo, FormCaption, Valor, UID, "
                                                   "DataMov, Hora FROM RegistoAuditoria ORDER BY NumRegisto"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(QStringLiteral("CodEmpresa")).toString(), QStringLiteral("0001"));
    EXPECT_EQ(rs.field(QStringLiteral("Modulo")).toString(), QStringLiteral("I"));
    EXPECT_EQ(rs.field(QStringLiteral("Accao")).toString(), QStringLiteral("I"));
    EXPECT_EQ(rs.field(QStringLiteral("Registo")).toString(), QStringLiteral("Entrou na Empresa 0001"));
    EXPECT_EQ(rs.field(QStringLiteral("FormCaption")).toString(), QStringLiteral("Log In"));
    EXPECT_EQ(currencyOrZero(rs.field(QStringLiteral("Valor"))), Currency());
    EXPECT_EQ(rs.field(QStringLiteral("UID")).toString(), QStringLiteral("ana"));
    EXPECT_EQ(rs.field(QStringLiteral("DataMov")).toString(), QString());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$")).match(rs.field(QStringLiteral("Hora")).toString()).hasMatch());
    rs.moveNext();
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(QStringLiteral("CodEmpresa")).toString(), QStringLiteral("0002"));
    EXPECT_EQ(currencyOrZero(rs.field(QStringLiteral("Valor"))), Currency::fromRaw(123456));
    EXPECT_EQ(rs.field(QStringLiteral("DataMov")).toString(), QStringLiteral("2024-07-31"));
}

TEST_P(AuditTest, FailingProcedureIsHandedToTheCaller)
{
    QString companyArg;
    db::DbError e;
    EXPECT_FALSE(InsertLogEntry(QStringLiteral("TOO LONG"), QStringLiteral("I"), QString(), QString(), QString(),
                                Currency(), companyArg, &e));
    EXPECT_TRUE(e.isError());
    EXPECT_TRUE(prompt.shown.isEmpty());
    bool found = false;
    config.scalar(QStringLiteral("SELECT 1 FROM RegistoAuditoria"), {}, &found);
    EXPECT_FALSE(found);
}

TEST_P(AuditTest, NoConnectionWritesNothingAndSaysSo)
{
    gSession().ServerName = GetParam() == db::Engine::SQLite ? QStringLiteral("/nonexistent/folder") : QString();
    prompt.answer({1});
    QString companyArg;
    db::DbError e;
    EXPECT_FALSE(InsertLogEntry(QStringLiteral("O"), QStringLiteral("O"), QString(), QString(), QString(), Currency(),
                                companyArg, &e));
    EXPECT_FALSE(e.isError());
    ASSERT_EQ(prompt.shown.size(), 2);
    EXPECT_EQ(prompt.shown[1].kind, testsupport::PromptRecorder::Shown::Kind::Message);
}

TEST_P(AuditTest, DueAgendaItemsAndRemindersAreCounted)
{
    exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, Nome) VALUES ('001', 'Maria')"));
    // Due today or earlier, still scheduled, for this user or for everybody.
    const Due rows[] = {
        {0, QStringLiteral("ana"), 0},    // counted
        {-3, QStringLiteral(" ANA "), 0}, // counted: logins compare trimmed, without case
        {-1, QStringLiteral(""), 0},      // counted: everybody
        {-1, QStringLiteral("   "), 0},   // counted: everybody
        {-1, QVariant(), 0},              // a Null addressee is nobody's
        {1, QStringLiteral("ana"), 0},    // tomorrow
        {0, QStringLiteral("rui"), 0},    // another user
        {0, QStringLiteral("ana"), 1},    // in progress
        {0, QStringLiteral("ana"), 2},    // done
    };
    for (const Due& d : rows) {
        addDue(company, QStringLiteral("Agenda"), d);
        addDue(config, QStringLiteral("Lembrete"), d);
    }
    // An agenda item whose employee has no row is not listed, so not counted.
    addDue(company, QStringLiteral("Agenda"), {0, QStringLiteral("ana"), 0, QStringLiteral("999")});

    EXPECT_EQ(CheckMsgAgenda(QString(), QString()), 4);
    EXPECT_EQ(CheckLembreteUser(QString(), QString()), 4);
    EXPECT_EQ(CheckMsgAgenda(QStringLiteral("rui"), QString()), 3);
    const QString tomorrow = QDate::currentDate().addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(CheckMsgAgenda(QString(), tomorrow), 5);
    EXPECT_EQ(CheckLembreteUser(QStringLiteral("ana"), tomorrow), 5);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(AuditTest, FailuresCountAsNothingDue)
{
    exec(company, QStringLiteral("DROP TABLE Agenda"));
    EXPECT_EQ(CheckMsgAgenda(QString(), QString()), 0);
    db::DbError e;
    EXPECT_EQ(CheckLembreteUser(QString(), QStringLiteral("not a date"), &e), 0);
    EXPECT_TRUE(e.isError());
    EXPECT_TRUE(prompt.shown.isEmpty());

    gSession().BaseDadosEmpresa = QStringLiteral("Tovrana9999");
    prompt.answer({1});
    EXPECT_EQ(CheckMsgAgenda(QString(), QString()), 0);
    ASSERT_EQ(prompt.shown.size(), 2);
    EXPECT_EQ(prompt.shown[1].title, QStringLiteral("CheckMsg"));
}

QUORVATH_INSTANTIATE_ENGINES(AuditTest);

}  // namespace
