#include "hist_fixture.h"

namespace {

using namespace histtest;

// A public-sector company whose employee E1 has movement lines of March 2012
// on sheets 7 and 8 (type 3, model M1), so both pass the sheet check.
class HistLoadTest : public HistTest {
protected:
    void SetUp() override
    {
        HistTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gSession().gblnFuncPublica = true;
        for (int folha : {7, 8})
            line({{QStringLiteral("Ano"), QStringLiteral("2012")}, {QStringLiteral("NumeroMov"), 100 + folha},
                  {QStringLiteral("Folha_Numero"), folha}, {QStringLiteral("Folha_Tipo"), 3},
                  {QStringLiteral("Folha_ModeloCOD"), QStringLiteral("M1")}});
    }
    void TearDown() override
    {
        gSession().gblnFuncPublica = false;
        HistTest::TearDown();
    }

    // The collections and both work tables as text.
    static QString estado(HistEngine& e)
    {
        QStringList out;
        if (const auto linhas = e.clsRemuneracoes())
            for (const auto& r : *linhas) {
                QString l = QStringLiteral("L %1 %2 %3 %4/%5 %6 %7").arg(r->Remuneracao(), r->Valor().toString(2))
                                .arg(r->TrataRemune())
                                .arg(r->AnoRefere())
                                .arg(r->MesRefere())
                                .arg(r->NumDias().toString(2), r->DataMov());
                if (r->Descontos())
                    for (const auto& d : *r->Descontos())
                        l += QStringLiteral(" [%1 %2 %3 %4]").arg(d->Codigo(), d->ValorEmpregado().toString(2),
                                                                   d->ValorEmpresa().toString(2), d->CategRendim());
                out << l;
            }
        for (const auto& [lado, grupos] :
             {std::pair{"E", e.clsDescontosAgrupadosEmpregado()}, std::pair{"C", e.clsDescontosAgrupadosEmpresa()}})
            if (grupos)
                for (const auto& g : *grupos)
                    out << QStringLiteral("%1 %2 %3 %4 %5").arg(QLatin1String(lado)).arg(g->TrataDesconto())
                               .arg(g->Incidencia().toString(2), g->Valor().toString(2))
                               .arg(g->RetFixada());
        for (const LinhaDescontoFixo& f : e.Tabelas().gmvDescontosFixos)
            out << QStringLiteral("F %1 %2 %3").arg(f.Desconto, f.Valor.toString(2), f.Processamento);
        for (const LinhaFalta& f : e.Tabelas().gmvMovRecFaltas)
            out << QStringLiteral("A %1 %2 %3 %4").arg(f.Codigo, f.Valor.toString(2)).arg(int(f.Processada)).arg(f.vFaltas);
        return out.join(u'\n');
    }

