#include "common/rights/cuseracessos.h"
#include "payroll/absence_fixture.h"
#include "payroll/absences/rectificacaocontagens.h"
#include "printing/printing_fixture.h"
#include "session/startup/program_identity.h"

#include <gtest/gtest.h>

using absencetest::C;
using sessiontest::exec;
using namespace printtest;

namespace {

const QString D = QStringLiteral("D");
const QString H = QStringLiteral("H");
const QString M = QStringLiteral("M");

TEST(RectificationUnits, ConversionsInDoublesFromLeftToRight)
{
    RectificacaoContagens r;
    r.NumHorasSemanais = C("35");
    r.NumDiasTrabalhoMensal = C("22");
    struct Case {
        const char* q;
        QString de;
        QString para;
        const char* expected;
    };
    const Case cases[] = {
        {"1", D, H, "6.8939"},      // monthly hours 151.6667
        {"1", D, M, "413.634"},
        {"8", H, D, "1.1604"},
        {"480", M, D, "1.1604"},
        {"90", M, H, "1.5"},
        {"1", QStringLiteral("d"), H, "0"},   // lower case is no unit
        {"1", D, QStringLiteral("d"), "6.8939"},  // days into anything else are hours
        {"3", H, M, "180"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.ConverteUnidade(C(c.q), c.de, c.para), C(c.expected)) << c.q << c.de.toStdString() << ">" << c.para.toStdString();
    r.NumDiasTrabalhoMensal = Currency();
    EXPECT_EQ(r.ConverteUnidade(C("1"), D, H), Currency());
    r.NumDiasTrabalhoMensal = C("22");
    r.NumHorasSemanais = Currency();
    EXPECT_EQ(r.ConverteUnidade(C("8"), H, D), Currency());
    EXPECT_EQ(r.ConverteUnidade(C("480"), M, D), Currency());
}

class RectificationTest : public absencetest::AbsenceTest {
protected:
    void SetUp() override
    {
        AbsenceTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        installPrintingDefaults(previews, printers);
        rect.Ano = QStringLiteral("2024");
        rect.NumHorasSemanais = C("40");
        rect.NumDiasTrabalhoMensal = C("22");
        RegisterUserScopeProcedures();
        exec(company, QStringLiteral("INSERT INTO UserAcessos (Login, TodosQuadros, TodosEstabelecimentos, TodosDepartamentos, "
                                     "TodasSeccoes, TodosEmpregados, ListaEmpregados) VALUES ('ana', 1, 1, 1, 1, 0, 'E1;E2')"));
        exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, Nome) VALUES ('E3', 'Rui')"));
        scope.setLogin(QStringLiteral("ana"));
        SetUserAcessos(&scope);
    }
    void TearDown() override
    {
        SetUserAcessos(nullptr);
        removePrintingDefaults();
        AbsenceTest::TearDown();
    }
    // An absence line of E1, career counted interpolated with a limit of 10 days.
    void absence(int mov, const char* ini, const char* fim, const char* codigo = "01", QVariantMap extra = {})
    {
        QVariantMap v{{QStringLiteral("NumeroMov"), mov},
                      {QStringLiteral("DataIni"), QLatin1String(ini)},
                      {QStringLiteral("DataFim"), QLatin1String(fim)},
                      {QStringLiteral("DataMov"), QLatin1String(ini)},
                      {QStringLiteral("AnoRefere"), QStringLiteral("2024")},
                      {QStringLiteral("Faltas_Codigo"), QLatin1String(codigo)},
                      {QStringLiteral("Faltas_TipoLinha"), 1},
                      {QStringLiteral("Faltas_Justificada"), 1},
                      {QStringLiteral("NumDiasTrabalhoMensal"), 22},
                      {QStringLiteral("NumHorasSemanais"), 40},
                      {QStringLiteral("Faltas_CarreiraDesconto"), 99},
                      {QStringLiteral("Faltas_CarreiraUnidade"), QStringLiteral("D")},
                      {QStringLiteral("Faltas_CarreiraSeguidasInterpoladas"), QStringLiteral("I")}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            v.insert(it.key(), it.value());
        line(v);
    }
    void code(const char* codigo, int formaDesconta, int temLimite = 1, const char* limite = "10")
    {
        exec(config, QStringLiteral("INSERT INTO Faltas (Codigo, Unidade, Carreira, CarreiraUnidade, CarreiraSeguidasInterpoladas, "
                                    "CarreiraTemLimite, CarreiraLimite, CarreiraTipoLimite, CarreiraFormaDesconta, CGA) "
                                    "VALUES (?, 'D', 1, 'D', 'I', ?, ?, 'D', ?, 0)"),
             {QLatin1String(codigo), temLimite, QString::fromLatin1(limite).toDouble(), formaDesconta});
    }
    QStringList dump()
    {
        QStringList rows;
        db::Recordset rs = company.query(QStringLiteral("SELECT NumRegisto, Faltas_Carreira, Faltas_CarreiraDesconto, Faltas_CarreiraDescontou, "
                                                        "Faltas_CarreiraContaAntiguidade, Faltas_CarreiraTemLimite, Faltas_CarreiraLimite, "
                                                        "Faltas_CGA, Faltas_CGADesconto FROM MovRec ORDER BY NumRegisto"));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cols;
            for (int i = 0; i < 9; ++i)
                cols << (i == 2 || i == 6 || i == 8 ? currencyOrZero(rs.field(i)).toString(2) : rs.field(i).toString());
            rows << cols.join(QLatin1Char('|'));
        }
        return rows;
    }
    Currency careerDeduction(qint64 numRegisto)
    {
        return currencyOrZero(company.scalar(QStringLiteral("SELECT Faltas_CarreiraDesconto FROM MovRec WHERE NumRegisto = ?"), {numRegisto}));
    }

    RectificacaoContagens rect;
    cUserAcessos scope;
    QList<std::shared_ptr<FakePreview>> previews;
    Printers printers;
};

TEST_P(RectificationTest, RuleWithoutLimitAndWithLimitForms)
{
    qint16 descontou = 5, conta = 5;
    EXPECT_EQ(rect.GetDescontoContagem(company, QStringLiteral("C"), 1, QStringLiteral("E1"), QString(), QStringLiteral("2024-03-03"),
                                       QStringLiteral("2024-03-05"), D, QStringLiteral("S"), 0, Currency(), D, 0, descontou, conta),
              C("3"));
    EXPECT_EQ(descontou, 1);
    EXPECT_EQ(conta, 1);
    EXPECT_EQ(rect.GetDescontoContagem(company, QStringLiteral("C"), 1, QStringLiteral("E1"), QString(), QStringLiteral("2024-03-05"),
                                       QStringLiteral("2024-03-03"), D, QStringLiteral("S"), 0, Currency(), D, 0, descontou, conta),
              C("-1"));
    EXPECT_EQ(descontou, 0);
    EXPECT_EQ(conta, 0);
    const auto consecutive = [&](const char* fim, int forma, qint16& d, qint16& c) {
        return rect.GetDescontoContagem(company, QStringLiteral("C"), 1, QStringLiteral("E1"), QString(), QStringLiteral("2024-03-01"),
                                        QLatin1String(fim), D, QStringLiteral("S"), 1, C("5"), D, qint16(forma), d, c);
    };
    descontou = conta = 0;
    EXPECT_EQ(consecutive("2024-03-07", 0, descontou, conta), C("5"));
    EXPECT_EQ(descontou, 1);
    descontou = conta = 0;
    EXPECT_EQ(consecutive("2024-03-03", 0, descontou, conta), Currency());
    EXPECT_EQ(consecutive("2024-03-07", 1, descontou, conta), C("2"));
    descontou = 7;
    conta = 8;
    EXPECT_EQ(consecutive("2024-03-20", 2, descontou, conta), Currency());
    EXPECT_EQ(descontou, 7);  // left as the caller set them
    EXPECT_EQ(conta, 8);
}

TEST_P(RectificationTest, EarlierInterpolatedLinesThatTakeNoPart)
{
    const QVariantMap counted{{QStringLiteral("Faltas_Carreira"), 1}, {QStringLiteral("Faltas_CarreiraTemLimite"), 1},
                              {QStringLiteral("Faltas_CarreiraLimite"), 10}, {QStringLiteral("Faltas_CarreiraTipoLimite"), QStringLiteral("D")},
                              {QStringLiteral("Faltas_CarreiraFormaDesconta"), 1}};
    QVariantMap unjustified = counted;
    unjustified.insert(QStringLiteral("Faltas_Justificada"), 0);
    absence(1, "2024-01-08", "2024-01-19", "01", unjustified);  // 12 days, not justified
    absence(2, "2024-03-04", "2024-03-15", "01", counted);      // starts the same day
    qint16 d = 0, c = 0;
    const auto propose = [&] {
        return rect.GetDescontoContagem(company, QStringLiteral("C"), 9, QStringLiteral("E1"), QString(), QStringLiteral("2024-03-04"),
                                        QStringLiteral("2024-03-06"), D, QStringLiteral("I"), 1, C("10"), D, 1, d, c);
    };
    EXPECT_EQ(propose(), Currency());
    absence(3, "2024-02-05", "2024-02-16", "01", counted);  // 12 days, justified, earlier: 2 over the limit
    EXPECT_EQ(propose(), C("3"));
}

TEST_P(RectificationTest, BlankCodeOrNoLinesChangeNothing)
{
    EXPECT_EQ(rect.Processar(QStringLiteral("   "), QString(), QStringLiteral("R")), RectificacaoContagens::Fim::SemEmpregado);
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Não Pode Processar Sem Indicar o Empregado!")});
    absence(1, "2023-03-04", "2023-03-06", "01", {{QStringLiteral("AnoRefere"), QStringLiteral("2023")}});
    code("01", 1);
    const QStringList before = dump();
    EXPECT_EQ(rect.Processar(QStringLiteral("E1"), QStringLiteral("Ana"), QStringLiteral("R")), RectificacaoContagens::Fim::SemFaltas);
    EXPECT_EQ(prompt.messages().last(), QStringLiteral("O Funcionário Seleccionado não Tem Faltas para o Ano Indicado!"));
    EXPECT_EQ(dump(), before);
}

TEST_P(RectificationTest, RightsAndScopeAreCheckedFirst)
{
    absence(1, "2024-03-04", "2024-03-06");
    code("01", 1);
    exec(config, QStringLiteral("INSERT INTO acessos (Utilizador, Empresa, Chave, Value) VALUES ('ana', '0001', ?, 0)"),
         {GetAppName() + QStringLiteral("frmMovFaltasRectificacmdProcessar")});
    EXPECT_EQ(rect.Processar(QStringLiteral("E1"), QStringLiteral("Ana"), QStringLiteral("R")), RectificacaoContagens::Fim::Recusado);
    EXPECT_EQ(prompt.messages().last(), QStringLiteral("Acesso Negado!"));
    exec(config, QStringLiteral("DELETE FROM acessos"));
    EXPECT_EQ(rect.Processar(QStringLiteral("E3"), QStringLiteral("Rui"), QStringLiteral("R")), RectificacaoContagens::Fim::Recusado);
    EXPECT_EQ(prompt.messages().last(), QStringLiteral("Registo Inexistente ou não Autorizado!"));
    EXPECT_EQ(careerDeduction(1), C("99"));
}

TEST_P(RectificationTest, AnswerDecidesAndTheComparisonShowsBothCounts)
{
    const qint64 a = line({{QStringLiteral("NumeroMov"), 1}});  // another row of movement 1, not selected
    absence(1, "2024-03-04", "2024-03-06");
    absence(2, "2024-05-06", "2024-05-17", "01");
    // Counted in 2024 but started in 2023: not recomputed, so its deduction stays.
    absence(3, "2023-12-27", "2024-01-03", "01");
    exec(company, QStringLiteral("UPDATE MovRec SET Empregado = 'E1', Faltas_CarreiraContaAntiguidade = 1, Faltas_CarreiraUnidade = 'D' "
                                 "WHERE NumeroMov = 3"));
    code("01", 1, 1, "10");
    const QStringList before = dump();

    prompt.answer({1});  // "Não"
    RectificacaoContagens::Contagens counts;
    EXPECT_EQ(rect.Processar(QStringLiteral("E1"), QStringLiteral("Ana"), QStringLiteral("Rectificação"), &counts),
              RectificacaoContagens::Fim::Anulado);
    EXPECT_EQ(dump(), before);
    ASSERT_EQ(previews.size(), 1);
    const QString page = previews.first()->document().dump(1);
    for (const char* text : {"Empregado: E1 - Ana", "Ano: 2024", "Antiguidade", "Dados Anteriores:", "Dados Reprocessados",
                             "Carreira", "Aposentação", "Sobrevivencia", "CGA"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(prompt.shown.last().title, QStringLiteral("Pretende Aplicar as Alterações?"));

    prompt.answer({2});  // "Sim"
    EXPECT_EQ(rect.Processar(QStringLiteral("E1"), QStringLiteral("Ana"), QStringLiteral("Rectificação"), &counts),
              RectificacaoContagens::Fim::Aplicado);
    // 3 days, then 12 more days: 5 beyond the limit of 10.
    EXPECT_EQ(careerDeduction(a), Currency());
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT COUNT(*) FROM MovRec WHERE NumeroMov = 1 AND Faltas_CarreiraLimite = 10")).toInt(), 2);
    EXPECT_EQ(currencyOrZero(company.scalar(QStringLiteral("SELECT MAX(Faltas_CarreiraDesconto) FROM MovRec WHERE NumeroMov = 2"))), C("5"));
    EXPECT_EQ(currencyOrZero(company.scalar(QStringLiteral("SELECT Faltas_CarreiraDesconto FROM MovRec WHERE NumeroMov = 3"))), C("99"));
    EXPECT_EQ(counts.depois[0], C("5"));  // the line of the year before counts by its movement date
}

QUORVATH_INSTANTIATE_ENGINES(RectificationTest);

}  // namespace
