#include "hist_fixture.h"

namespace {

using namespace histtest;

// Lines made only of what the totals read.
class TotaisTest : public HistTest {
protected:
    struct Linha {
        qint32 trata;
        const char* processamento;
        qint16 autonomo;
        const char* valor;
        const char* dias = "0";
        const char* horas = "0";
        const char* codigo = "R01";
    };
    std::shared_ptr<CCRemuneracoes> linhas(std::initializer_list<Linha> ls)
    {
        auto out = std::make_shared<CCRemuneracoes>();
        for (const Linha& l : ls)
            out->add(l.trata, QLatin1String(l.processamento), QLatin1String(l.codigo), {}, {}, C(l.valor),
                     std::make_shared<CCDescontos>(), l.autonomo, 0, C(l.dias), C(l.horas), {}, {}, {}, {}, 1, 1, 0, 0,
                     {}, {}, 3, QStringLiteral("2012"), 8, {}, {}, {}, 0, {}, {}, {}, {}, 0, {}, {});
        hist->setClsRemuneracoes(out);
        return out;
    }
    static void desconto(CRemuneracao& r, qint32 trata, const char* valorEmpregado, const char* incidencia,
                         const char* taxa, const char* valorEmpresa = "0")
    {
        r.Descontos()->add(trata, {}, {}, {}, {}, C(incidencia), C(taxa), C(valorEmpregado), 0, {}, {}, {},
                           C(incidencia), C(taxa), C(valorEmpresa), {}, {}, {}, {}, 0, {}, 0, 0, {}, 0, 0, {}, {});
    }
};

TEST_P(TotaisTest, RemunerationTotalsAreFilteredAndRoundedOnce)
{
    gSession().NumDecRemune = 2;
    linhas({{0, "01", 0, "0.004"}, {0, "01", 0, "0.004"}, {5, " 02 ", 1, "100"}, {-1, "02", 0, "7"}});
    const struct {
        qint32 trata;
        const char* processamento;
        qint16 exclui;
        const char* total;
    } casos[] = {{0, "", 0, "0.01"},     {-1, "", 0, "107.01"}, {-1, " 01 ", 0, "0.01"}, {-1, "   ", 0, "107.01"},
                 {-1, "02", 0, "107"},   {-1, "", -1, "7.01"},  {-1, "", 1, "107.01"},   {5, "", -1, "0"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.trata) + "/" + c.processamento + "/" + std::to_string(c.exclui));
        EXPECT_EQ(hist->GetTotalRemuneracoes(c.trata, QString(), QLatin1String(c.processamento), c.exclui), C(c.total));
    }
    // Without the company's decimals there is no total to give.
    gSession().NumDecLidos = false;
    EXPECT_EQ(hist->GetTotalRemuneracoes(-1, QString(), QString(), 0), Currency());
    EXPECT_EQ(prompt.shown.size(), 1);
}

TEST_P(TotaisTest, DaysAndHoursAreTheLargestOfTheTreatment)
{
    EXPECT_EQ(hist->GetNumDias(0), Currency());  // no lines at all
    linhas({{0, "", 0, "1", "15", "8"}, {0, "", 0, "1", "22", "4.5"}, {3, "", 0, "1", "-3", "-1"}, {-1, "", 0, "1", "9"}});
    EXPECT_EQ(hist->GetNumDias(0), C("22"));
    EXPECT_EQ(hist->GetNumHoras(0), C("8"));
    EXPECT_EQ(hist->GetNumDias(3), Currency());
    EXPECT_EQ(hist->GetNumHoras(3), Currency());
    EXPECT_EQ(hist->GetNumDias(-1), C("9"));
    EXPECT_EQ(hist->GetNumDias(7), Currency());

    for (const auto& [horas, inteiro] : {std::pair{"40", 40}, std::pair{"37.5", 38}, std::pair{"36.5", 36},
                                         std::pair{"99999", 0}}) {
        hist->m_NumHorasSemanais = C(horas);
        EXPECT_EQ(hist->NumHorasSemanais(), inteiro) << horas;
    }
}

TEST_P(TotaisTest, IndependentWorkersDaysAreLineDaysLessAbsenceDaysCappedAtTheMonth)
{
    hist->m_NumDiasTrabalhoMensal = 22;
    auto ls = linhas({{0, "", 1, "1000", "30", "0", "R01"}, {0, "", 1, "300", "10", "0", "R02"}});
    desconto(*ls->Item(1), 1, "0", "0", "0");
    desconto(*ls->Item(2), 1, "0", "0", "0");
    auto& faltas = hist->Tabelas().gmvMovRecFaltas;
    faltas.clear();
    LinhaFalta& f = faltas.next(true);
    f.Codigo = QStringLiteral("F1");
    f.CodigoRemuneracao = QStringLiteral("R01");
    f.Dias = C("3");
    // Marks set before the call are cleared too.
    LinhaFalta& g = faltas.next(false);
    g.Codigo = QStringLiteral("F2");
    g.CodigoRemuneracao = QStringLiteral("R09");
    g.Processada = true;
    g.TempProcessada = true;
    EXPECT_EQ(hist->GetNumDiasGuiaIndependentes(1), 27);
    for (const LinhaFalta& x : faltas) {
        EXPECT_FALSE(x.Processada) << x.Codigo.toStdString();
        EXPECT_FALSE(x.TempProcessada) << x.Codigo.toStdString();
    }
    EXPECT_EQ(hist->GetNumDiasGuiaIndependentes(2), 0);
}

