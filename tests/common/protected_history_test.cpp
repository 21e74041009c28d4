#include "common/ediv.h"
#include "common/ciphers/protected_history.h"
#include "platform/db/dialect.h"
#include "support/prompt_recorder.h"
#include "support/scratch_server.h"

#include <gtest/gtest.h>

namespace {

QString sealed(const char* plain) { return gEDiv().OLD_BlowFishEncrypt(QString::fromUtf8(plain)); }

TEST(DecryptHistField, TreatsEachColumnByItsKind)
{
    struct Case {
        const char* key;
        QVariant in;
        QVariant out;
    };
    const QString stored = sealed("A12");
    const Case cases[] = {
        {"HistDoencas.Doenca", sealed("A12"), QStringLiteral("A12")},
        {"histdoencas.DOENCA", sealed("B7"), QStringLiteral("B7")},
        {"HistDoencas.Doenca", QString(), QString()},
        {"HistDoencas.Doenca", QVariant(), QVariant()},
        // Text that is not cipher text stays as it came.
        {"HistDoencas.Observacoes", QStringLiteral("nota antiga"), QStringLiteral("nota antiga")},
        {"HistIncapacidades.Tipo", sealed("3"), 3},
        {"HistIncapacidades.Tipo", sealed(" 12 "), 12},
        {"HistIncapacidades.Tipo", sealed("2.5"), 2},
        {"HistAccoesDisciplinares.Decidido", sealed("-1"), -1},
        {"HistActividadesMedicina.MotivoExameOcasional", sealed("x"), QVariant()},
        {"HistAccoesDisciplinares.Situacao", sealed("40000"), QVariant()},
        {"HistAccoesDisciplinares.Situacao", QStringLiteral("5"), QVariant()},
        {"HistAccoesDisciplinares.Situacao", QString(), QVariant()},
        {"HistAccoesDisciplinares.Situacao", QVariant(), QVariant()},
        // Columns kept as stored, and keys of other tables.
        {"HistDoencas.Empregado", stored, stored},
        {"HistPromocoes.Tipo", QStringLiteral("x"), QStringLiteral("x")},
        {"HistDoencas.NumDiasAusencia", QVariant(), QVariant()},
    };
    for (const Case& c : cases) {
        const QVariant got = DecryptHistField(c.in, QString::fromLatin1(c.key));
        EXPECT_EQ(got.isNull(), c.out.isNull()) << c.key << " " << c.in.toString().toStdString();
        if (!c.out.isNull()) {
            EXPECT_EQ(got.toString(), c.out.toString()) << c.key;
        }
    }
}

class ProtectedHistoryTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        if (!startWithStandardDatabases())
            return;
        db::DbError e;
        ASSERT_TRUE(server().open(work, QStringLiteral("Tovrana0001"), &e)) << e.text().toStdString();
    }

    void addDoenca(const char* empregado, const QVariant& doenca, const QVariant& dataSys)
    {
        ASSERT_TRUE(company.execute(
            QStringLiteral("INSERT INTO HistDoencas (Empregado, Data, Doenca, NumDiasAusencia, RegCadastro, "
                           "Observacoes, DataSys, Utilizador, Confirmada, FacRisco) "
                           "VALUES (?, '2024-03-01', ?, ?, 1, ?, ?, 'ana', 1, ?)"),
            {QString::fromLatin1(empregado), doenca, 2.5, sealed("febre"), dataSys, QVariant()}))
            << company.lastError().text().toStdString();
    }

    int count(db::Connection& c, const QString& sql, const QVariantList& params = {})
    {
        bool found = false;
        const QVariant v = c.scalar(sql, params, &found);
        EXPECT_TRUE(found) << c.lastError().text().toStdString();
        return v.toInt();
    }

    QString copyOf(const char* table) { return TempHistTable(work.dialect(), QString::fromLatin1(table)); }

    db::Connection work;
    testsupport::PromptRecorder prompts;
};

