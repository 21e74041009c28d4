#include "common/numbers/currency_db.h"
#include "payroll/support/createmovrec.h"
#include "payroll/support/movement_fixture.h"
#include "payroll/support/penhoras.h"
#include "payroll/support/tipoarred.h"

#include <QMap>

using payrolltest::exec;

namespace {

// An engine that answers each month with set lines, or fails.
struct MotorDeTeste {
    QMap<QString, QList<LinhaDescontoPenhora>> meses;  // "yyyy-mm-dd" of the first day
    QString falha;
    QList<MesPenhora> pedidos;
};

class StandIn : public MotorPenhora {
public:
    explicit StandIn(MotorDeTeste* m) : m_m(m) {}
    Resposta ProcessaMes(const MesPenhora& mes, QList<LinhaDescontoPenhora>* linhas, db::DbError* error) override
    {
        m_m->pedidos << mes;
        if (!m_m->falha.isEmpty()) {
            *error = db::DbError::other(9001, m_m->falha);
            return Resposta::Falhou;
        }
        *linhas = m_m->meses.value(mes.DataIni);
        return Resposta::Calculado;
    }

private:
    MotorDeTeste* m_m;
};

Currency eur(const char16_t* text) { return Currency::parse(text); }

class PenhorasTest : public payrolltest::MovementDbTest {
protected:
    void SetUp() override
    {
        MovementDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        InstallTipoArred();
        SessionValues& s = gSession();
        s.AnoTrabalho = QStringLiteral("2024");
        s.MesTrabalho = QStringLiteral("3");
        s.NumDecDescontos = 2;
        s.NumDecLidos = true;
        s.gblnNaoRegistaProcMensais = true;
        s.FormCaptionActiva = QStringLiteral("Recolha de Movimentos");
        exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, Nome) VALUES ('00001', 'Ana'), ('00002', 'Rui')"));
        exec(config, QStringLiteral("INSERT INTO Descontos (Codigo, Descricao, TrataDesconto, TipoDesconto, Penhora_TipoLim, "
                                    "Penhora_TrataAutonomo, Penhora_ProcParc) VALUES ('0150', 'Penhora', '15', 'V', 2, 1, 3)"));
        SetFabricaMotorPenhora([this](db::Connection&, db::Connection&) { return std::make_unique<StandIn>(&motor); });
    }

    void TearDown() override
    {
        SetFabricaMotorPenhora({});
        MovementDbTest::TearDown();
    }

    void garnishment(qint32 numSeq, Currency valor, qint16 retiraNoFim, qint16 activo = 1,
                     const QString& empregado = QStringLiteral("00001"))
    {
        exec(company, QStringLiteral("INSERT INTO HistPenhoras (Empregado, NumSeq, Activo, Valor, CodDesconto, RetiraNoFim) "
                                     "VALUES (?, ?, ?, ?, '0150', ?)"),
             {empregado, numSeq, activo, toVariant(valor), retiraNoFim});
    }

    // A garnishment deduction line of a month, linked to garnishment 1, and
    // what the engine computes for it.
    void linkedLine(qint32 numeroMov, int ano, int mes, Currency valor, const QString& incidencia = QStringLiteral("T"),
                    qint32 numSeq = 1)
    {
        exec(company, QStringLiteral("INSERT INTO MovRec (NumeroMov, IndiceMov, Empregado, Ano, Mes, Proveniencia, "
                                     "IDRemunDesconto, RemunDesconto, TrataRemunDesconto, ValRemunDesconto, "
                                     "HistPenhorasNumSeq) VALUES (?, 1, '00001', ?, ?, 9, 'D', '0150', '15', ?, ?)"),
             {numeroMov, QString::number(ano), mes, toVariant(valor), numSeq});
        exec(company, QStringLiteral("INSERT INTO MovRec_Descontos (NumeroMov, Desconto, TrataDesconto, TipoDesconto, "
                                     "TipoIncidencia, TrataIncidencia, ValEmpregado) VALUES (?, '0150', '15', 'P', ?, '00;05', ?)"),
             {numeroMov, incidencia, toVariant(valor)});
        motor.meses[QStringLiteral("%1-%2-01").arg(ano).arg(mes, 2, 10, QLatin1Char('0'))]
            << LinhaDescontoPenhora{QStringLiteral("0150"), valor, numeroMov};
    }