    bool carrega(HistEngine& e, const QString& lista, bool faltas = true) { return e.LoadHistFolhas(lista, faltas); }
};

TEST_P(HistLoadTest, ASavedSheetReadsBackAsItWasSaved)
{
    preencheResultado(*hist);
    ASSERT_TRUE(grava(*hist, 7, 3, QStringLiteral("M1"), 0, false));
    hist = novoMotor();
    ASSERT_TRUE(carrega(*hist, QStringLiteral("7:3:M1:2012:3;"))) << prompt.messages().join(u'\n').toStdString();
    // The deduction fitted into the lines was not saved; the blank records were not either.
    EXPECT_EQ(estado(*hist).toStdString(),
              "L R01 1000.00 0 2012/3 30.00 2012-03-10 [SS 110.00 237.50 ]\n"
              "L R02 120.50 5 2012/3 0.00 \n"
              "E 1 1000.00 110.00 0\n"
              "E 0 1120.50 112.05 1\n"
              "C 1 1000.00 237.50 0\n"
              "F QS 12.50 01\n"
              "A F1 66.67 1 0");
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(prompt.busyDepth, 0);
}

TEST_P(HistLoadTest, OnlyListedSheetsTheEmployeeIsOnAreLoaded)
{
    preencheResultado(*hist);
    ASSERT_TRUE(grava(*hist, 7, 3, QStringLiteral("M1"), 0, false));
    ASSERT_TRUE(grava(*hist, 9, 3, QStringLiteral("M1"), 0, false));
    const struct {
        const char* lista;
        int linhas;  // -1: nothing loaded, the work tables as they were
    } casos[] = {{"7:3:M1:2012:3;", 2},
                 {"7:3:M1", 2},
                 {" 7:3:M1 ;7:3:M1;", 4},
                 {"7:3;", -1},
                 {"7:3:;", -1},
                 {"0:3:M1;", -1},
                 {"9:3:M1;", -1},  // saved, but the employee has no line on it
                 {"8:3:M1;", -1},  // on it, nothing saved
                 {" ; ;", -1},
                 {"", -1},
                 {"7.4:3:m1 ;", 2}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.lista);
        hist = novoMotor();
        hist->Tabelas().gmvDescontosFixos.next(true).Desconto = QStringLiteral("ANTES");
        hist->Tabelas().gmvMovRecFaltas.next(true).Codigo = QStringLiteral("ANTES");
        const bool lido = carrega(*hist, QLatin1String(caso.lista));
        EXPECT_EQ(lido, caso.linhas > 0);
        ASSERT_TRUE(hist->clsRemuneracoes());
        EXPECT_EQ(hist->clsRemuneracoes()->Count(), qMax(caso.linhas, 0));
        EXPECT_EQ(hist->clsDescontosAgrupadosEmpregado()->Count(), caso.linhas > 0 ? caso.linhas : 0);
        EXPECT_EQ(hist->Tabelas().gmvDescontosFixos[0].Desconto,
                  caso.linhas > 0 ? QStringLiteral("QS") : QStringLiteral("ANTES"));
        EXPECT_EQ(hist->Tabelas().gmvDescontosFixos.size(), qMax(caso.linhas / 2, 1));
        EXPECT_EQ(hist->Tabelas().gmvMovRecFaltas[0].Codigo,
                  caso.linhas > 0 ? QStringLiteral("F1") : QStringLiteral("ANTES"));
        EXPECT_EQ(hist->Tabelas().gmvMovRecFaltas.size(), 1);
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(HistLoadTest, TwoSheetsLoadInTurnAndTheLastSheetWithAbsencesGivesThem)
{
    preencheResultado(*hist);
    ASSERT_TRUE(grava(*hist, 7, 3, QStringLiteral("M1"), 0, false));
    preencheResultado(*hist);
    hist->clsRemuneracoes()->Item(1)->setRemuneracao(QStringLiteral("R09"));
    hist->clsRemuneracoes()->Item(1)->setNumeroMov(19);
    hist->Tabelas().gmvDescontosFixos[0].Desconto = QStringLiteral("Q8");
    hist->Tabelas().gmvMovRecFaltas.clear();
    ASSERT_TRUE(grava(*hist, 8, 3, QStringLiteral("M1"), 0, false));
    // A deduction saved under another sheet with the line's movement and code goes with the line.
    sessiontest::exec(company, QStringLiteral("INSERT INTO HistCCDescontos (Empregado, Ano, Mes, Folha_Numero, NumeroMov, "
                                              "IndiceMov, Remuneracao, Codigo) VALUES ('E1', '2012', 3, 99, 12, 1, "
                                              "'R02', 'OUTRA')"));

    for (bool faltas : {true, false}) {
        SCOPED_TRACE(faltas);
        hist = novoMotor();
        hist->Tabelas().gmvMovRecFaltas.next(true).Codigo = QStringLiteral("ANTES");
        ASSERT_TRUE(carrega(*hist, QStringLiteral("8:3:M1;7:3:M1;"), faltas));
        QStringList linhas;
        for (const auto& r : *hist->clsRemuneracoes())
            linhas << r->Remuneracao() + QString::number(r->Descontos()->Count());
        EXPECT_EQ(linhas.join(u' '), QStringLiteral("R091 R021 R011 R021"));
        EXPECT_EQ(hist->clsDescontosAgrupadosEmpregado()->Count(), 4);
        EXPECT_EQ(hist->clsDescontosAgrupadosEmpresa()->Count(), 2);
        ASSERT_EQ(hist->Tabelas().gmvDescontosFixos.size(), 2);
        EXPECT_EQ(hist->Tabelas().gmvDescontosFixos[0].Desconto + hist->Tabelas().gmvDescontosFixos[1].Desconto,
                  QStringLiteral("Q8QS"));
        ASSERT_EQ(hist->Tabelas().gmvMovRecFaltas.size(), 1);
        EXPECT_EQ(hist->Tabelas().gmvMovRecFaltas[0].Codigo, faltas ? QStringLiteral("F1") : QStringLiteral("ANTES"));
    }
}

// Rows the history holds that no save of this engine would write: lines of
// origin 0 worth nothing, empty groups, Nulls.
TEST_P(HistLoadTest, EmptyLinesAndGroupsAreLeftOutAndNullsLeaveBlanks)
{
    const auto linha = [&](const char* codigo, const QVariant& proveniencia, const QVariant& quantidade,
                           const QVariant& valor) {
        sessiontest::exec(company,
                          QStringLiteral("INSERT INTO HistCCRemuneracoes (Empregado, Ano, Mes, Folha_Numero, Folha_Tipo, "
                                         "Folha_ModeloCOD, Remuneracao, NumeroMov, IndiceMov, Proveniencia, Quantidade, "
                                         "ValRemunDesconto, Valor) VALUES ('E1', '2012', 3, 7, 3, 'M1', ?, 1, 1, ?, ?, "
                                         "?, 5)"),
                          {QLatin1String(codigo), proveniencia, quantidade, valor});
        sessiontest::exec(company, QStringLiteral("INSERT INTO HistCCDescontos (Empregado, Ano, Mes, NumeroMov, IndiceMov, "
                                                  "Remuneracao, Codigo) VALUES ('E1', '2012', 3, 1, 1, ?, 'D')"),
                          {QLatin1String(codigo)});
    };
    const QVariant nulo;
    linha("ZERO", 0, 0, 10);
    linha("ZEROV", 0, 3, 0);
    linha("SETE", 7, 0, 10);
    linha("NULA", 0, nulo, 0);
    linha("PNULA", nulo, 0, 0);
    linha("CHEIA", 0, 2, 10);
    const auto grupo = [&](int sujeito, int trata, const char* inc, const char* incAut, const char* val,
                           const char* valAut) {
        sessiontest::exec(company,
                          QStringLiteral("INSERT INTO HistCCDescontosAgrupados (Empregado, Ano, Mes, Folha_Numero, "
                                         "Folha_Tipo, Folha_ModeloCOD, Sujeito, TrataDesconto, Incidencia, "
                                         "IncidenciaAutonomo, Valor, ValorAutonomo) VALUES ('E1', '2012', 3, 7, 3, "
                                         "'M1', ?, ?, ?, ?, ?, ?)"),
                          {sujeito, trata, toVariant(C(inc)), toVariant(C(incAut)), toVariant(C(val)),
                           toVariant(C(valAut))});
    };
    grupo(1, 1, "0", "0", "0", "0");
    grupo(1, 2, "0", "0", "0", "0.01");
    grupo(0, 3, "5", "0", "0", "0");
    grupo(0, 4, "0", "0", "0", "0");
    ASSERT_TRUE(carrega(*hist, QStringLiteral("7:3:M1;")));
    QStringList linhas;
    for (const auto& r : *hist->clsRemuneracoes())
        linhas << r->Remuneracao() + QString::number(r->Descontos()->Count()) + QString::number(r->Quantidade().raw());
    EXPECT_EQ(linhas.join(u' '), QStringLiteral("SETE10 NULA10 PNULA10 CHEIA120000"));
    ASSERT_EQ(hist->clsDescontosAgrupadosEmpregado()->Count(), 1);
    EXPECT_EQ(hist->clsDescontosAgrupadosEmpregado()->Item(1)->TrataDesconto(), 2);
    ASSERT_EQ(hist->clsDescontosAgrupadosEmpresa()->Count(), 1);
    EXPECT_EQ(hist->clsDescontosAgrupadosEmpresa()->Item(1)->TrataDesconto(), 3);
}

TEST_P(HistLoadTest, AFailedReadLoadsNothing)
{
    preencheResultado(*hist);
    ASSERT_TRUE(grava(*hist, 7, 3, QStringLiteral("M1"), 0, false));
    sessiontest::exec(company, QStringLiteral("DROP TABLE HistgmvDescontosFixos"));
    hist = novoMotor();
    hist->Tabelas().gmvMovRecFaltas.next(true).Codigo = QStringLiteral("ANTES");
    EXPECT_FALSE(carrega(*hist, QStringLiteral("7:3:M1;")));
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown.first().title, QStringLiteral("LoadHistFolhas"));
    EXPECT_EQ(hist->clsRemuneracoes()->Count(), 0);
    EXPECT_EQ(hist->clsDescontosAgrupadosEmpregado()->Count(), 0);
    EXPECT_EQ(hist->Tabelas().gmvMovRecFaltas[0].Codigo, QStringLiteral("ANTES"));
    EXPECT_EQ(prompt.busyDepth, 0);
}

// The retroactive income-tax group keeps its base only when a retroactive
// line bears that tax, or its source movement bore the income tax.
TEST_P(HistLoadTest, TheRetroactiveTaxGroupLosesItsBaseWhenNoLineBearsTheTax)
{
    // Movement 77 bore income tax, movement 78 did not.
    for (int mov : {77, 78}) {
        line({{QStringLiteral("NumeroMov"), mov}, {QStringLiteral("RemunDesconto"), QStringLiteral("R01")}});
        sessiontest::exec(company, QStringLiteral("INSERT INTO MovRec_Descontos (NumeroMov, Remuneracao, Desconto, "
                                                  "TrataDesconto) VALUES (?, 'R01', 'D', ?)"),
                          {mov, mov == 77 ? QStringLiteral("00") : QStringLiteral("01")});
    }
    struct Linha {
        qint32 trata;
        const char* valor;
        qint32 proveniencia;
        const char* chave;
        qint32 numeroMov;
        bool irs50;
    };
    const struct {
        const char* caso;
        bool publico;
        std::vector<Linha> linhas;
        bool mantem;
    } casos[] = {
        {"retroactive line bearing 50", false, {{55, "300", 8, "", 1, true}}, true},
        {"origin 19 from a taxed movement", false, {{55, "300", 19, "0000000077", 1, false}}, true},
        {"origin 19 from an untaxed movement", false, {{55, "300", 19, "0000000078", 1, false}}, false},
        {"amounts that cancel out", false, {{55, "100", 8, "", 1, true}, {60, "-100", 8, "", 2, true}}, false},
        {"treatment below 50", false, {{5, "300", 8, "", 1, true}}, false},
        {"public sector, office salary not read from a movement", true, {{21, "900", 8, "", 0, false}}, true},
        {"public sector, office salary of a movement", true, {{21, "900", 8, "", 12, false}}, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        gSession().gblnFuncPublica = caso.publico;
        hist = novoMotor();
        auto linhas = std::make_shared<CCRemuneracoes>();
        for (const Linha& l : caso.linhas) {
            auto descontos = std::make_shared<CCDescontos>();
            if (l.irs50)
                descontos->add(50, QStringLiteral("IRSR"), {}, {}, {}, {}, {}, {}, 0, {}, {}, {}, {}, {}, {}, {}, {},
                               {}, {}, 0, {}, 0, 0, {}, 0, 0, {}, {});
            auto r = linhas->add(l.trata, {}, QStringLiteral("R01"), {}, {}, C(l.valor), descontos, 0, 0, {}, {}, {},
                                 {}, {}, {}, l.numeroMov, 1, 0, 0, {}, QLatin1String(l.chave), 3,
                                 QStringLiteral("2012"), qint16(l.proveniencia), {}, {}, {}, 0, {}, {}, {}, {}, 0, {},
                                 {});
            Q_UNUSED(r);
        }
        hist->setClsRemuneracoes(linhas);
        auto grupos = std::make_shared<CCDescontosAgrupados>();
        grupos->add(50, -1, QStringLiteral("IRS retroactivos"), C("300"), C("10"), C("30"));
        grupos->add(0, -1, QStringLiteral("IRS"), C("300"), C("10"), C("30"));
        grupos->add(50, -1, QStringLiteral("IRS retroactivos"), C("200"), C("10"), C("20"));
        hist->setClsDescontosAgrupadosEmpregado(grupos);
        ASSERT_TRUE(hist->AcertaIncidenciaRectroIRS());
        EXPECT_EQ(grupos->Item(1)->Incidencia(), caso.mantem ? C("300") : Currency());
        EXPECT_EQ(grupos->Item(3)->Incidencia(), caso.mantem ? C("200") : Currency());
        EXPECT_EQ(grupos->Item(2)->Incidencia(), C("300"));
        EXPECT_EQ(grupos->Item(1)->Valor(), C("30"));
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
}

QUORVATH_INSTANTIATE_ENGINES(HistLoadTest);

}  // namespace
