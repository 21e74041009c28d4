#include "common/numbers/currency_db.h"
#include "payroll/support/movement_fixture.h"
#include "payroll/support/createmovrec.h"
#include "payroll/support/movementnumbers.h"
#include "platform/db/schema.h"

#include <QThread>
#include <atomic>

using payrolltest::exec;

namespace {

class CreateMovRecTest : public payrolltest::MovementDbTest {
protected:
    void SetUp() override
    {
        MovementDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, Nome) VALUES ('00001', 'Ana'), ('00002', 'Rui')"));
        gSession().FormCaptionActiva = QStringLiteral("Recolha de Movimentos");
    }

    // The deduction of the worked example: employee 00001, origin 9.
    static CreateMovRecArgs deduction()
    {
        CreateMovRecArgs a;
        a.Proveniencia = 9;
        a.Empregado = QStringLiteral("00001");
        a.DataMov = QStringLiteral("2024-03-15");
        a.Processamento = QStringLiteral("01");
        a.IdRemunDesconto = QStringLiteral("D");
        a.RemunDesconto = QStringLiteral("0101");
        a.TrataRemunDesconto = QStringLiteral("15");
        a.Quantidade = Currency(2);
        a.ValRemunDesconto = Currency::parse(u"15.50");
        a.AnoRefere = QStringLiteral("2024");
        a.MesRefere = 3;
        return a;
    }

    static CreateMovRecArgs remuneration(const QString& code)
    {
        CreateMovRecArgs a = deduction();
        a.Proveniencia = 8;
        a.IdRemunDesconto = QStringLiteral("R");
        a.RemunDesconto = code;
        a.TrataRemunDesconto = QStringLiteral("00");
        return a;
    }

    int movRecRows() { return count(QStringLiteral("SELECT COUNT(*) FROM MovRec")); }
    int auditRows()
    {
        return config.scalar(QStringLiteral("SELECT COUNT(*) FROM RegistoAuditoria")).toInt();
    }
    void processedRow(const QString& employee, const QString& processing, const QString& ano, int mes)
    {
        exec(company, QStringLiteral("INSERT INTO MovRec (NumeroMov, Empregado, Ano, Mes, Processamento, "
                                     "Processamento_Numero, Proveniencia) VALUES (900, ?, ?, ?, ?, 7, 8)"),
             {employee, ano, mes, processing});
    }
};