    static CreateMovRecArgs remuneration(int origem = 8, const QString& trata = QStringLiteral("00"))
    {
        CreateMovRecArgs a;
        a.Proveniencia = origem;
        a.Empregado = QStringLiteral("00001");
        a.DataMov = QStringLiteral("2024-03-20");
        a.Processamento = QStringLiteral("01");
        a.IdRemunDesconto = QStringLiteral("R");
        a.RemunDesconto = QStringLiteral("0001");
        a.TrataRemunDesconto = trata;
        a.Quantidade = Currency(1);
        a.ValRemunDesconto = Currency(900);
        a.AnoRefere = QStringLiteral("2024");
        a.MesRefere = 3;
        return a;
    }

    static CreateMovRecArgs deduction(const QString& code)
    {
        CreateMovRecArgs a = remuneration(9);
        a.IdRemunDesconto = QStringLiteral("D");
        a.RemunDesconto = code;
        a.TrataRemunDesconto = QStringLiteral("15");
        a.DataMov = QStringLiteral("2024-01-10");
        return a;
    }

    qint32 create(const CreateMovRecArgs& a)
    {
        qint32 numeroMov = 0;
        return CreateMovRec(company, a, numeroMov);
    }

    // ValRemunDesconto of the movement, and its deduction line's value and kind.
    struct Line {
        Currency movRec, descontos;
        QString tipo;
    };
    Line line(qint32 numeroMov)
    {
        Line l;
        l.movRec = currencyOrZero(value(QStringLiteral("SELECT ValRemunDesconto FROM MovRec WHERE NumeroMov = ?"), {numeroMov}));
        db::Recordset rs = company.query(
            QStringLiteral("SELECT ValEmpregado, TipoDesconto FROM MovRec_Descontos WHERE NumeroMov = ?"), {numeroMov});
        if (!rs.eof()) {
            l.descontos = currencyOrZero(rs.field(0));
            l.tipo = rs.field(1).toString();
        }
        return l;
    }

    MotorDeTeste motor;
};

TEST_P(PenhorasTest, DeductionIsLinkedToItsActiveGarnishmentAndCarriesItsTypesSettings)
{
    garnishment(1, Currency(500), 0);
    garnishment(2, Currency(800), 0);
    garnishment(3, Currency(900), 0, 0);  // inactive
    struct Case {
        const char* code;
        int numSeq;
        int tipoLim, trataAutonomo, procParc;
    };
    const Case cases[] = {{"0150", 2, 2, 1, 3}, {"0999", 0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const qint32 key = create(deduction(QLatin1String(c.code)));
        ASSERT_GT(key, 0) << prompt.messages().join(u'|').toStdString();
        db::Recordset rs = company.query(QStringLiteral("SELECT HistPenhorasNumSeq, Penhora_TipoLim, Penhora_TrataAutonomo, "
                                                        "Penhora_ProcParc FROM MovRec WHERE NumRegisto = ?"),
                                         {key});
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.field(0).toInt(), c.numSeq);
        EXPECT_EQ(rs.field(1).toInt(), c.tipoLim);
        EXPECT_EQ(rs.field(2).toInt(), c.trataAutonomo);
        EXPECT_EQ(rs.field(3).toInt(), c.procParc);
    }
    // A remuneration is linked to nothing.
    const qint32 key = create(remuneration());
    ASSERT_GT(key, 0);
    EXPECT_EQ(value(QStringLiteral("SELECT HistPenhorasNumSeq FROM MovRec WHERE NumRegisto = ?"), {key}).toInt(), 0);
}

TEST_P(PenhorasTest, GarnishmentNumberIsTheHighestActiveOneOfTheCode)
{
    garnishment(1, Currency(500), 1);
    garnishment(4, eur(u"750.25"), 1);
    garnishment(5, Currency(900), 0, 0);
    garnishment(7, Currency(100), 0, 1, QStringLiteral("00002"));
    Currency valor;
    qint16 retira = 0;
    EXPECT_EQ(GetNumSeqPenhora(company, QStringLiteral("00001"), QStringLiteral("0150"), valor, retira), 4);
    EXPECT_EQ(valor, eur(u"750.25"));
    EXPECT_EQ(retira, 1);
    EXPECT_EQ(GetNumSeqPenhora(company, QStringLiteral("00001"), QStringLiteral("0151"), valor, retira), 0);
    EXPECT_EQ(valor, Currency());
    EXPECT_EQ(retira, 0);
}