TEST_P(TotaisTest, DeductionTotalsComeFromTheGroupsOrFromTheAskedLines)
{
    auto ls = linhas({{0, "01", 0, "1000", "0", "0", "R01"}, {5, "02", 0, "200", "0", "0", "R02"}});
    desconto(*ls->Item(1), 1, "110", "1000", "11", "237.5");
    desconto(*ls->Item(1), 0, "100", "1000", "10");
    desconto(*ls->Item(2), 1, "22", "200", "11", "47.5");
    auto empregado = std::make_shared<CCDescontosAgrupados>();
    empregado->add(1, -1, QString(), C("100"), C("11"), C("10"));
    empregado->add(1, -1, QString(), C("50"), C("9"), C("5"));
    empregado->add(0, -1, QString(), C("1000"), C("10"), C("100"));
    auto empresa = std::make_shared<CCDescontosAgrupados>();
    empresa->add(1, -1, QString(), C("1200"), C("23.75"), C("285"));
    hist->setClsDescontosAgrupadosEmpregado(empregado);
    hist->setClsDescontosAgrupadosEmpresa(empresa);
    const struct {
        qint32 sujeito;
        const char* remuneracao;
        qint32 trataRemune;
        qint32 trataDesconto;
        const char* processamento;
        const char* valor;
        const char* incidencia;
        const char* taxa;
    } casos[] = {
        {1, "", -1, 1, "", "15", "50", "9"},          // groups: the total, the last group's base and rate
        {1, "", -1, -1, "", "115", "1000", "10"},
        {0, "", -1, 1, "", "285", "1200", "23.75"},    // any side other than 1 is the employer's
        {2, "", -1, -1, "", "285", "1200", "23.75"},
        {1, " R01 ", -1, -1, "", "210", "1000", "10"},  // lines
        {1, "", 5, 1, "", "22", "200", "11"},
        {0, "", -1, 1, "02", "47.5", "200", "11"},
        {1, "r01", -1, -1, "", "0", "0", "0"},          // codes compare exactly
        {1, "", -1, -1, " ", "0", "0", "0"},            // a processing of blanks matches no line
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.sujeito) + "/" + c.remuneracao + "/" + std::to_string(c.trataRemune) + "/"
                     + std::to_string(c.trataDesconto) + "/" + c.processamento);
        Currency valor = C("9"), incidencia = C("9"), taxa = C("9");
        ASSERT_TRUE(hist->GetTotalDescontos(c.sujeito, valor, incidencia, taxa, QLatin1String(c.remuneracao),
                                            c.trataRemune, c.trataDesconto, QLatin1String(c.processamento)));
        EXPECT_EQ(valor, C(c.valor));
        EXPECT_EQ(incidencia, C(c.incidencia));
        EXPECT_EQ(taxa, C(c.taxa));
    }
    // Groups never built: the three stay as they were.
    hist->setClsDescontosAgrupadosEmpresa(nullptr);
    Currency valor = C("9"), incidencia = C("9"), taxa = C("9");
    EXPECT_FALSE(hist->GetTotalDescontos(0, valor, incidencia, taxa, QString(), -1, -1, QString()));
    EXPECT_EQ(valor + incidencia + taxa, C("27"));
}

TEST_P(TotaisTest, TheReceiptIsPayLessAbsencesLessTheEmployeesDeductions)
{
    SessionValues& s = gSession();
    s.NumDecRemune = 2;
    s.NumDecTotRecibo = 0;
    s.TipoArredTotRecibo = 1;
    hist->setClsDescontosAgrupadosEmpregado(std::make_shared<CCDescontosAgrupados>());
    linhas({});
    EXPECT_EQ(hist->GetValorRecibo(), Currency());

    linhas({{0, "01", 0, "1000.40"}, {5, "01", 1, "100"}});
    auto empregado = std::make_shared<CCDescontosAgrupados>();
    empregado->add(1, -1, QString(), C("1000"), C("11"), C("110"));
    empregado->add(0, -1, QString(), C("1000"), C("10"), C("100"));
    hist->setClsDescontosAgrupadosEmpregado(empregado);
    auto& faltas = hist->Tabelas().gmvMovRecFaltas;
    faltas.clear();
    LinhaFalta& f = faltas.next(true);
    f.Codigo = QStringLiteral("F1");
    f.CodigoRemuneracao = QStringLiteral("R01");
    f.Valor = C("45.004");
    EXPECT_EQ(hist->GetValorRecibo(), C("845"));  // 1100.40 - 45.00 - 210 = 845.40
    empregado->add(15, -1, QString(), C("0"), C("0"), C("2000"));
    EXPECT_EQ(hist->GetValorRecibo(), C("-1155"));
}

QUORVATH_INSTANTIATE_ENGINES(TotaisTest);

}  // namespace