TEST_P(CreateMovRecTest, DeductionGetsTheNextNumberItsLineAndAnAuditEntry)
{
    exec(company, QStringLiteral("INSERT INTO MovRec (NumeroMov, IndiceMov, Empregado, Ano, Mes, Proveniencia) "
                                 "VALUES (41, 1, '00002', '2023', 1, 8)"));
    exec(config, QStringLiteral("INSERT INTO Descontos (Codigo, Descricao, TrataDesconto, TipoDesconto) "
                                "VALUES ('0101', 'Penhora', '15', 'V')"));
    qint32 numeroMov = 0;
    const qint32 key = CreateMovRec(company, deduction(), numeroMov);
    ASSERT_GT(key, 0) << prompt.messages().join(u'|').toStdString();
    EXPECT_EQ(numeroMov, 42);
    EXPECT_TRUE(prompt.shown.isEmpty());

    db::Recordset row = company.query(QStringLiteral("SELECT NumeroMov, IndiceMov, ChaveMov, Ano, Mes, AnoCalculo, "
                                                     "MesCalculo, Utilizador, Quantidade FROM MovRec WHERE NumRegisto = ?"),
                                      {key});
    ASSERT_FALSE(row.eof());
    EXPECT_EQ(row.field(QStringLiteral("NumeroMov")).toInt(), 42);
    EXPECT_EQ(row.field(QStringLiteral("IndiceMov")).toInt(), 1);
    EXPECT_EQ(row.field(QStringLiteral("ChaveMov")).toString(), QStringLiteral("00000000420000000001"));
    EXPECT_EQ(row.field(QStringLiteral("Ano")).toString(), QStringLiteral("2024"));
    EXPECT_EQ(row.field(QStringLiteral("Mes")).toInt(), 3);
    EXPECT_EQ(row.field(QStringLiteral("AnoCalculo")).toString(), QStringLiteral("2024"));
    EXPECT_EQ(row.field(QStringLiteral("MesCalculo")).toInt(), 3);
    EXPECT_EQ(row.field(QStringLiteral("Utilizador")).toString(), QStringLiteral("ana"));
    EXPECT_EQ(currencyOrZero(row.field(QStringLiteral("Quantidade"))), Currency(2));
    row.close();

    db::Recordset audit = config.query(QStringLiteral("SELECT Modulo, Accao, Registo, FormCaption, Valor, DataMov, "
                                                      "CodEmpresa FROM RegistoAuditoria"));
    ASSERT_FALSE(audit.eof());
    EXPECT_EQ(audit.field(QStringLiteral("Modulo")).toString(), QStringLiteral("9"));
    EXPECT_EQ(audit.field(QStringLiteral("Accao")).toString(), QStringLiteral("N"));
    EXPECT_EQ(audit.field(QStringLiteral("Registo")).toString(), QStringLiteral("Desconto - 0101"));
    EXPECT_EQ(audit.field(QStringLiteral("FormCaption")).toString(), QStringLiteral("Recolha de Movimentos"));
    EXPECT_EQ(currencyOrZero(audit.field(QStringLiteral("Valor"))), Currency(31));
    EXPECT_EQ(audit.field(QStringLiteral("DataMov")).toString(), QStringLiteral("2024-03-15"));
    EXPECT_EQ(audit.field(QStringLiteral("CodEmpresa")).toString(), QStringLiteral("0001"));
    audit.moveNext();
    EXPECT_TRUE(audit.eof());
    audit.close();

    // The same number again extends the movement; its settings line is not repeated.
    const qint32 second = CreateMovRec(company, deduction(), numeroMov);
    ASSERT_GT(second, key);
    EXPECT_EQ(numeroMov, 42);
    EXPECT_EQ(value(QStringLiteral("SELECT IndiceMov FROM MovRec WHERE NumRegisto = ?"), {second}).toInt(), 2);
    db::Recordset lines = company.query(QStringLiteral("SELECT Remuneracao, Desconto, TrataDesconto, TipoDesconto "
                                                       "FROM MovRec_Descontos WHERE NumeroMov = 42"));
    ASSERT_FALSE(lines.eof());
    EXPECT_EQ(lines.field(0).toString(), QString());
    EXPECT_EQ(lines.field(1).toString(), QStringLiteral("0101"));
    EXPECT_EQ(lines.field(2).toString(), QStringLiteral("15"));
    EXPECT_EQ(lines.field(3).toString(), QStringLiteral("V"));
    lines.moveNext();
    EXPECT_TRUE(lines.eof());
}