TEST_P(PenhorasTest, ExcessOfTheBalanceIsTakenBackFromTheWorkingMonth)
{
    garnishment(1, Currency(1000), 0);
    linkedLine(1, 2024, 1, Currency(400));
    linkedLine(2, 2024, 2, Currency(400));
    linkedLine(3, 2024, 3, Currency(400));
    ASSERT_GT(create(remuneration()), 0) << prompt.messages().join(u'|').toStdString();
    const Line march = line(3);
    EXPECT_EQ(march.movRec, Currency(200));
    EXPECT_EQ(march.descontos, Currency(200));
    EXPECT_EQ(march.tipo, QStringLiteral("V"));
    EXPECT_EQ(line(1).movRec, Currency(400));
    EXPECT_EQ(line(2).descontos, Currency(400));
    EXPECT_TRUE(prompt.shown.isEmpty());
    // The balance ran January to March; the working month as computed from the movements.
    ASSERT_GE(motor.pedidos.size(), 4);
    EXPECT_EQ(motor.pedidos.first().DataIni, QStringLiteral("2024-01-01"));
    EXPECT_EQ(motor.pedidos[2].DataFim, QStringLiteral("2024-03-31"));
    EXPECT_FALSE(motor.pedidos[2].ResultadosGravados);
}

TEST_P(PenhorasTest, LinkedLineYearsAheadCountsInTheBalance)
{
    garnishment(1, Currency(1000), 0);
    linkedLine(1, 2024, 1, Currency(400));
    linkedLine(2, 2024, 2, Currency(400));
    linkedLine(3, 2024, 3, Currency(400));
    linkedLine(4, 2031, 1, Currency(100));
    ASSERT_GT(create(remuneration()), 0) << prompt.messages().join(u'|').toStdString();
    EXPECT_EQ(line(3).movRec, Currency(100));
    EXPECT_EQ(line(4).movRec, Currency(100));
}

TEST_P(PenhorasTest, ExcessIsSpreadOverTheMonthsLinesAndNeverMakesOneNegative)
{
    struct Case {
        int excess;
        Currency first, second;
        bool warned;
    };
    const Case cases[] = {{500, Currency(0), Currency(200), false}, {800, Currency(0), Currency(0), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.excess);
        exec(company, QStringLiteral("DELETE FROM MovRec"));
        exec(company, QStringLiteral("DELETE FROM MovRec_Descontos"));
        exec(company, QStringLiteral("DELETE FROM HistPenhoras"));
        motor.meses.clear();
        prompt.shown.clear();
        linkedLine(1, 2024, 1, Currency(400));
        linkedLine(2, 2024, 3, Currency(400));
        linkedLine(3, 2024, 3, Currency(300));
        garnishment(1, Currency(1100 - c.excess), 0);
        ASSERT_GT(create(remuneration()), 0) << prompt.messages().join(u'|').toStdString();
        EXPECT_EQ(line(2).movRec, c.first);
        EXPECT_EQ(line(2).descontos, c.first);
        EXPECT_EQ(line(3).movRec, c.second);
        EXPECT_EQ(line(3).descontos, c.second);
        ASSERT_EQ(prompt.shown.size(), c.warned ? 1 : 0);
        if (c.warned) {
            EXPECT_TRUE(prompt.shown[0].text.contains(QStringLiteral("100")));
        }
    }
}

TEST_P(PenhorasTest, WhichNewMovementsReCheckTheGarnishment)
{
    struct Case {
        int origin;
        const char* kind;        // of the new movement
        const char* trata;       // its treatment
        const char* incidencia;  // of the month's garnishment line
        bool corrected;
    };
    const Case cases[] = {
        {8, "R", "00", "T", true},  {5, "R", "00", "T", false}, {6, "R", "00", "T", false},
        {7, "R", "00", "T", false}, {10, "R", "00", "T", false}, {8, "R", "05", "U", true},
        {8, "R", "01", "U", false}, {8, "R", "00", "C", false}, {9, "D", "15", "T", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.origin << c.kind << c.trata << c.incidencia);
        exec(company, QStringLiteral("DELETE FROM MovRec"));
        exec(company, QStringLiteral("DELETE FROM MovRec_Descontos"));
        exec(company, QStringLiteral("DELETE FROM HistPenhoras"));
        motor.meses.clear();
        motor.pedidos.clear();
        garnishment(1, Currency(600), 0);
        linkedLine(1, 2024, 2, Currency(400));
        linkedLine(2, 2024, 3, Currency(400), QLatin1String(c.incidencia));
        CreateMovRecArgs a = remuneration(c.origin, QLatin1String(c.trata));
        if (QLatin1String(c.kind) == QLatin1String("D")) {
            a = deduction(QStringLiteral("0150"));
            a.DataMov = QStringLiteral("2024-03-05");
        }
        ASSERT_GT(create(a), 0) << prompt.messages().join(u'|').toStdString();
        EXPECT_EQ(line(2).movRec, c.corrected ? Currency(200) : Currency(400));
        EXPECT_EQ(motor.pedidos.isEmpty(), !c.corrected);
    }
}

