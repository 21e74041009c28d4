#include "socialbalance/passes_fixture.h"

#include "platform/db/dialect.h"

using namespace cbstest;

namespace {

// Page 11 of the questionnaire: social protection and social support.
class BenefitsTest : public PassTest {
protected:
    void line(const QString& codigo, int mes, const char* remuneracao, const QVariant& valor)
    {
        exec(company, QStringLiteral("INSERT INTO HistCCRemuneracoes (Empregado, Ano, Mes, Remuneracao, TrataRemune, Valor) "
                                     "VALUES (?, '2010', ?, ?, 1, ?)"),
             {codigo, mes, QLatin1String(remuneracao), valor});
    }
    void link(const char* acumulador, const char* remuneracao)
    {
        exec(config, QStringLiteral("INSERT INTO LigaAcumRemuneracoes (AcumRemune, Remuneracao) VALUES (?, ?)"),
             {QLatin1String(acumulador), QLatin1String(remuneracao)});
    }
};

TEST_P(BenefitsTest, WorkersAndAmountsByAccumulator)
{
    exec(company, QStringLiteral("UPDATE ConfiguraBalancoSocial SET Acum511 = 'P1', Acum523 = 'P6', Acum542 = 'MEAL', "
                                 "Acum544 = 'HEALTH', Acum549 = 'HEALTH'"));
    link("P1", "C1");
    link("P6", "C6");
    link("MEAL", "SR");
    link("HEALTH", "SR");
    link("HEALTH", "sr2");  // another case than the line's code: no link

    // Lines of one row in March and October count the worker once.
    staff(QStringLiteral("A"));
    line(QStringLiteral("A"), 3, "C1", 50);
    line(QStringLiteral("A"), 10, "C1", 70);
    line(QStringLiteral("A"), 5, "SR", 12.5);
    line(QStringLiteral("A"), 5, "SR2", 99);
    // An amount of 0 still counts the worker; a negative one lowers the amount.
    staff(QStringLiteral("B"), QStringLiteral("F"));
    line(QStringLiteral("B"), 1, "C6", 0);
    staff(QStringLiteral("C"), QStringLiteral("F"));
    line(QStringLiteral("C"), 2, "C6", -30);
    line(QStringLiteral("C"), 2, "C6", QVariant());  // no amount: adds nothing
    // Absent at the end of the year: nothing, and not in the months.
    staff(QStringLiteral("DEZ"));
    line(QStringLiteral("DEZ"), 3, "C1", 1000);
    exec(config, QStringLiteral("INSERT INTO Faltas (Codigo, TipoFaltaBalancoSocial, AfectaContagemBalSoc) VALUES ('FB', 'D', 1)"));
    for (const auto& [from, to] : {std::pair{"2010-12-01", "2010-12-31"}, {"2010-11-01", "2010-11-30"}})
        exec(company, QStringLiteral("INSERT INTO MovRec (Empregado, Ano, Mes, Proveniencia, IndiceMov, Faltas_Codigo, "
                                     "DataIni, DataFim) VALUES ('DEZ', '2000', 1, 7, 1, 'FB', ?, ?)"),
             {QLatin1String(from), QLatin1String(to)});

    run("2010", 10);
    EXPECT_EQ(filled({QStringLiteral("5")}),
              (QStringList{"5.1.1-1/1/M=1", "5.1.1-2/1/M=120", "5.2.3-1/1/M=2", "5.2.3-2/1/M=-30", "5.4.2/1/M=12.5",
                           "5.4.4/1/M=12.5", "5.4.9/1/M=12.5"}));
    EXPECT_EQ(list("5.1.1-1"), QStringLiteral("A;"));
    EXPECT_EQ(list("5.2.3-1"), QStringLiteral("B;C;"));
    EXPECT_EQ(list("5.1.1-2", "T"), QString());
    EXPECT_EQ(keysOf(QStringLiteral("DEZ")), QStringList());
    for (qint16 m = 1; m <= 12; ++m)
        EXPECT_EQ(cbs.GetNumEmpregadosMeses(m), 3) << m;
    // Nothing on the men's side; each women's figure grew as its total.
    for (const auto& item : *cbs.clsItems()) {
        if (!item->Chave().startsWith(QLatin1String("5.")))
            continue;
        const auto c = item->Campos()->Item(1);
        EXPECT_EQ(c->Homens().toDouble(), 0.0) << item->Chave().toStdString();
        EXPECT_DOUBLE_EQ(c->Mulheres().toDouble(), c->Total().toDouble()) << item->Chave().toStdString();
    }
}

TEST_P(BenefitsTest, AFailedLinkReadIsARunError)
{
    exec(company, QStringLiteral("UPDATE ConfiguraBalancoSocial SET Acum511 = 'P1'"));
    staff(QStringLiteral("A"));
    line(QStringLiteral("A"), 3, "C1", 50);
    exec(config, QStringLiteral("DROP TABLE LigaAcumRemuneracoes"));
    cbs.Processa(company, config, QStringLiteral("2010"), 10);
    EXPECT_FALSE(cbs.ErrosProcessa().vazio());
    EXPECT_EQ(filled({QStringLiteral("5")}), QStringList());
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(BenefitsTest, PagesSixToElevenChangeNoStoredRow)
{
    gSession().NumDecQuant = 2;
    gSession().NumDecLidos = true;
    exec(company, QStringLiteral("UPDATE ConfiguraBalancoSocial SET Acum211 = 'P1', Acum511 = 'P1'"));
    link("P1", "C1");
    for (int i = 0; i < 6; ++i) {
        const QString code = QStringLiteral("E%1").arg(i);
        staff(code, i % 2 ? QStringLiteral("M") : QStringLiteral("F"));
        line(code, 12, "C1", 100 + i);
        exec(company, QStringLiteral("INSERT INTO HistDoencas (Empregado, Data, Doenca) VALUES (?, '2010-05-01', ?)"),
             {code, sealed("D1")});
        exec(company, QStringLiteral("INSERT INTO HistIncapacidades (Empregado, Data, Tipo) VALUES (?, '2010-05-01', ?)"),
             {code, sealed("1")});
    }
    const auto rows = [&](db::Connection& c) {
        qint64 n = 0;
        for (const QString& t : c.dialect().tables(c))
            n += c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + t).toLongLong();
        return n;
    };
    const qint64 before = rows(company);
    const qint64 beforeConfig = rows(config);
    for (qint16 page = 5; page <= 10; ++page) {
        SCOPED_TRACE(page);
        CBS c;
        c.Processa(company, config, QStringLiteral("2010"), page);
        EXPECT_TRUE(c.Processou());
        EXPECT_TRUE(c.ErrosProcessa().vazio()) << c.ErrosProcessa().primeiro.toStdString();
        EXPECT_EQ(tempTables(company), 0);
    }
    EXPECT_EQ(rows(company), before);
    EXPECT_EQ(rows(config), beforeConfig);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

QUORVATH_INSTANTIATE_ENGINES(BenefitsTest);

}  // namespace
