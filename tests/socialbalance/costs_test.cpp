#include "socialbalance/passes_fixture.h"

using namespace cbstest;

namespace {

// Page 8 of the questionnaire: personnel costs, salary ranges, accidents.
class CostsTest : public PassTest {
protected:
    void line(const QString& codigo, int mes, const char* remuneracao, int trata, const QVariant& valor, int numero = 1,
              int indice = 1)
    {
        exec(company, QStringLiteral("INSERT INTO HistCCRemuneracoes (Empregado, Ano, Mes, Remuneracao, TrataRemune, Valor, "
                                     "NumeroMov, IndiceMov) VALUES (?, '2010', ?, ?, ?, ?, ?, ?)"),
             {codigo, mes, QLatin1String(remuneracao), trata, valor, numero, indice});
    }
    void link(const char* acumulador, const char* remuneracao)
    {
        exec(config, QStringLiteral("INSERT INTO LigaAcumRemuneracoes (AcumRemune, Remuneracao) VALUES (?, ?)"),
             {QLatin1String(acumulador), QLatin1String(remuneracao)});
    }
    // Absent all December after an absence that ended on 30 November.
    void flagAbsentAtEnd(const QString& codigo)
    {
        exec(config, QStringLiteral("INSERT INTO Faltas (Codigo, TipoFaltaBalancoSocial, AfectaContagemBalSoc) "
                                    "SELECT 'FB', 'D', 1 WHERE NOT EXISTS (SELECT 1 FROM Faltas WHERE Codigo = 'FB')"));
        for (const auto& [from, to] : {std::pair{"2010-12-01", "2010-12-31"}, {"2010-11-01", "2010-11-30"}})
            exec(company, QStringLiteral("INSERT INTO MovRec (Empregado, Ano, Mes, Proveniencia, IndiceMov, Faltas_Codigo, "
                                         "DataIni, DataFim) VALUES (?, '2000', 1, 7, 1, 'FB', ?, ?)"),
                 {codigo, QLatin1String(from), QLatin1String(to)});
    }
};

TEST_P(CostsTest, NetAmountsByAccumulatorAndColumn)
{
    exec(company, QStringLiteral("UPDATE ConfiguraBalancoSocial SET Acum211 = 'A211', Acum22 = 'A22', Acum27 = 'A27'"));
    link("A211", "R00");
    link("A22", "RX");
    link("A27", "RX");
    link("A211", "r00b");  // differs from the line's code in case only: no link

    // A member of the governing bodies: base pay less unpaid absences.
    staff(QStringLiteral("P"));
    exec(company, QStringLiteral("UPDATE Empregados SET SocioEmpresa = 1 WHERE Codigo = 'P'"));
    line(QStringLiteral("P"), 1, "R00", 0, 1000);
    line(QStringLiteral("P"), 1, "R00B", 0, 10, 2);
    exec(company, QStringLiteral("INSERT INTO HistgmvMovRecFaltas (Empregado, Ano, Mes, CodigoRemuneracao, Paga, Valor) VALUES "
                                 "('P', '2010', 1, 'R00', 0, 100), ('P', '2010', 1, 'R00', 1, 50), ('P', '2010', 2, 'R00', 0, 7)"));
    // Employer's legal charges of the month; the employee's side is not one.
    exec(company, QStringLiteral("INSERT INTO HistCCDescontosAgrupados (Empregado, Ano, Mes, Sujeito, Valor) VALUES "
                                 "('P', '2010', 1, 0, 30), ('P', '2010', 1, 0, 20), ('P', '2010', 1, 1, 99)"));
    exec(company, QStringLiteral("INSERT INTO HistAcidentesServico (Empregado, DataOcorrencia, Local, Tipo) VALUES "
                                 "('P', ?, 0, 0)"),
         {QDate(2010, 5, 1)});
    // A worker: one line linked to two accumulators; one without an amount.
    staff(QStringLiteral("W"), QStringLiteral("F"));
    line(QStringLiteral("W"), 2, "RX", 5, 200);
    line(QStringLiteral("W"), 4, "RX", 5, QVariant());
    // No results at all: still twelve months of legal charges.
    staff(QStringLiteral("E"));
    // Absent at the end of the year: nothing, accidents included.
    staff(QStringLiteral("DEZ"));
    line(QStringLiteral("DEZ"), 1, "R00", 0, 500);
    exec(company, QStringLiteral("INSERT INTO HistAcidentesServico (Empregado, DataOcorrencia, Local, Tipo) VALUES "
                                 "('DEZ', ?, 0, 0)"),
         {QDate(2010, 5, 1)});
    flagAbsentAtEnd(QStringLiteral("DEZ"));

    run("2010", 7);
    EXPECT_EQ(filled({QStringLiteral("2.1"), QStringLiteral("2.2"), QStringLiteral("2.3"), QStringLiteral("2.4"),
                      QStringLiteral("2.5"), QStringLiteral("2.6"), QStringLiteral("2.7")}),
              (QStringList{"2.1.1/1/H=900", "2.2/2/M=200", "2.4/1/H=50", "2.7/2/M=200"}));
    EXPECT_EQ(list("2.1.1", "H", 1), QStringLiteral("P;"));
    EXPECT_EQ(keysOf(QStringLiteral("E")), QStringList(12, QStringLiteral("2.4/2")));
    EXPECT_EQ(keysOf(QStringLiteral("DEZ")), QStringList());
    EXPECT_DOUBLE_EQ(value("3.1.1-1"), 1);
    EXPECT_EQ(list("3.1.1-1"), QStringLiteral("P;"));
    EXPECT_EQ(cbs.GetNumEmpregadosMeses(12), 3);
}

TEST_P(CostsTest, SalaryRangesOfFullMonths)
{
    // Forty employees, a full month each, 1000 to 4900 by 100.
    for (int i = 0; i < 40; ++i) {
        const QString code = QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'));
        staff(code, i % 2 ? QStringLiteral("M") : QStringLiteral("F"));
        line(code, 3, "R00", 0, 1000 + 100 * i);
    }
    // The employee's deductions on the base pay come off it.
    line(QStringLiteral("S00"), 3, "R00", 0, 400, 7, 2);
    exec(company, QStringLiteral("INSERT INTO HistCCDescontos (Empregado, Ano, Mes, Remuneracao, NumeroMov, IndiceMov, "
                                 "ValorEmpregado) VALUES ('S00', '2010', 3, 'R00', 7, 2, 400), "
                                 "('S00', '2010', 3, 'R00', 7, 3, 999)"));
    run("2010", 7);
    EXPECT_NEAR(value("2.9", "H"), 4.9, 1e-9);
    EXPECT_NEAR(value("2.10", "H"), 4700.0 / 1100.0, 1e-9);
    EXPECT_EQ(cbs.ValorMaisElevado, Currency(4900));
    EXPECT_EQ(cbs.ValorMaisBaixo, Currency(1000));

    // A short month and a negative base pay move neither extreme; the short
    // month's pay still enters the list.
    staff(QStringLiteral("SHORT"));
    line(QStringLiteral("SHORT"), 5, "R00", 0, 50);
    exec(company, QStringLiteral("INSERT INTO MovRec (Empregado, Ano, Mes, NumDiasTrabalhoMensal, IDRemunDesconto, "
                                 "TrataRemunDesconto, Proveniencia, Faltas_Paga, Dias) VALUES "
                                 "('SHORT', '2010', 5, 22, 'R', '00', 1, NULL, 22), ('SHORT', '2010', 5, 22, 'R', '00', 10, 0, 2), "
                                 "('SHORT', '2010', 5, 22, 'R', '00', 10, 1, 5), ('SHORT', '2010', 5, 22, 'D', '00', 1, NULL, 9)"));
    staff(QStringLiteral("NEG"));
    line(QStringLiteral("NEG"), 5, "R00", 0, -500);
    CBS second;
    second.Processa(company, config, QStringLiteral("2010"), 7);
    EXPECT_TRUE(second.ErrosProcessa().vazio()) << second.ErrosProcessa().primeiro.toStdString();
    EXPECT_EQ(second.ValorMaisElevado, Currency(4900));
    EXPECT_EQ(second.ValorMaisBaixo, Currency(1000));
    EXPECT_NEAR(second.GetValor(QStringLiteral("2.10"), 1, QStringLiteral("H")).toDouble(), 4700.0 / 1000.0, 1e-9);

    // Fewer than thirty amounts: the highest over the lowest.
    exec(company, QStringLiteral("DELETE FROM HistCCRemuneracoes WHERE Empregado NOT IN ('S00', 'S10', 'S30')"));
    exec(company, QStringLiteral("DELETE FROM HistCCRemuneracoes WHERE Valor = 400"));
    CBS few;
    few.Processa(company, config, QStringLiteral("2010"), 7);
    EXPECT_NEAR(few.GetValor(QStringLiteral("2.10"), 1, QStringLiteral("H")).toDouble(), 4000.0 / 1000.0, 1e-9);
    EXPECT_NEAR(few.GetValor(QStringLiteral("2.9"), 1, QStringLiteral("H")).toDouble(), 4.0, 1e-9);

    // Nobody paid: 2.9 takes 0 and 2.10 nothing.
    exec(company, QStringLiteral("DELETE FROM HistCCRemuneracoes"));
    CBS none;
    none.Processa(company, config, QStringLiteral("2010"), 7);
    EXPECT_EQ(none.GetValor(QStringLiteral("2.9"), 1, QStringLiteral("H")).toDouble(), 0.0);
    EXPECT_EQ(none.GetValor(QStringLiteral("2.10"), 1, QStringLiteral("T")).toDouble(), 0.0);
}

TEST_P(CostsTest, AFailedLinkReadIsARunError)
{
    exec(company, QStringLiteral("UPDATE ConfiguraBalancoSocial SET Acum211 = 'A211'"));
    staff(QStringLiteral("P"));
    line(QStringLiteral("P"), 1, "R00", 0, 1000);
    exec(config, QStringLiteral("DROP TABLE LigaAcumRemuneracoes"));
    cbs.Processa(company, config, QStringLiteral("2010"), 7);
    EXPECT_FALSE(cbs.ErrosProcessa().vazio());
    EXPECT_EQ(value("2.1.1", "H", 2), 0.0);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

QUORVATH_INSTANTIATE_ENGINES(CostsTest);

}  // namespace