TEST_P(PenhorasTest, PaidOffGarnishmentRemovesTheStandingDeductionWhenItsRecordAsks)
{
    struct Case {
        int retiraNoFim;
        bool deleted;
    };
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.retiraNoFim);
        exec(company, QStringLiteral("DELETE FROM MovRec"));
        exec(company, QStringLiteral("DELETE FROM MovRec_Descontos"));
        exec(company, QStringLiteral("DELETE FROM HistPenhoras"));
        exec(company, QStringLiteral("DELETE FROM EmpregadoDescontos"));
        motor.meses.clear();
        exec(company, QStringLiteral("INSERT INTO EmpregadoDescontos (Empregado, Desconto) VALUES "
                                     "('00001', '0150'), ('00001', '0200'), ('00002', '0150')"));
        garnishment(1, Currency(800), qint16(c.retiraNoFim));
        linkedLine(1, 2024, 2, Currency(400));
        linkedLine(2, 2024, 3, Currency(400));
        ASSERT_GT(create(remuneration()), 0) << prompt.messages().join(u'|').toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EmpregadoDescontos WHERE Empregado = '00001' AND Desconto = '0150'")),
                  c.deleted ? 0 : 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EmpregadoDescontos")), c.deleted ? 2 : 3);
        EXPECT_EQ(line(2).movRec, Currency(400));
    }
}

TEST_P(PenhorasTest, BalanceThatCannotBeComputedStopsTheCreation)
{
    garnishment(1, Currency(1000), 1);
    linkedLine(1, 2024, 3, Currency(400));
    exec(company, QStringLiteral("INSERT INTO EmpregadoDescontos (Empregado, Desconto) VALUES ('00001', '0150')"));
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* message;
    };
    const Case cases[] = {
        {"engine fails", [this] { motor.falha = QStringLiteral("Motor indisponível no teste"); },
         "Motor indisponível no teste"},
        {"no engine", [] { SetFabricaMotorPenhora({}); }, "motor de processamento"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompt.shown.clear();
        c.arrange();
        const int rows = count(QStringLiteral("SELECT COUNT(*) FROM MovRec"));
        EXPECT_EQ(create(remuneration()), kMovRecFalhou);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MovRec")), rows);
        EXPECT_EQ(line(1).movRec, Currency(400));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EmpregadoDescontos")), 1);
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_TRUE(prompt.shown[0].text.contains(QString::fromUtf8(c.message))) << prompt.shown[0].text.toStdString();
    }
}

TEST_P(PenhorasTest, CorrectionWithoutALineOfTheCodeStopsTheCreation)
{
    garnishment(1, Currency(300), 0);
    linkedLine(1, 2024, 3, Currency(400));
    int calls = 0;
    SetFabricaMotorPenhora([&](db::Connection&, db::Connection&) {
        // The balance's run sees the line, the correction's run does not.
        if (++calls == 2)
            motor.meses.clear();
        return std::make_unique<StandIn>(&motor);
    });
    EXPECT_EQ(create(remuneration()), kMovRecFalhou);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MovRec")), 1);
    EXPECT_EQ(line(1).movRec, Currency(400));
    EXPECT_EQ(line(1).tipo, QStringLiteral("P"));
    ASSERT_EQ(prompt.shown.size(), 1);
}

TEST_P(PenhorasTest, BalanceWithoutLinkedMovementsIsTheWholeValueWithoutAnEngine)
{
    SetFabricaMotorPenhora({});
    garnishment(1, eur(u"1234.56"), 1);
    Currency mes = Currency(7);
    db::DbError e;
    const std::optional<Currency> saldo = CalcSaldoPenhora(company, QStringLiteral("00001"), 1, 0, 0, mes, true, &e);
    ASSERT_TRUE(saldo.has_value()) << e.text().toStdString();
    EXPECT_EQ(*saldo, eur(u"1234.56"));
    EXPECT_EQ(mes, Currency(7));
    // Movements linked to a garnishment without a record: nothing to pay.
    linkedLine(1, 2024, 2, Currency(400), QStringLiteral("T"), 9);
    EXPECT_EQ(CalcSaldoPenhora(company, QStringLiteral("00001"), 9, 0, 0, mes, true, &e), Currency());
}