TEST_P(CreateMovRecTest, LineWithoutCodeIsTakenOnlyWhereItsOriginOrCreditsAllowIt)
{
    struct Case {
        int origin;
        qint16 credits;
        bool created;
    };
    const Case cases[] = {{8, 0, false}, {9, 0, false}, {1, 0, true}, {5, 0, true},
                          {6, 0, true},  {8, 1, true}};
    for (const Case& c : cases) {
        CreateMovRecArgs a = remuneration(QString());
        a.Proveniencia = c.origin;
        a.IntegraCreditos = c.credits;
        const int before = movRecRows();
        qint32 numeroMov = 0;
        const qint32 r = CreateMovRec(company, a, numeroMov);
        SCOPED_TRACE(c.origin);
        if (c.created) {
            EXPECT_GT(r, 0);
            EXPECT_EQ(movRecRows(), before + 1);
        } else {
            EXPECT_EQ(r, kMovRecSemCodigo);
            EXPECT_EQ(numeroMov, 0);
            EXPECT_EQ(movRecRows(), before);
        }
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(CreateMovRecTest, ProcessedMonthOfTheSameProcessingRefuses)
{
    struct Case {
        const char* what;
        QString employee, processing, ano;
        int mes;
        bool publicSector = false;
        QString dataMov = QStringLiteral("2024-03-15");
        qint32 expected;
    };
    const QList<Case> cases = {
        {"same month", QStringLiteral("00001"), QStringLiteral("01"), QStringLiteral("2024"), 3, false,
         QStringLiteral("2024-03-15"), kMovRecMesProcessado},
        {"other processing", QStringLiteral("00001"), QStringLiteral("02"), QStringLiteral("2024"), 3, false,
         QStringLiteral("2024-03-15"), 1},
        {"other month", QStringLiteral("00001"), QStringLiteral("01"), QStringLiteral("2024"), 4, false,
         QStringLiteral("2024-03-15"), 1},
        {"other employee", QStringLiteral("00002"), QStringLiteral("01"), QStringLiteral("2024"), 3, false,
         QStringLiteral("2024-03-15"), 1},
        {"public sector", QStringLiteral("00001"), QStringLiteral("01"), QStringLiteral("2024"), 3, true,
         QStringLiteral("2024-03-15"), 1},
        {"no date", QStringLiteral("00001"), QStringLiteral("01"), QStringLiteral("2024"), 3, false, QString(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(company, QStringLiteral("DELETE FROM MovRec"));
        processedRow(c.employee, c.processing, c.ano, c.mes);
        gSession().gblnFuncPublica = c.publicSector;
        prompt.shown.clear();
        CreateMovRecArgs a = deduction();
        a.DataMov = c.dataMov;
        qint32 numeroMov = 5;
        const qint32 r = CreateMovRec(company, a, numeroMov);
        if (c.expected == kMovRecMesProcessado) {
            EXPECT_EQ(r, kMovRecMesProcessado);
            EXPECT_EQ(numeroMov, 5);
            ASSERT_EQ(prompt.shown.size(), 1);
            EXPECT_EQ(prompt.shown[0].text, QStringLiteral("Já Existem Recolhas Processadas com o Processamento Seleccionado!"));
            EXPECT_EQ(prompt.shown[0].title, QStringLiteral("Não Pode Continuar:"));
            EXPECT_EQ(movRecRows(), 1);
        } else {
            EXPECT_GT(r, 0) << prompt.messages().join(u'|').toStdString();
            EXPECT_EQ(movRecRows(), 2);
        }
    }
}

TEST_P(CreateMovRecTest, SocialSecurityLinesWithoutRatesTakeTheInstitutionsRates)
{
    exec(config, QStringLiteral("INSERT INTO RegSegSocial (Codigo, Taxa, TaxaEmpregado) VALUES ('R1', 34.75, 11)"));
    exec(company, QStringLiteral("INSERT INTO InstSegSocial (Codigo, Descricao, RegimeSegSoc) VALUES ('I01', 'Geral', 'R1')"));
    exec(config, QStringLiteral("INSERT INTO Descontos (Codigo, Descricao, TrataDesconto, TipoDesconto) VALUES "
                                "('SS', 'Seg. Social', '01', 'P'), ('IRS', 'IRS', '00', 'P'), ('SSV', 'Seg. Valor', '01', 'V')"));
    exec(config, QStringLiteral("INSERT INTO RemunDescontos (Remuneracao, Desconto) VALUES "
                                "('0001', 'SS'), ('0001', 'IRS'), ('0001', 'SSV'), ('0002', 'SS')"));
    CreateMovRecArgs a = remuneration(QStringLiteral("0001"));
    a.InstSegSocial = QStringLiteral("I01");
    qint32 numeroMov = 0;
    const qint32 key = CreateMovRec(company, a, numeroMov);
    ASSERT_GT(key, 0) << prompt.messages().join(u'|').toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT InstSegSocial FROM MovRec WHERE NumRegisto = ?"), {key}).toString(),
              QStringLiteral("I01"));
    const auto rates = [&](const QString& desconto) {
        db::Recordset rs = company.query(QStringLiteral("SELECT PerEmpregado, PerEmpresa FROM MovRec_Descontos "
                                                        "WHERE NumeroMov = ? AND Desconto = ? AND Remuneracao = '0001'"),
                                         {numeroMov, desconto});
        std::pair<QVariant, QVariant> out;
        if (!rs.eof())
            out = {rs.field(0).value(), rs.field(1).value()};
        return out;
    };
    EXPECT_EQ(currencyOrZero(rates(QStringLiteral("SS")).first), Currency(11));
    EXPECT_EQ(currencyOrZero(rates(QStringLiteral("SS")).second), Currency::parse(u"23.75"));
    EXPECT_TRUE(rates(QStringLiteral("IRS")).first.isNull());
    EXPECT_TRUE(rates(QStringLiteral("SSV")).first.isNull());

    // A line that already carries a rate keeps it.
    exec(company, QStringLiteral("UPDATE MovRec_Descontos SET PerEmpregado = 9.5, PerEmpresa = NULL WHERE Desconto = 'SS'"));
    ASSERT_GT(CreateMovRec(company, a, numeroMov), key);
    EXPECT_EQ(currencyOrZero(rates(QStringLiteral("SS")).first), Currency::parse(u"9.5"));
    EXPECT_TRUE(rates(QStringLiteral("SS")).second.isNull());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MovRec_Descontos WHERE NumeroMov = ?"), {numeroMov}), 3);
}

TEST_P(CreateMovRecTest, SurchargeSwitchesTakeTheCompanyDefaultForMinusOne)
{
    exec(company, QStringLiteral("UPDATE Empregados SET STIRSMes_AplicaVE = 0, STIRSMes_AplicaSF = -1, "
                                 "STIRSMes_AplicaSN = 1 WHERE Codigo = '00001'"));
    gSession().STIRSMEs_AplicaVE = 1;
    gSession().STIRSMEs_AplicaSF = 1;
    gSession().STIRSMEs_AplicaSN = 0;
    gSession().STIRSMes_IncIRS = 1;
    CreateMovRecArgs a = deduction();
    a.Rec_SF_SN_Parc = 1;
    qint32 numeroMov = 0;
    const qint32 key = CreateMovRec(company, a, numeroMov);
    ASSERT_GT(key, 0) << prompt.messages().join(u'|').toStdString();
    db::Recordset rs = company.query(QStringLiteral("SELECT STIRSMes_AplicaVE, STIRSMes_AplicaSF, STIRSMes_AplicaSN, "
                                                    "STIRSMes_IncIRS, Rec_SF_SN_Parc, CalculaProporcionaisAutonomos, "
                                                    "IRSOldReg FROM MovRec WHERE NumRegisto = ?"),
                                     {key});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toInt(), 0);
    EXPECT_EQ(rs.field(1).toInt(), 1);
    EXPECT_EQ(rs.field(2).toInt(), 1);
    EXPECT_EQ(rs.field(3).toInt(), 1);
    EXPECT_EQ(rs.field(4).toInt(), 1);
    EXPECT_EQ(rs.field(5).toInt(), 1);
    EXPECT_EQ(rs.field(6).toInt(), 0);
}

TEST_P(CreateMovRecTest, EveryMovementOfTheMonthCarriesTheTaxDataOfItsFirstOrdinaryMovement)
{
    const QString insert = QStringLiteral(
        "INSERT INTO MovRec (NumeroMov, Empregado, Ano, Mes, Proveniencia, Pensionista, TabelaIRS, NumeroDepend, "
        "MediaRendimentosAnuais, STIRSMes_AplicaVE, STIRSMes_IncIRS) VALUES (?, ?, '2024', 3, ?, ?, ?, ?, ?, ?, ?)");
    exec(company, insert, {3, QStringLiteral("00001"), 5, QStringLiteral("0"), QStringLiteral("99"), 9, 1, 0, 0});
    exec(company, insert, {7, QStringLiteral("00001"), 8, QStringLiteral("1"), QStringLiteral("02"), 2, 1500.25, 1, 1});
    exec(company, insert, {9, QStringLiteral("00001"), 9, QStringLiteral("0"), QStringLiteral("01"), 0, 0, 0, 0});
    exec(company, insert, {4, QStringLiteral("00002"), 8, QStringLiteral("0"), QStringLiteral("05"), 4, 0, 0, 0});
    qint32 numeroMov = 0;
    ASSERT_GT(CreateMovRec(company, deduction(), numeroMov), 0) << prompt.messages().join(u'|').toStdString();
    db::Recordset rs = company.query(QStringLiteral("SELECT Pensionista, TabelaIRS, NumeroDepend, MediaRendimentosAnuais, "
                                                    "STIRSMes_AplicaVE, STIRSMes_IncIRS FROM MovRec "
                                                    "WHERE Empregado = '00001' ORDER BY NumRegisto"));
    int rows = 0;
    for (; !rs.eof(); rs.moveNext(), ++rows) {
        EXPECT_EQ(rs.field(0).toString(), QStringLiteral("1"));
        EXPECT_EQ(rs.field(1).toString(), QStringLiteral("02"));
        EXPECT_EQ(rs.field(2).toInt(), 2);
        EXPECT_EQ(currencyOrZero(rs.field(3)), Currency::parse(u"1500.25"));
        EXPECT_EQ(rs.field(4).toInt(), 1);
        EXPECT_EQ(rs.field(5).toInt(), 1);
    }
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(value(QStringLiteral("SELECT TabelaIRS FROM MovRec WHERE Empregado = '00002'")).toString(),
              QStringLiteral("05"));
}

TEST_P(CreateMovRecTest, NewRowCarriesTheEmployeesSituationAndTheCodesSettings)
{
    exec(config, QStringLiteral("INSERT INTO Remuneracoes (Codigo, Descricao, CGAGratificacao, RemuneNaoPagaFolha) "
                                "VALUES ('0001', 'Vencimento', 1, 1)"));
    exec(company, QStringLiteral("UPDATE Empregados SET TabelaIRS = '01', CargoChefia = 'C1', Quadro = 'Q2', "
                                 "EstabelecDestaque = 'E9', IndiceDestaque = 310, ImprimeNivelRem = 1, Nib2 = '0033', "
                                 "Carreira = 'TS' WHERE Codigo = '00001'"));
    CreateMovRecArgs a = remuneration(QStringLiteral("0001"));
    a.DefineSubDivisao = true;
    a.SubDivisao = QStringLiteral("S1");
    a.DefineRemuneJuntaAutonomos = true;
    a.RemuneJuntaAutonomos = 1;
    qint32 numeroMov = 0;
    const qint32 key = CreateMovRec(company, a, numeroMov);
    ASSERT_GT(key, 0) << prompt.messages().join(u'|').toStdString();
    db::Recordset rs = company.query(QStringLiteral("SELECT TipoGratificacaoCGA, Reposicao, CargoChefia, Quadro, "
                                                    "EstabelecDestaque, IndiceDestaque, ImprimeNivelRem, Nib2, Carreira, "
                                                    "PosicaoRem, DestacadoInstituicao, SubDivisao, RemuneJuntaAutonomos, "
                                                    "TabelaIRS FROM MovRec WHERE NumRegisto = ?"),
                                     {key});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(QStringLiteral("TipoGratificacaoCGA")).toInt(), 1);
    EXPECT_EQ(rs.field(QStringLiteral("Reposicao")).toInt(), 1);
    EXPECT_EQ(rs.field(QStringLiteral("CargoChefia")).toString(), QStringLiteral("C1"));
    EXPECT_EQ(rs.field(QStringLiteral("Quadro")).toString(), QStringLiteral("Q2"));
    EXPECT_EQ(rs.field(QStringLiteral("EstabelecDestaque")).toString(), QStringLiteral("E9"));
    EXPECT_EQ(rs.field(QStringLiteral("IndiceDestaque")).toInt(), 310);
    EXPECT_EQ(rs.field(QStringLiteral("ImprimeNivelRem")).toInt(), 1);
    EXPECT_EQ(rs.field(QStringLiteral("Nib2")).toString(), QStringLiteral("0033"));
    EXPECT_EQ(rs.field(QStringLiteral("Carreira")).toString(), QStringLiteral("TS"));
    EXPECT_EQ(rs.field(QStringLiteral("PosicaoRem")).toString(), QStringLiteral("0"));
    EXPECT_EQ(rs.field(QStringLiteral("DestacadoInstituicao")).toInt(), 0);
    EXPECT_EQ(rs.field(QStringLiteral("SubDivisao")).toString(), QStringLiteral("S1"));
    EXPECT_EQ(rs.field(QStringLiteral("RemuneJuntaAutonomos")).toInt(), 1);
    EXPECT_EQ(rs.field(QStringLiteral("TabelaIRS")).toString(), QStringLiteral("01"));
    rs.close();

    // An employee without a record and a code the configuration lacks give empties and zeros.
    CreateMovRecArgs unknown = deduction();
    unknown.Empregado = QStringLiteral("00099");
    unknown.RemunDesconto = QStringLiteral("ZZZZ");
    numeroMov = 0;
    const qint32 other = CreateMovRec(company, unknown, numeroMov);
    ASSERT_GT(other, 0) << prompt.messages().join(u'|').toStdString();
    rs = company.query(QStringLiteral("SELECT Reposicao, CargoChefia, Quadro, IndiceDestaque, STIRSMes_AplicaSF "
                                      "FROM MovRec WHERE NumRegisto = ?"),
                       {other});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toInt(), 0);
    EXPECT_EQ(rs.field(1).toString(), QString());
    EXPECT_EQ(rs.field(2).toString(), QString());
    EXPECT_EQ(rs.field(3).toInt(), 0);
    EXPECT_EQ(rs.field(4).toInt(), 0);
}