TEST_P(ProtectedHistoryTest, ReadableCopyCountsByDecipheredColumns)
{
    addDoenca("00001", sealed("A12"), QDateTime(QDate(2024, 3, 2), QTime(10, 30)));
    addDoenca("00002", sealed("A12"), QVariant());
    addDoenca("00003", sealed("A12"), QDateTime(QDate(2024, 3, 5), QTime(8, 0)));
    addDoenca("00003", sealed("Z99"), QVariant());
    addDoenca("00004", QVariant(), QVariant());

    ASSERT_TRUE(CreateTempHist(work, QStringLiteral("histDoencas"))) << work.lastError().text().toStdString();
    TempHistScope scope(work, QStringLiteral("HistDoencas"));
    ASSERT_TRUE(CopyEncryptedHist(company, work, QStringLiteral("HISTDOENCAS")));
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.messages().join(u'\n').toStdString();

    const QString from = QStringLiteral(" FROM %1 AS HistDoencas").arg(copyOf("HistDoencas"));
    EXPECT_EQ(count(work, QStringLiteral("SELECT COUNT(*)") + from), 5);
    EXPECT_EQ(count(work, QStringLiteral("SELECT COUNT(*)") + from + QStringLiteral(" WHERE HistDoencas.Doenca = 'A12'")), 3);
    EXPECT_EQ(count(work, QStringLiteral("SELECT COUNT(*)") + from + QStringLiteral(" WHERE Doenca IS NULL")), 1);
    EXPECT_EQ(count(work, QStringLiteral("SELECT COUNT(*)") + from + QStringLiteral(" WHERE DataSys IS NULL")), 3);
    EXPECT_EQ(count(work, QStringLiteral("SELECT COUNT(*)") + from + QStringLiteral(" WHERE Observacoes = 'febre'")), 5);
    EXPECT_EQ(count(work, QStringLiteral("SELECT COUNT(*)") + from + QStringLiteral(" WHERE FacRisco IS NULL")), 5);
    EXPECT_EQ(count(work, QStringLiteral("SELECT COUNT(*)") + from
                              + QStringLiteral(" WHERE NumDiasAusencia = 2.5 AND Confirmada = 1")),
              5);
    db::Recordset rs = work.query(QStringLiteral("SELECT DataSys") + from + QStringLiteral(" WHERE Empregado = '00001'"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toDateTime(), QDateTime(QDate(2024, 3, 2), QTime(10, 30)));

    // The copy belongs to its connection alone, and the stored rows stay enciphered.
    EXPECT_FALSE(company.dialect().tableExists(company, copyOf("HistDoencas")));
    EXPECT_EQ(count(company, QStringLiteral("SELECT COUNT(*) FROM HistDoencas WHERE Doenca = 'A12'")), 0);

    // A second copy of the same table on the same connection fails.
    EXPECT_FALSE(CreateTempHist(work, QStringLiteral("HistDoencas")));
    EXPECT_TRUE(work.lastError().isError());
}

TEST_P(ProtectedHistoryTest, WholeNumbersAndTheOtherTables)
{
    ASSERT_TRUE(company.execute(
        QStringLiteral("INSERT INTO HistIncapacidades (Empregado, Data, Tipo, RegCadastro, Observacoes, DataSys, Utilizador) "
                       "VALUES ('00001', '2024-01-10', ?, 0, ?, NULL, 'rui'), ('00002', '2024-01-11', ?, 0, NULL, NULL, 'rui'), "
                       "('00003', '2024-01-12', NULL, NULL, ?, NULL, NULL)"),
        {sealed("2"), sealed("queda"), QStringLiteral("lixo"), QStringLiteral("texto simples")}));
    ASSERT_TRUE(company.execute(
        QStringLiteral("INSERT INTO HistAccoesDisciplinares (Empregado, Data, Situacao, Decidido, DataResolucao, "
                       "Consequencia) VALUES ('00001', '2023-05-01', ?, ?, ?, ?)"),
        {sealed("1"), sealed("0"), sealed("2023-06-01"), sealed("Repreensão escrita")}));
    ASSERT_TRUE(company.execute(
        QStringLiteral("INSERT INTO HistActividadesMedicina (Empregado, Data, Tipo, Valor, MotivoExameOcasional, "
                       "OutrosCustos, Exame, FacRisco, Vacina, AccoesPromoSau) VALUES ('00001', '2023-02-01', ?, 40, ?, 0, ?, ?, ?, ?)"),
        {sealed("3"), sealed("1"), sealed("01"), sealed("02"), sealed("03"), sealed("04")}));

    for (const char* t : {"HistIncapacidades", "HistAccoesDisciplinares", "HistActividadesMedicina"}) {
        ASSERT_TRUE(CreateTempHist(work, QString::fromLatin1(t))) << t;
        // The report's connection may hold the copy itself.
        ASSERT_TRUE(CopyEncryptedHist(work, work, QString::fromLatin1(t))) << t;
    }
    EXPECT_EQ(count(work, QStringLiteral("SELECT SUM(Tipo) FROM %1").arg(copyOf("HistIncapacidades"))), 2);
    EXPECT_EQ(count(work, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Tipo IS NULL").arg(copyOf("HistIncapacidades"))), 2);
    EXPECT_EQ(count(work, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Observacoes = 'queda'").arg(copyOf("HistIncapacidades"))), 1);
    EXPECT_EQ(count(work, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Observacoes = 'texto simples'")
                              .arg(copyOf("HistIncapacidades"))),
              1);
    EXPECT_EQ(count(work, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Situacao = 1 AND Decidido = 0 AND "
                                         "DataResolucao = '2023-06-01' AND Consequencia = ?")
                              .arg(copyOf("HistAccoesDisciplinares")),
                    {QStringLiteral("Repreensão escrita")}),
              1);
    EXPECT_EQ(count(work, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Tipo = 3 AND MotivoExameOcasional = 1 AND Exame = '01' "
                                         "AND FacRisco = '02' AND Vacina = '03' AND AccoesPromoSau = '04' AND Valor = 40")
                              .arg(copyOf("HistActividadesMedicina"))),
              1);
    for (const char* t : {"HistIncapacidades", "HistAccoesDisciplinares", "HistActividadesMedicina"})
        DropTempTable(work, QString::fromLatin1(t));
    EXPECT_FALSE(work.dialect().tableExists(work, copyOf("HistIncapacidades")));
}

TEST_P(ProtectedHistoryTest, LimitsDropsAndFailures)
{
    addDoenca("00001", sealed("A12"), QVariant());
    addDoenca("00002", sealed("A12"), QVariant());
    addDoenca("00002", sealed("B01"), QVariant());

    EXPECT_FALSE(CreateTempHist(work, QStringLiteral("HistPromocoes")));
    EXPECT_TRUE(TempHistTable(work.dialect(), QStringLiteral("HistPromocoes")).isEmpty());

    // Dropping a copy that does not exist says nothing, also inside a transaction.
    ASSERT_TRUE(work.begin());
    DropTempTable(work, QStringLiteral("HistDoencas"));
    EXPECT_EQ(count(work, QStringLiteral("SELECT COUNT(*) FROM HistDoencas")), 3);
    EXPECT_TRUE(work.commit());

    // A copy limited to one employee.
    ASSERT_TRUE(CreateTempHist(work, QStringLiteral("HistDoencas")));
    ASSERT_TRUE(CopyEncryptedHist(company, work, QStringLiteral("HistDoencas"), 0, QStringLiteral("00002")));
    EXPECT_EQ(count(work, QStringLiteral("SELECT COUNT(*) FROM %1").arg(copyOf("HistDoencas"))), 2);
    DropTempTable(work, QStringLiteral("HistDoencas"));

    // Copying into a connection without the copy table fails with the error shown.
    EXPECT_FALSE(CopyEncryptedHist(company, work, QStringLiteral("HistDoencas")));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].title, QStringLiteral("CopyEncryptedHist"));
    EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral(" - ")));
    EXPECT_EQ(prompts.busyDepth, 0);

    // A failing row leaves the copy as it was before the call.
    prompts.shown.clear();
    ASSERT_TRUE(CreateTempHist(work, QStringLiteral("HistDoencas")));
    ASSERT_TRUE(CopyEncryptedHist(company, work, QStringLiteral("HistDoencas"), 0, QStringLiteral("00001")));
    EXPECT_FALSE(CopyEncryptedHist(company, work, QStringLiteral("HistDoencas")));  // row 1 again: key clash
    EXPECT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(count(work, QStringLiteral("SELECT COUNT(*) FROM %1").arg(copyOf("HistDoencas"))), 1);
}