TEST_P(PenhorasTest, BalanceMonthsOfEarlierYearsTakeTheCompanysStoredResults)
{
    garnishment(1, Currency(5000), 0);
    linkedLine(1, 2023, 11, Currency(100));
    linkedLine(2, 2024, 3, Currency(100));
    struct Case {
        bool publico, naoRegista;
        bool gravados, carrega;  // for the months of 2023
    };
    const Case cases[] = {{true, false, true, false}, {false, true, false, true}, {false, false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.publico << c.naoRegista);
        gSession().gblnFuncPublica = c.publico;
        gSession().gblnNaoRegistaProcMensais = c.naoRegista;
        motor.pedidos.clear();
        Currency mes;
        EXPECT_EQ(CalcSaldoPenhora(company, QStringLiteral("00001"), 1, 0, 0, mes, true), Currency(4800));
        EXPECT_EQ(mes, Currency(100));
        ASSERT_EQ(motor.pedidos.size(), 5);  // November 2023 to March 2024
        EXPECT_EQ(motor.pedidos[0].ResultadosGravados, c.gravados);
        EXPECT_EQ(motor.pedidos[0].CarregaGravados, c.carrega);
        // The working year's months before the working month keep the last switches.
        EXPECT_EQ(motor.pedidos[3].ResultadosGravados, c.gravados);
        EXPECT_EQ(motor.pedidos[3].CarregaGravados, c.carrega);
        EXPECT_FALSE(motor.pedidos[4].ResultadosGravados);
    }
}

TEST_P(PenhorasTest, RecordIsWrittenWithItsReferenceAndAudited)
{
    gSession().SepDecimal = QStringLiteral(",");
    HistPenhora r;
    r.Modo = QStringLiteral("N");
    r.Activo = 1;
    r.Empregado = QStringLiteral("00001");
    r.CodDesconto = QStringLiteral("0150");
    r.Valor = eur(u"1000.50");
    r.OrdemReferencia = QStringLiteral("OF/12");
    r.Tribunal = QStringLiteral("Tribunal de Lisboa");
    db::DbError e;
    const qint32 key = InsertHistPenhora(company, r, &e);
    ASSERT_GT(key, 0) << e.text().toStdString();
    db::Recordset rs = company.query(QStringLiteral("SELECT OrdemReferencia, NumSeq, Tribunal, Utilizador, Valor FROM HistPenhoras "
                                                    "WHERE NumRegisto = ?"),
                                     {key});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("OF/12"));
    EXPECT_EQ(rs.field(1).toInt(), 1);
    EXPECT_EQ(rs.field(2).toString(), QStringLiteral("Tribunal de Lisboa"));
    EXPECT_EQ(rs.field(3).toString(), QStringLiteral("ana"));
    EXPECT_EQ(currencyOrZero(rs.field(4)), eur(u"1000.50"));
    rs.close();
    db::Recordset audit = config.query(QStringLiteral("SELECT Modulo, Accao, Registo, FormCaption FROM RegistoAuditoria"));
    ASSERT_FALSE(audit.eof());
    EXPECT_EQ(audit.field(0).toString(), QStringLiteral("HN"));
    EXPECT_EQ(audit.field(1).toString(), QStringLiteral("N"));
    EXPECT_EQ(audit.field(2).toString(), QStringLiteral("00001 - 0150 - 1000.5"));
    EXPECT_EQ(audit.field(3).toString(), QStringLiteral("Histórico de Penhoras"));
    audit.close();

    // The employee's next garnishment takes the next number.
    r.OrdemReferencia.clear();
    const qint32 second = InsertHistPenhora(company, r, &e);
    ASSERT_GT(second, key);
    EXPECT_EQ(value(QStringLiteral("SELECT NumSeq FROM HistPenhoras WHERE NumRegisto = ?"), {second}).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT OrdemReferencia FROM HistPenhoras WHERE NumRegisto = ?"), {second}).toString(),
              QString());

    // An update of a record that is not there answers -1 and is not audited.
    r.Modo = QStringLiteral("A");
    r.NumRegisto = 999;
    EXPECT_EQ(InsertHistPenhora(company, r, &e), -1);
    EXPECT_FALSE(e.isError());
    EXPECT_EQ(config.scalar(QStringLiteral("SELECT COUNT(*) FROM RegistoAuditoria")).toInt(), 2);
}

QUORVATH_INSTANTIATE_ENGINES(PenhorasTest);

}  // namespace