TEST_P(CreateMovRecTest, FailureInTheCompletionLeavesNothingBehind)
{
    // The staff-group step can no longer write its column.
    exec(company, QStringLiteral("ALTER TABLE MovRec DROP COLUMN Quadro"));
    qint32 numeroMov = 17;
    EXPECT_EQ(CreateMovRec(company, deduction(), numeroMov), kMovRecFalhou);
    EXPECT_EQ(numeroMov, 17);
    EXPECT_EQ(movRecRows(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MovRec_Descontos")), 0);
    EXPECT_EQ(auditRows(), 0);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].text.contains(QStringLiteral(" - "))) << prompt.shown[0].text.toStdString();
    EXPECT_EQ(company.transactionDepth(), 0);
    EXPECT_TRUE(pauses.isEmpty());
}

TEST_P(CreateMovRecTest, ConflictsAndBusyDatabaseAreTriedAgainThenReported)
{
    struct Case {
        db::DbError::Kind kind;
        int inserts;
        QString text;
    };
    const Case cases[] = {
        {db::DbError::Kind::Integrity, 11,
         QStringLiteral("Não foi possível concretizar o pedido para o funcionário 00001 num tempo adequado. Confirme a Recolha")},
        {db::DbError::Kind::Busy, 51,
         QStringLiteral("O Movimento para o funcionário 00001 não foi correctamente efectuado. Confirme a Recolha")},
    };
    for (const Case& c : cases) {
        int calls = 0;
        db::registerProcedure(QStringLiteral("InsertMovRec_CreateRecord"), [&](db::Connection&, const QVariantMap&) {
            ++calls;
            db::DbError e = db::DbError::other(-2147217873, QStringLiteral("conflito"));
            e.kind = c.kind;
            return db::ProcedureResult::failure(e);
        });
        pauses.clear();
        prompt.shown.clear();
        qint32 numeroMov = 0;
        const qint32 r = CreateMovRec(company, deduction(), numeroMov);
        db::registerProcedure(QStringLiteral("InsertMovRec_CreateRecord"),
                              [](db::Connection& conn, const QVariantMap& p) {
                                  return InsertMovRecCreateRecord(conn, MovementTables::stored(), p);
                              });
        EXPECT_EQ(r, kMovRecFalhou);
        EXPECT_EQ(calls, c.inserts);
        EXPECT_EQ(pauses.size(), c.inserts - 1);
        for (qint16 p : pauses) {
            EXPECT_GE(p, 1);
            EXPECT_LE(p, 10);
        }
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(prompt.shown[0].text, c.text);
        EXPECT_EQ(prompt.shown[0].title, QStringLiteral("Atenção:"));
        EXPECT_EQ(auditRows(), 0);
        EXPECT_EQ(company.transactionDepth(), 0);
    }
}

