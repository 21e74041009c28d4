#include "payroll/absences/movrecfaltas.h"
#include "payroll/absence_fixture.h"

#include <gtest/gtest.h>

using absencetest::C;
using sessiontest::exec;

namespace {

class AbsenceObjectTest : public absencetest::AbsenceTest {
protected:
    // A type that reduces every entitlement, with limits.
    void addType(const QString& codigo, const QVariantMap& extra = {})
    {
        QVariantMap v{{QStringLiteral("Codigo"), codigo},
                      {QStringLiteral("Descricao"), QStringLiteral("Falta ") + codigo},
                      {QStringLiteral("Tipo"), QStringLiteral("J")},
                      {QStringLiteral("Unidade"), QStringLiteral("D")},
                      {QStringLiteral("Pago"), 0},
                      {QStringLiteral("PeriodosFerias"), 0},
                      {QStringLiteral("PeriodosFeriasTemLimite"), 0},
                      {QStringLiteral("PeriodosFeriasAnoDesconta"), QStringLiteral("A")},
                      {QStringLiteral("SubsFerias"), 1},
                      {QStringLiteral("SubsNatal"), 1},
                      {QStringLiteral("SubsNatalTipoCalculo"), 0},
                      {QStringLiteral("SubsNatalFormaDesconta"), 2},
                      {QStringLiteral("SubsRefeicao"), 1},
                      {QStringLiteral("SubsRefeicaoTemLimite"), 1},
                      {QStringLiteral("SubsRefeicaoFormaDesconta"), 3},
                      {QStringLiteral("Carreira"), 1},
                      {QStringLiteral("CarreiraTemLimite"), 1},
                      {QStringLiteral("CarreiraFormaDesconta"), 3},
                      {QStringLiteral("CarreiraLimite"), 10},
                      {QStringLiteral("ListaTrataRemEspecial"), QStringLiteral("07")},
                      {QStringLiteral("ModoConfiguraTrataDescontos"), 1},
                      {QStringLiteral("ListaTrataDescontoIgnorar"), QStringLiteral("00:01;02@05:03")}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            v.insert(it.key(), it.value());
        QStringList marks;
        for (int i = 0; i < v.size(); ++i)
            marks << QStringLiteral("?");
        exec(config, QStringLiteral("INSERT INTO Faltas (%1) VALUES (%2)").arg(v.keys().join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
             v.values());
    }
    void context(const char* dataMov, const char* ano, qint16 mes)
    {
        faltas.contexto().strEmpregado = QStringLiteral("E1");
        faltas.contexto().strDataMov = QLatin1String(dataMov);
        faltas.contexto().AnoRefere = QLatin1String(ano);
        faltas.contexto().MesRefere = mes;
    }
};

TEST_P(AbsenceObjectTest, RemunerationListsGrowOneEntryAtATime)
{
    faltas.SetRemuneracoesPrincipais(QStringLiteral("001"), C("10"), C("1000"), C("1"));
    faltas.SetRemuneracoesPrincipais(QStringLiteral("002"), C("20"), C("2000"), C("2"));
    faltas.SetRemuneracoesPrincipais(QStringLiteral("003"), C("30"), C("3000"), C("3"));
    ASSERT_EQ(faltas.RemPrincipais().size(), 3);
    EXPECT_EQ(faltas.RemPrincipais().at(0).Codigo, QStringLiteral("001"));
    EXPECT_EQ(faltas.RemPrincipais().at(2).Incidencia, C("3000"));
    // An empty code leaves the last entry free: the next call writes over it.
    faltas.SetRemuneracoesSubsFerias(QString(), C("1"), C("1"), C("1"));
    faltas.SetRemuneracoesSubsFerias(QStringLiteral("009"), C("5"), C("50"), C("1"));
    ASSERT_EQ(faltas.RemSubsFerias().size(), 1);
    EXPECT_EQ(faltas.RemSubsFerias().at(0).Codigo, QStringLiteral("009"));
    EXPECT_EQ(faltas.RemSubsNatal().size(), 1);
    EXPECT_TRUE(faltas.RemSubsNatal().at(0).Codigo.isEmpty());
}

TEST_P(AbsenceObjectTest, DeductionSettersSurviveTheLoadAndEntitlementSettersDoNot)
{
    addType(QStringLiteral("01"));
    context("2024-03-10", "2024", 3);
    ParametrosFalta& p = faltas.parametros();
    faltas.SetConfigSubsidios(3, 1, 1, C("9"), QStringLiteral("D"), 1);
    faltas.SetConfigAntiguidades(4, 1, QStringLiteral("H"), QStringLiteral("I"), 1, C("9"), QStringLiteral("H"), 1);
    EXPECT_EQ(p.SubsFerias, 0);
    EXPECT_EQ(p.SubsNatal, 0);
    EXPECT_EQ(p.CGA.Desconta, 0);

    faltas.SetConfigPerFerias(1, 1, C("4"), QStringLiteral("D"), QStringLiteral("P"), 2);
    faltas.SetConfigSubsRefeicao(0, 0, C("1"), QStringLiteral("D"), 0, QStringLiteral("R05"), C("3"));
    faltas.SetDescontoSubsRefeicao(C("2.5"));
    faltas.SetDescontosAntiguidades(1, C("6"));  // the loaded career manner is 3: stored as given
    ASSERT_TRUE(faltas.LoadParametrosFalta(QStringLiteral("01")));
    EXPECT_EQ(p.PeriodosFerias, 0);
    EXPECT_EQ(p.PeriodosFeriasAnoDesconta, QStringLiteral("A"));
    EXPECT_EQ(p.SubsRefeicao, 1);
    EXPECT_EQ(p.SubsRefeicaoValorDia, C("7.5"));
    EXPECT_EQ(p.SubsRefeicaoDesconto, C("2.5"));
    faltas.SetDescontosAntiguidades(1, C("6"));
    EXPECT_EQ(p.Carreira.Desconto, C("6"));
    EXPECT_EQ(p.ListaTrataRemEspecial, QStringLiteral("07"));
    EXPECT_EQ(p.aTrataDescontoIgnorar, (QStringList{QStringLiteral("00:01;02"), QStringLiteral("05:03")}));
    EXPECT_EQ(p.SubsFeriasPedeDesconto, 1);
    EXPECT_EQ(p.SubsRefeicaoPedeDesconto, 1);
    EXPECT_EQ(p.Carreira.PedeDesconto, 1);
}

TEST_P(AbsenceObjectTest, AFailedSettingsReadKeepsTheEarlierCalculationKind)
{
    exec(company, QStringLiteral("UPDATE Configura SET TipoCalculoFaltas = 1"));
    faltas.SetConnections(config, company);
    EXPECT_EQ(faltas.TipoCalculoFaltas(), 1);
    db::Connection closed;
    faltas.SetConnections(config, closed);
    EXPECT_EQ(faltas.TipoCalculoFaltas(), 1);
    exec(company, QStringLiteral("DELETE FROM Configura"));
    faltas.SetConnections(config, company);
    EXPECT_EQ(faltas.TipoCalculoFaltas(), 0);  // no row reads as 0
}

TEST_P(AbsenceObjectTest, MealSubsidyPerDayFollowsTheReferencePeriod)
{
    addType(QStringLiteral("01"));
    line({{QStringLiteral("Ano"), QStringLiteral("2022")}, {QStringLiteral("Mes"), 6}, {QStringLiteral("Proveniencia"), 3},
          {QStringLiteral("ValRemunDesconto"), 6.1}});
    struct Case {
        const char* dataMov;
        const char* ano;
        qint16 mes;
        const char* expected;
    };
    const Case cases[] = {
        {"2023-05-02", "2024", 3, "7.5"},  // the working period: the company setting
        {"2024-05-02", "2024", 1, "7.5"},  // the movement's year
        {"2023-05-02", "2022", 6, "6.1"},  // the employee's own value of that month
        {"2023-05-02", "2022", 7, "7.5"},  // none there: the setting
    };
    for (const Case& c : cases) {
        context(c.dataMov, c.ano, c.mes);
        faltas.parametros().SubsRefeicaoValorDia = Currency();
        ASSERT_TRUE(faltas.LoadParametrosFalta(QStringLiteral("01")));
        EXPECT_EQ(faltas.parametros().SubsRefeicaoValorDia, C(c.expected)) << c.ano << "-" << c.mes;
    }
}

TEST_P(AbsenceObjectTest, ChristmasFlagFallsWithTheCalculationKindAndUnknownCodesAreNotFound)
{
    addType(QStringLiteral("01"));
    addType(QStringLiteral("02"), {{QStringLiteral("SubsNatalTipoCalculo"), 1}, {QStringLiteral("SubsNatalFormaDesconta"), 2}});
    context("2024-03-10", "2024", 3);
    ASSERT_TRUE(faltas.LoadParametrosFalta(QStringLiteral("01")));
    EXPECT_EQ(faltas.parametros().SubsNatalPedeDesconto, 1);
    ASSERT_TRUE(faltas.LoadParametrosFalta(QStringLiteral("02")));
    EXPECT_EQ(faltas.parametros().SubsNatalPedeDesconto, 0);

    db::DbError error;
    EXPECT_FALSE(faltas.LoadParametrosFalta(QStringLiteral("99"), &error));
    EXPECT_TRUE(error.description.contains(QStringLiteral("não existe")));
    EXPECT_EQ(faltas.parametros().SubsNatalTipoCalculo, 1);  // the last load stays
}

TEST_P(AbsenceObjectTest, OneCallWritesEveryValueAndUnsetValuesCarryOver)
{
    MovRecFaltasCommand cmd;
    ASSERT_EQ(cmd.names().size(), 85);
    // Every value distinct, so that each column shows where its value went.
    int n = 0;
    for (const QString& name : cmd.names()) {
        ++n;
        if (name.contains(QLatin1String("DataIni")) || name.contains(QLatin1String("DataFim")))
            cmd.set(name, name.contains(QLatin1String("Ini")) ? QStringLiteral("2024-03-04") : QStringLiteral("2024-03-06"));
        else if (name == QLatin1String("@HoraIni") || name == QLatin1String("@HoraFim"))
            cmd.set(name, name == QLatin1String("@HoraIni") ? QStringLiteral("09:00") : QStringLiteral("12:30"));
        else if (name == QLatin1String("@ListaTrataDescontoIgnorar"))
            cmd.set(name, QStringLiteral("01;02;03"));
        else if (name.endsWith(QLatin1String("Unidade")) || name.endsWith(QLatin1String("TipoLimite")) || name == QLatin1String("@Tipo")
                 || name.endsWith(QLatin1String("Interpoladas")) || name.endsWith(QLatin1String("AnoDesconta")) || name == QLatin1String("@Falta"))
            cmd.set(name, QString(QChar(char16_t(u'A' + n % 26))));
        else if (name.endsWith(QLatin1String("Limite")) || name.endsWith(QLatin1String("Desconto")) || name.startsWith(QLatin1String("@Num"))
                 || name.endsWith(QLatin1String("Acum")))
            cmd.set(name, toVariant(Currency::fromInteger(n).value() + C("0.25")));
        else
            cmd.set(name, n);
    }
    const qint64 first = line({});
    const qint64 second = line({});
    db::DbError failure;
    ASSERT_TRUE(cmd.execute(company, first, &failure)) << failure.number << " " << failure.description.toStdString();
    db::Recordset rs = company.query(QStringLiteral("SELECT DataIni, DataFim, HoraIni, HoraFim, Faltas_TipoLinha, Faltas_Codigo, "
                                                    "Faltas_CarreiraDesconto, Faltas_CGAContaAntiguidade, Faltas_AfectaOutras, "
                                                    "Faltas_ListaTrataDescontoIgnorar, Faltas_NumMinutos FROM MovRec WHERE NumRegisto = ?"),
                                     {first});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("2024-03-04"));
    EXPECT_EQ(rs.field(1).toString(), QStringLiteral("2024-03-06"));
    EXPECT_EQ(rs.field(2).toString(), QStringLiteral("09:00"));
    EXPECT_EQ(rs.field(4).toInt(), cmd.names().indexOf(QStringLiteral("@TipoLinha")) + 1);
    EXPECT_EQ(rs.field(5).toString(), QString(QChar(char16_t(u'A' + (cmd.names().indexOf(QStringLiteral("@Falta")) + 1) % 26))));
    EXPECT_EQ(currencyOrZero(rs.field(6)), Currency::fromInteger(cmd.names().indexOf(QStringLiteral("@CarreiraDesconto")) + 1).value() + C("0.25"));
    EXPECT_EQ(rs.field(7).toInt(), cmd.names().indexOf(QStringLiteral("@CGAContaAntiguidade")) + 1);
    EXPECT_EQ(rs.field(8).toInt(), 85);
    EXPECT_EQ(rs.field(9).toString(), QStringLiteral("01;02;03"));
    EXPECT_EQ(currencyOrZero(rs.field(10)), Currency::fromInteger(cmd.names().indexOf(QStringLiteral("@NumMinutos")) + 1).value() + C("0.25"));
    rs.close();

    // The next line changes only its kind: the rest carries over.
    cmd.set(QStringLiteral("@TipoLinha"), 4);
    ASSERT_TRUE(cmd.execute(company, second));
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT Faltas_TipoLinha FROM MovRec WHERE NumRegisto = ?"), {second}).toInt(), 4);
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT HoraFim FROM MovRec WHERE NumRegisto = ?"), {second}).toString(), QStringLiteral("12:30"));

    // A value longer than its parameter is refused, not cut; a missing row fails.
    db::DbError error;
    cmd.set(QStringLiteral("@Falta"), QStringLiteral("123"));
    EXPECT_FALSE(cmd.execute(company, second, &error));
    cmd.set(QStringLiteral("@Falta"), QStringLiteral("12"));
    EXPECT_FALSE(cmd.execute(company, 999999, &error));
}

TEST_P(AbsenceObjectTest, WritersNameTheirGroupsParameters)
{
    MovRecFaltasCommand cmd;
    QString stem = QStringLiteral("natal");
    cmd.SetParametrosSubsidio(stem, 1, 1, toVariant(C("3")), QStringLiteral("D"), 2, 1);
    EXPECT_EQ(stem, QStringLiteral("@Subsnatal"));
    EXPECT_EQ(cmd.value(QStringLiteral("@SubsNatalTipoCalculo")).toInt(), 1);
    EXPECT_EQ(cmd.value(QStringLiteral("@SubsNatalFormaDesconta")).toInt(), 2);
    stem = QStringLiteral("Ferias");
    cmd.SetParametrosSubsidio(stem, 1, 0, toVariant(C("0")), QString(), 0, 7);
    EXPECT_EQ(cmd.value(QStringLiteral("@SubsNatalTipoCalculo")).toInt(), 1);  // the holiday subsidy has no kind
    stem = QStringLiteral("CGA");
    cmd.SetParametrosAntiguidade(stem, 1, QStringLiteral("D"), QStringLiteral("I"), 1, C("5"), QStringLiteral("D"), 1, C("2"), 1, 1);
    EXPECT_EQ(stem, QStringLiteral("@CGA"));
    EXPECT_EQ(currencyOrZero(cmd.value(QStringLiteral("@CGADesconto"))), C("2"));
    stem = QStringLiteral("Seguradora");
    const QStringList before = cmd.names();
    cmd.SetParametrosEntidade(stem, 1, QStringLiteral("D"), 1, C("1"), QStringLiteral("D"), 1, C("1"), 1, 1, C("1"), 1, C("1"));
    EXPECT_EQ(cmd.names(), before);
}

QUORVATH_INSTANTIATE_ENGINES(AbsenceObjectTest);

}  // namespace