TEST_P(ProtectedHistoryTest, AFilterOnPlainColumnsNarrowsTheCopy)
{
    addDoenca("00001", sealed("A12"), QVariant());
    addDoenca("00002", sealed("B7"), QVariant());
    ASSERT_TRUE(company.execute(QStringLiteral("UPDATE HistDoencas SET Data = '2023-12-31' WHERE Empregado = '00002'")));

    db::Filter year;
    year.where(QStringLiteral("Data"), db::Filter::Op::GreaterOrEqual, QStringLiteral("2024-01-01"))
        .where(QStringLiteral("Data"), db::Filter::Op::LessOrEqual, QStringLiteral("2024-12-31"));
    ASSERT_TRUE(CreateTempHist(work, QStringLiteral("HistDoencas")));
    db::DbError e;
    ASSERT_TRUE(CopyEncryptedHist(company, work, QStringLiteral("HistDoencas"), 0, QString(), year, &e))
        << e.text().toStdString();
    EXPECT_EQ(count(work, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Doenca = 'A12'").arg(copyOf("HistDoencas"))), 1);
    EXPECT_EQ(count(work, QStringLiteral("SELECT COUNT(*) FROM %1").arg(copyOf("HistDoencas"))), 1);

    // A protected column cannot pick rows; with an error to fill nothing is shown.
    ASSERT_TRUE(work.execute(QStringLiteral("DELETE FROM %1").arg(copyOf("HistDoencas"))));
    EXPECT_FALSE(CopyEncryptedHist(company, work, QStringLiteral("HistDoencas"), 0, QString(),
                                   db::Filter(QStringLiteral("Doenca"), QStringLiteral("A12")), &e));
    EXPECT_TRUE(e.isError());
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(count(work, QStringLiteral("SELECT COUNT(*) FROM %1").arg(copyOf("HistDoencas"))), 0);
    DropTempTable(work, QStringLiteral("HistDoencas"));
}

QUORVATH_INSTANTIATE_ENGINES(ProtectedHistoryTest);

}  // namespace