TEST_P(CreateMovRecTest, LockHeldElsewherePastTheTimeOutEndsTheCall)
{
    setLockWait(0.3);
    db::Connection other;
    ASSERT_TRUE(server().open(other, QStringLiteral("Tovrana0001")));
    MovementNumberLock held(other);
    ASSERT_TRUE(held.taken()) << held.error().text().toStdString();
    const int before = company.lockTimeout();
    qint32 numeroMov = 0;
    EXPECT_EQ(CreateMovRec(company, deduction(), numeroMov), kMovRecFalhou);
    // A writer whose connection ends frees the lock.
    other.close();
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text,
              QStringLiteral("Não foi possível concretizar o pedido para o funcionário 00001 num tempo adequado. Confirme a Recolha"));
    EXPECT_EQ(prompt.shown[0].title, QStringLiteral("Atenção:"));
    EXPECT_EQ(movRecRows(), 0);
    EXPECT_EQ(auditRows(), 0);
    EXPECT_EQ(company.lockTimeout(), before);
    EXPECT_TRUE(pauses.isEmpty());
    EXPECT_GT(CreateMovRec(company, deduction(), numeroMov), 0);
}

TEST_P(CreateMovRecTest, InsideACallersTransactionItIsPartOfThatTransaction)
{
    ASSERT_TRUE(company.begin());
    qint32 numeroMov = 0;
    EXPECT_GT(CreateMovRec(company, deduction(), numeroMov), 0) << prompt.messages().join(u'|').toStdString();
    EXPECT_EQ(company.transactionDepth(), 1);
    ASSERT_TRUE(company.rollback());
    EXPECT_EQ(movRecRows(), 0);
    EXPECT_EQ(auditRows(), 0);
}

