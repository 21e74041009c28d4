#include "payroll/absence_fixture.h"
#include "payroll/support/subsrefeicao.h"

#include <gtest/gtest.h>

using absencetest::C;
using sessiontest::exec;

namespace {

const QString D = QStringLiteral("D");
const QString H = QStringLiteral("H");
const QString M = QStringLiteral("M");

TEST(AbsenceUnits, ConversionsUseTheEmployeesWorkingTime)
{
    cFaltas f;
    f.tempoTrabalho().NumDiasTrabalhoMensal = C("22");
    f.tempoTrabalho().NumHorasSemanais = C("40");
    struct Case {
        const char* q;
        const QString& de;
        QString para;
        const char* expected;
    };
    const Case cases[] = {
        {"16", H, D, "2.0308"},      // MH = 173.3333
        {"1", D, H, "7.8788"},
        {"1", D, M, "472.728"},
        {"1", D, QStringLiteral("X"), "7.8788"},  // from days, anything else is hours
        {"16", H, QStringLiteral("X"), "0"},
        {"90", M, H, "1.5"},
        {"960", M, D, "2.0308"},
        {"3", H, M, "180"},
        {"5", D, D, "5"},
        {"5", QStringLiteral("Z"), D, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.ConvertUnidades(C(c.q), c.de, c.para), C(c.expected)) << c.q << " " << c.de.toStdString() << ">" << c.para.toStdString();
    // Without working time every day-hour conversion gives 0.
    f.tempoTrabalho().NumHorasSemanais = Currency();
    EXPECT_EQ(f.ConvertUnidades(C("16"), H, D), Currency());
    EXPECT_EQ(f.ConvertUnidades(C("1"), D, H), Currency());
    f.tempoTrabalho().NumHorasSemanais = C("40");
    f.tempoTrabalho().NumDiasTrabalhoMensal = Currency();
    EXPECT_EQ(f.ConvertUnidades(C("1"), D, H), Currency());
    EXPECT_EQ(f.ConvertUnidades(C("3"), H, M), C("180"));
}

class SeniorityTest : public absencetest::AbsenceTest {
protected:
    // An earlier justified, interpolated career absence with its limit.
    void earlier(const char* ini, const char* fim, int forma, const char* limite = "10", QVariantMap extra = {})
    {
        QVariantMap v{{QStringLiteral("DataIni"), QLatin1String(ini)},
                      {QStringLiteral("DataFim"), QLatin1String(fim)},
                      {QStringLiteral("DataMov"), QLatin1String(ini)},
                      {QStringLiteral("AnoRefere"), QStringLiteral("2024")},
                      {QStringLiteral("NumeroMov"), ++numero},
                      {QStringLiteral("Faltas_Codigo"), QStringLiteral("01")},
                      {QStringLiteral("Faltas_Justificada"), 1},
                      {QStringLiteral("Faltas_Carreira"), 1},
                      {QStringLiteral("Faltas_CarreiraUnidade"), QStringLiteral("D")},
                      {QStringLiteral("Faltas_CarreiraSeguidasInterpoladas"), QStringLiteral("I")},
                      {QStringLiteral("Faltas_CarreiraTemLimite"), 1},
                      {QStringLiteral("Faltas_CarreiraLimite"), QString::fromLatin1(limite).toDouble()},
                      {QStringLiteral("Faltas_CarreiraTipoLimite"), QStringLiteral("D")},
                      {QStringLiteral("Faltas_CarreiraFormaDesconta"), forma}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            v.insert(it.key(), it.value());
        line(v);
    }
    Currency propose(const char* ini, const char* fim, const char* si, int forma, qint16 temLimite = 1, const char* limite = "10",
                     qint16* flags = nullptr)
    {
        faltas.contexto().strEmpregado = QStringLiteral("E1");
        qint16 descontou = 0, conta = 0;
        bool ok = false;
        const Currency d = faltas.CalcDescontoAntiguidade(QStringLiteral("C"), QLatin1String(ini), QLatin1String(fim), D,
                                                          QLatin1String(si), temLimite, C(limite), D, qint16(forma), descontou,
                                                          conta, &ok);
        EXPECT_TRUE(ok);
        if (flags) {
            flags[0] = descontou;
            flags[1] = conta;
        }
        return d;
    }
    int numero = 0;
};

TEST_P(SeniorityTest, ProposalsByMannerAndCounting)
{
    // Consecutive counting ignores what came before.
    earlier("2024-01-02", "2024-01-20", 1);
    EXPECT_EQ(propose("2024-03-01", "2024-03-07", "S", 1, 1, "5"), C("2"));
    exec(company, QStringLiteral("DELETE FROM MovRec"));

    earlier("2024-01-02", "2024-01-05", 1);
    earlier("2024-02-05", "2024-02-09", 1);
    EXPECT_EQ(propose("2024-03-04", "2024-03-06", "I", 1), C("2"));
    earlier("2024-03-04", "2024-03-06", 1);
    EXPECT_EQ(propose("2024-04-01", "2024-04-02", "I", 1), C("2"));
    exec(company, QStringLiteral("DELETE FROM MovRec"));

    EXPECT_EQ(propose("2024-03-04", "2024-03-07", "I", 0), C("4"));
    earlier("2024-01-02", "2024-01-09", 0);  // 8 days counted up to its limit
    EXPECT_EQ(propose("2024-03-04", "2024-03-06", "I", 0), C("10"));
    exec(company, QStringLiteral("DELETE FROM MovRec"));

    EXPECT_EQ(propose("2024-03-04", "2024-03-06", "I", 2), Currency());
    EXPECT_EQ(propose("2024-03-04", "2024-03-15", "I", 2), C("12"));
}

TEST_P(SeniorityTest, OnlyJustifiedOrdinaryEarlierLinesOfTheYearCount)
{
    earlier("2024-01-02", "2024-01-05", 1, "10", {{QStringLiteral("TrataRemunDesconto"), QStringLiteral("50")}});
    earlier("2024-01-08", "2024-01-11", 1, "10", {{QStringLiteral("Faltas_Justificada"), 0}});
    earlier("2023-12-04", "2023-12-08", 1, "10", {{QStringLiteral("AnoRefere"), QStringLiteral("2023")}});
    earlier("2024-03-04", "2024-03-20", 1);  // starts on the same day
    earlier("2024-01-15", "2024-01-30", 1, "10", {{QStringLiteral("Empregado"), QStringLiteral("E2")}});
    EXPECT_EQ(propose("2024-03-04", "2024-03-06", "I", 1), Currency());

    // No limit and an end before the start: nothing, both flags down.
    qint16 flags[2] = {1, 1};
    EXPECT_EQ(propose("2024-03-06", "2024-03-04", "S", 1, 0, "0", flags), C("-1"));
    EXPECT_EQ(flags[0], 0);
    EXPECT_EQ(flags[1], 0);
    EXPECT_EQ(propose("2024-03-04", "2024-03-06", "S", 1, 0, "0", flags), C("3"));
    EXPECT_EQ(flags[0], 1);
}

TEST_P(SeniorityTest, GivenDeductionUnderMannerThreeAndProposedOtherwise)
{
    ParametrosFalta& p = faltas.parametros();
    faltas.contexto().strEmpregado = QStringLiteral("E1");
    faltas.contexto().strDi = QStringLiteral("2024-03-04");
    faltas.contexto().strDf = QStringLiteral("2024-03-10");
    p.Aposentacao = GrupoAntiguidade{1, D, QStringLiteral("S"), 1, C("5"), D, 3, 0, Currency(), 0, 0};
    p.Sobrevivencia = GrupoAntiguidade{1, D, QStringLiteral("S"), 1, C("5"), D, 1, 0, Currency(), 0, 0};
    ASSERT_TRUE(faltas.SetDescontosAntiguidades(3, C("4")));
    ASSERT_TRUE(faltas.SetDescontosAntiguidades(2, C("4")));
    EXPECT_EQ(p.Aposentacao.Desconto, C("4"));
    EXPECT_EQ(p.Sobrevivencia.Desconto, C("2"));
    EXPECT_EQ(p.Sobrevivencia.Descontou, 1);
    EXPECT_EQ(p.Sobrevivencia.ContaAntiguidade, 1);
    EXPECT_TRUE(faltas.SetDescontosAntiguidades(9, C("4")));  // no such group: nothing
}

class SeniorityCountTest : public absencetest::AbsenceTest {
protected:
    void SetUp() override
    {
        AbsenceTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(config, QStringLiteral("INSERT INTO Faltas (Codigo, Unidade, CGADescontaPub) VALUES ('01', 'D', 1), ('02', 'D', 0), ('03', 'H', NULL)"));
    }
    void posted(const char* codigo, const char* unidade, const char* desconto, const char* ini, const char* fim,
                const char* dataMov = nullptr, QVariant regCadastro = QVariant())
    {
        line({{QStringLiteral("NumeroMov"), ++numero},
              {QStringLiteral("Faltas_Codigo"), QLatin1String(codigo)},
              {QStringLiteral("DataIni"), QLatin1String(ini)},
              {QStringLiteral("DataFim"), QLatin1String(fim)},
              {QStringLiteral("DataMov"), QLatin1String(dataMov ? dataMov : ini)},
              {QStringLiteral("RegCadastro"), regCadastro},
              {QStringLiteral("Faltas_CarreiraContaAntiguidade"), 1},
              {QStringLiteral("Faltas_CarreiraUnidade"), QLatin1String(unidade)},
              {QStringLiteral("Faltas_CarreiraDesconto"), QString::fromLatin1(desconto).toDouble()}});
    }
    struct Result {
        Currency dias, horas, minutos;
        bool ok;
    };
    Result count(const char* coluna = "", qint16 funcPub = 0, const char* ini = "2024-01-01", const char* fim = "2024-12-31")
    {
        cFaltas fresh;  // as every caller does
        fresh.SetConnections(config, company);
        Result r{C("99"), C("99"), C("99"), false};
        r.ok = fresh.GetAntiguidade(QStringLiteral("E1"), 1, QLatin1String(ini), QLatin1String(fim), r.dias, r.horas, r.minutos, funcPub,
                                    QLatin1String(coluna));
        return r;
    }
    void interruption(const char* ini, const char* fim, const char* carreira, int conta)
    {
        exec(config, QStringLiteral("INSERT INTO InterrupcaoContagens (DataInicial, DataFinal, Carreira, ContaCarreira) VALUES (?, ?, ?, ?)"),
             {QLatin1String(ini), QLatin1String(fim), QLatin1String(carreira), conta});
    }
    int numero = 0;
};

TEST_P(SeniorityCountTest, NothingPostedGivesZeroAndHoursConvertIntoMinutes)
{
    Result r = count();
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.dias, Currency());
    EXPECT_EQ(r.horas, Currency());
    EXPECT_EQ(r.minutos, Currency());
    posted("03", "H", "3", "2024-02-01", "2024-02-01");
    posted("03", "M", "30", "2024-02-02", "2024-02-02");
    posted("01", "D", "2", "2024-03-04", "2024-03-05");
    r = count();
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.horas, C("3.5"));
    EXPECT_EQ(r.minutos, C("210"));
    EXPECT_EQ(r.dias, C("2"));  // a fresh object knows no working time
}

TEST_P(SeniorityCountTest, InterruptionsOfTheCareerStopDayAbsencesOnly)
{
    posted("01", "D", "2", "2024-03-04", "2024-03-05");
    posted("03", "H", "4", "2024-03-04", "2024-03-04");
    struct Case {
        const char* ini;
        const char* fim;
        const char* carreira;
        int conta;
        const char* coluna;
        const char* dias;
    };
    const Case cases[] = {
        {"2024-03-01", "2024-03-31", "C1", 1, "ContaCarreira", "0"},  // covers it
        {"2024-03-05", "2024-03-05", "C1", 1, "ContaCarreira", "0"},  // inside it
        {"2024-02-01", "2024-03-04", "C1", 1, "ContaCarreira", "0"},  // overlaps its first day
        {"2024-03-01", "2024-03-31", "C1", 1, "", "2"},              // no column named
        {"2024-03-01", "2024-03-31", "C2", 1, "ContaCarreira", "2"},  // another career
        {"2024-03-01", "2024-03-31", "C1", 0, "ContaCarreira", "2"},  // the count runs there
        {"2024-04-01", "2024-04-30", "C1", 1, "ContaCarreira", "2"},  // elsewhere
    };
    for (const Case& c : cases) {
        exec(config, QStringLiteral("DELETE FROM InterrupcaoContagens"));
        interruption(c.ini, c.fim, c.carreira, c.conta);
        const Result r = count(c.coluna);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.dias, C(c.dias)) << c.ini << " " << c.carreira << " " << c.coluna;
        EXPECT_EQ(r.horas, C("4"));  // hours count inside interruptions
    }
    // Only the counts' own columns may be named.
    const Result refused = count("Nome");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.dias, Currency());
    EXPECT_FALSE(count("ContaCarreira = 1 OR 1").ok);
}

TEST_P(SeniorityCountTest, PeriodRegistryAndPublicServiceRules)
{
    posted("01", "D", "2", "2024-12-30", "2025-01-02", "2024-12-30");  // runs past the period
    posted("01", "D", "1", "2024-05-02", "2024-05-02", nullptr, 2);      // not a registry line
    posted("02", "D", "4", "2024-06-03", "2024-06-06");                  // no public-service count
    EXPECT_EQ(count().dias, C("6"));
    exec(company, QStringLiteral("UPDATE Configura SET CalcAntiguidade = 1"));
    EXPECT_EQ(count().dias, C("4"));
    exec(company, QStringLiteral("UPDATE Configura SET CalcAntiguidade = 0"));
    EXPECT_EQ(count("", 1).dias, C("2"));
    EXPECT_EQ(count("", 2).dias, C("6"));
}

QUORVATH_INSTANTIATE_ENGINES(SeniorityTest);
QUORVATH_INSTANTIATE_ENGINES(SeniorityCountTest);

}  // namespace