TEST_P(CreateMovRecTest, TwoWritersAtOnceNeverShareAMovementNumber)
{
    constexpr int perWriter = 200;
    std::atomic<int> failures{0};
    const SessionValues session = gSession();
    const auto writer = [&]() {
        db::Connection c;
        if (!server().open(c, QStringLiteral("Tovrana0001"))) {
            ++failures;
            return;
        }
        for (int i = 0; i < perWriter; ++i) {
            qint32 numeroMov = 0;
            if (CreateMovRec(c, deduction(), numeroMov) <= 0)
                ++failures;
        }
    };
    QThread* a = QThread::create(writer);
    QThread* b = QThread::create(writer);
    a->start();
    b->start();
    a->wait();
    b->wait();
    delete a;
    delete b;
    EXPECT_EQ(failures.load(), 0) << prompt.messages().join(u'|').toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT NumeroMov) FROM MovRec")), 2 * perWriter);
    EXPECT_EQ(movRecRows(), 2 * perWriter);
}

TEST_P(CreateMovRecTest, TemporaryModeRefusesCompletesAndWritesOnlyTheCopies)
{
    // The copies as the simulation builds them: the movement tables' own definitions.
    for (const QString& statement : db::splitStatements(db::schemaText(db::DatabaseKind::Company))) {
        for (const QString& table : {QStringLiteral("MovRec"), QStringLiteral("MovRec_Descontos")}) {
            const QString head = QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (");
            if (statement.trimmed().startsWith(head))
                exec(company, company.dialect().expandDdl(QString(statement.trimmed()).replace(
                                  0, head.size(),
                                  company.dialect().createTempTable() + QStringLiteral(" tmp_") + table + QStringLiteral(" ("))));
        }
    }
    exec(config, QStringLiteral("INSERT INTO Remuneracoes (Codigo, Descricao, CGAGratificacao, RemuneNaoPagaFolha) "
                                "VALUES ('0001', 'Vencimento', 1, 0)"));
    exec(company, QStringLiteral("UPDATE Empregados SET CargoChefia = 'C1', Quadro = 'Q2' WHERE Codigo = '00001'"));
    // The month's tax data come from the copies' first ordinary movement.
    exec(company, QStringLiteral("INSERT INTO tmp_MovRec (NumeroMov, IndiceMov, Empregado, Ano, Mes, Proveniencia, "
                                 "TabelaIRS, NumeroDepend) VALUES (5, 1, '00001', '2024', 3, 7, '02', 2)"));
    const int audit = auditRows();
    CreateMovRecArgs a = remuneration(QStringLiteral("0001"));
    a.Temporario = true;
    a.InstSegSocial = QStringLiteral("I1");
    qint32 numeroMov = 0;
    const qint32 key = CreateMovRec(company, a, numeroMov);
    ASSERT_GT(key, 0) << prompt.messages().join(u'|').toStdString();
    EXPECT_EQ(numeroMov, 6);
    db::Recordset rs = company.query(QStringLiteral("SELECT CalculaProporcionaisAutonomos, TabelaIRS, NumeroDepend, "
                                                    "TipoGratificacaoCGA, CargoChefia, Quadro, InstSegSocial "
                                                    "FROM tmp_MovRec WHERE NumRegisto = ?"),
                                     {key});
    ASSERT_FALSE(rs.eof());
    QStringList row;
    for (int i = 0; i < rs.fieldCount(); ++i)
        row << rs.field(i).toString();
    EXPECT_EQ(row.join(u'|'), QStringLiteral("1|02|2|1|C1|Q2|I1"));
    rs.close();
    EXPECT_EQ(movRecRows(), 0);
    EXPECT_EQ(auditRows(), audit);
    EXPECT_TRUE(prompt.shown.isEmpty());

    // The refusals look at the copies: no code, and a month processed there.
    a.RemunDesconto.clear();
    EXPECT_EQ(CreateMovRec(company, a, numeroMov), kMovRecSemCodigo);
    a.RemunDesconto = QStringLiteral("0001");
    processedRow(QStringLiteral("00001"), QStringLiteral("01"), QStringLiteral("2024"), 3);
    EXPECT_GT(CreateMovRec(company, a, numeroMov), 0) << prompt.messages().join(u'|').toStdString();
    exec(company, QStringLiteral("INSERT INTO tmp_MovRec (NumeroMov, Empregado, Ano, Mes, Processamento, "
                                 "Processamento_Numero, Proveniencia) VALUES (900, '00001', '2024', 3, '01', 7, 8)"));
    EXPECT_EQ(CreateMovRec(company, a, numeroMov), kMovRecMesProcessado);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tmp_MovRec")), 4);
    EXPECT_EQ(movRecRows(), 1);
    EXPECT_EQ(auditRows(), audit);

    // A procedure named by an infix that does not exist fails with its error
    // and leaves nothing behind.
    exec(company, QStringLiteral("DELETE FROM tmp_MovRec WHERE NumeroMov = 900"));
    a.InfixoProcedimento = QStringLiteral("Outro");
    const int shown = prompt.shown.size();
    EXPECT_EQ(CreateMovRec(company, a, numeroMov), kMovRecFalhou);
    EXPECT_EQ(prompt.shown.size(), shown + 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tmp_MovRec")), 3);
    EXPECT_EQ(company.transactionDepth(), 0);
}

QUORVATH_INSTANTIATE_ENGINES(CreateMovRecTest);

}  // namespace
