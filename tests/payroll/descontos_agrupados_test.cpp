#include "payroll/results/ccdescontosagrupados.h"

#include "common/session/session_values.h"
#include "support/prompt_recorder.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

const QString kMensagem = QStringLiteral("Esta Função só deve ser utilizada com valores de 1 e 0");

// Sets the origin switch for one case and puts it back.
class OrigemSwitch : public ::testing::Test {
protected:
    void SetUp() override { m_before = gSession().gblnMantemRemOrigem; }
    void TearDown() override { gSession().gblnMantemRemOrigem = m_before; }
    static void separa(bool on) { gSession().gblnMantemRemOrigem = on; }

private:
    bool m_before = false;
};

using Agrupados = OrigemSwitch;

struct Grupo {
    qint32 trata = 0;
    qint32 origem = 0;
    Currency taxa = {};
    qint16 retFixada = 0;
    qint16 autonomo = 0;
    QString ano = {};
    qint16 mes = 0;
    QString categ = {};
    qint16 penhoraTipoLim = 0;
    qint16 penhoraAutonomo = 0;
    qint16 irsProp = 0;
    qint16 cga = 0;
};

CCDescontosAgrupados::Grupo add(CCDescontosAgrupados& c, const Grupo& g, const QString& key = QString())
{
    return c.add(g.trata, g.origem, QString(), Currency(), g.taxa, Currency(), Currency(), Currency(), g.retFixada,
                 g.autonomo, g.cga, g.ano, g.mes, g.categ, g.penhoraTipoLim, 0, g.penhoraAutonomo, g.irsProp,
                 Currency(), Currency(), key);
}

TEST_F(Agrupados, AddKeepsTheOriginByTheTreatmentsRule)
{
    struct Case {
        const char* name;
        bool separa;
        Grupo grupo;
        qint32 guardada;
    };
    const Case cases[] = {
        {"surcharge, autonomous, split on", true, {.trata = 31, .origem = 12, .autonomo = 1}, 12},
        {"surcharge, autonomous, split off", false, {.trata = 31, .origem = 12, .autonomo = 1}, -1},
        {"surcharge, not autonomous", true, {.trata = 31, .origem = 12, .autonomo = 0}, -1},
        {"income tax", true, {.trata = 0, .origem = 3, .autonomo = 1}, 3},
        {"income tax ignores garnishment", false,
         {.trata = 0, .origem = 3, .autonomo = 1, .penhoraTipoLim = 1, .penhoraAutonomo = 1}, -1},
        {"retroactive", true, {.trata = 51, .origem = 4, .autonomo = 1}, 4},
        {"garnishment with both", false, {.trata = 15, .origem = 8, .penhoraTipoLim = 1, .penhoraAutonomo = 2}, 8},
        {"garnishment without limit", true, {.trata = 15, .origem = 8, .autonomo = 1, .penhoraAutonomo = 1}, -1},
        {"garnishment without setting", true, {.trata = 15, .origem = 8, .penhoraTipoLim = 1}, -1},
        {"negative treatment", false, {.trata = -2, .origem = 8, .penhoraTipoLim = 1, .penhoraAutonomo = 1}, 8},
    };
    for (const Case& k : cases) {
        separa(k.separa);
        CCDescontosAgrupados c;
        EXPECT_EQ(add(c, k.grupo)->TrataRemOrigem(), k.guardada) << k.name;
    }
}

TEST_F(Agrupados, AddFillsTheNamedValuesOnly)
{
    CCDescontosAgrupados c;
    auto g = c.add(7, -1, QStringLiteral("Sindicato"), Currency(900), Currency(1), Currency(9), Currency(2),
                   Currency(200), -1, 1, 2, QStringLiteral("2009"), 4, QStringLiteral("A"), 1, 5, 1, 1,
                   Currency(300), Currency(44));
    EXPECT_EQ(g->TrataDesconto(), 7);
    EXPECT_EQ(g->Descricao(), QStringLiteral("Sindicato"));
    EXPECT_EQ(g->Incidencia(), Currency(900));
    EXPECT_EQ(g->Taxa(), Currency(1));
    EXPECT_EQ(g->Valor(), Currency(9));
    EXPECT_EQ(g->ValorAutonomo(), Currency(2));
    EXPECT_EQ(g->IncidenciaAutonomo(), Currency(200));
    EXPECT_EQ(g->RetFixada(), -1);
    EXPECT_EQ(g->TrataAutonomo(), 1);
    EXPECT_EQ(g->CGATipoGratificacao(), 2);
    EXPECT_EQ(g->AnoRefere(), QStringLiteral("2009"));
    EXPECT_EQ(g->MesRefere(), 4);
    EXPECT_EQ(g->CategRendim(), QStringLiteral("A"));
    EXPECT_EQ(g->Penhora_TipoLim(), 1);
    EXPECT_EQ(g->Natureza(), 5);
    EXPECT_EQ(g->Penhora_TrataAutonomo(), 1);
    EXPECT_EQ(g->Interno_IRSProp(), 1);
    EXPECT_EQ(g->Interno_IncidenciaRemunDesconto(), Currency(300));
    EXPECT_EQ(g->Interno_ValDescObrig(), Currency(44));
    EXPECT_EQ(g->vSave(), QString());
    EXPECT_EQ(g->Processamento_Numero(), 0);
    EXPECT_EQ(g->IntegrouContab(), 0);
    EXPECT_EQ(g->Interno_IncideCalcSTIRS(), Currency());

    g->setProcessamento_Numero(40000);
    EXPECT_EQ(c.Item(1)->Processamento_Numero(), 40000);
}

TEST_F(Agrupados, TotalsAddTheMatchingGroups)
{
    CCDescontosAgrupados c;
    auto g = [&](qint32 trata, const char* ano, qint32 origem, int valor, int autonomo, int incid) {
        separa(true);
        auto x = add(c, {.trata = trata, .origem = origem, .autonomo = 1, .ano = QString::fromLatin1(ano)});
        x->setValor(Currency(valor));
        x->setValorAutonomo(Currency(autonomo));
        x->setIncidencia(Currency(incid));
    };
    g(0, "2009", 1, 100, 30, 1000);
    g(0, "2010", 2, 50, 0, 500);
    g(0, "2009", 2, 20, 5, 200);
    g(1, "2009", 1, 11, 0, 100);

    EXPECT_EQ(c.GetTotalDesconto(0, false), Currency(170));
    EXPECT_EQ(c.GetTotalDesconto(0, true), Currency(135));
    EXPECT_EQ(c.GetTotalIncidencia(0), Currency(1700));
    EXPECT_EQ(c.GetTotalIncidenciaAno(0, QStringLiteral("2009")), Currency(1200));
    EXPECT_EQ(c.GetTotalIncidenciaAno_TrataRemOrigem(0, 2, QStringLiteral("2009")), Currency(200));
    EXPECT_EQ(c.GetTotalDescontoAno(0, QStringLiteral("2009")), Currency(120));
    EXPECT_EQ(c.GetTotalDescontoAno_TrataRemOrigem(0, 1, QStringLiteral("2009")), Currency(100));
    EXPECT_EQ(c.SomaTodososDescontos(), Currency(181));
    EXPECT_EQ(c.GetTotalDesconto(9, true), Currency());

    CCDescontosAgrupados um;
    add(um, {.trata = 0})->setValor(Currency(100));
    um.Item(1)->setValorAutonomo(Currency(30));
    EXPECT_EQ(um.GetTotalDesconto(0, true), Currency(70));

    CCDescontosAgrupados vazia;
    EXPECT_EQ(vazia.SomaTodososDescontos(), Currency());
    EXPECT_EQ(vazia.GetTotalIncidencia(0), Currency());
}

TEST_F(Agrupados, ATotalBeyondTheCurrencyRangeFails)
{
    CCDescontosAgrupados c;
    add(c, {})->setValor(Currency::max());
    add(c, {})->setValor(Currency(1));
    try {
        (void)c.SomaTodososDescontos();
        ADD_FAILURE() << "no overflow";
    } catch (const ResultError& e) {
        EXPECT_EQ(e.kind(), ResultError::Kind::Overflow);
    }
    CCDescontosAgrupados d;
    add(d, {})->setValor(Currency::min());
    d.Item(1)->setValorAutonomo(Currency(1));
    EXPECT_THROW((void)d.GetTotalDesconto(0, true), ResultError);
    EXPECT_EQ(d.GetTotalDesconto(0, false), Currency::min());
}

TEST_F(Agrupados, SortOrdersByTreatmentYearAndMonthAndDropsTheKeys)
{
    CCDescontosAgrupados c;
    add(c, {.trata = 51, .ano = QStringLiteral("2009"), .mes = 3}, QStringLiteral("a"));
    add(c, {.trata = 5, .ano = QStringLiteral("2009"), .mes = 12}, QStringLiteral("b"));
    add(c, {.trata = 5, .ano = QStringLiteral("2009"), .mes = 1}, QStringLiteral("c"));
    c.Sort();
    std::vector<std::tuple<qint32, QString, qint16>> ordem;
    for (const auto& g : c)
        ordem.emplace_back(g->TrataDesconto(), g->AnoRefere(), g->MesRefere());
    const QString y = QStringLiteral("2009");
    EXPECT_EQ(ordem, (std::vector<std::tuple<qint32, QString, qint16>>{{5, y, 1}, {5, y, 12}, {51, y, 3}}));
    for (const char* key : {"a", "b", "c"})
        EXPECT_THROW(c.Item(QString::fromLatin1(key)), ResultError) << key;
}

TEST_F(Agrupados, SortPadsTheYearToFourAndKeepsAFirstGroupThatNeverMoved)
{
    CCDescontosAgrupados c;
    auto primeiro = add(c, {.trata = 1, .ano = QString(), .mes = 1}, QStringLiteral("k"));
    add(c, {.trata = 1, .ano = QStringLiteral("2009"), .mes = 1});
    add(c, {.trata = 1, .ano = QStringLiteral("99"), .mes = 1});
    c.Sort();
    QStringList anos;
    for (const auto& g : c)
        anos << g->AnoRefere();
    // "0000", "0099", "2009".
    EXPECT_EQ(anos, (QStringList{QString(), QStringLiteral("99"), QStringLiteral("2009")}));
    EXPECT_EQ(c.Item(QStringLiteral("k")), primeiro);

    CCDescontosAgrupados um;
    add(um, {.trata = 3}, QStringLiteral("so"));
    um.Sort();
    EXPECT_NE(um.Item(QStringLiteral("so")), nullptr);
}

TEST_F(Agrupados, OldSortExchangesNineValuesNotTheGroups)
{
    separa(true);
    CCDescontosAgrupados c;
    auto a = c.add(51, 7, QStringLiteral("cinquenta e um"), Currency(10), Currency(11), Currency(12), Currency(13),
                   Currency(14), -1, 1, 0, QStringLiteral("2009"), 3, QString(), 0, 0, 0, 0, Currency(), Currency(),
                   QStringLiteral("a"));
    auto b = c.add(5, 8, QStringLiteral("cinco"), Currency(20), Currency(21), Currency(22), Currency(23),
                   Currency(24), 0, 0, 0, QStringLiteral("2010"), 4);
    c.OldSort();
    EXPECT_EQ(c.Item(1), a);
    EXPECT_EQ(c.Item(QStringLiteral("a")), a);
    EXPECT_EQ(std::tuple(a->TrataDesconto(), a->Descricao(), a->Incidencia(), a->Taxa(), a->Valor(),
                         a->ValorAutonomo(), a->IncidenciaAutonomo(), a->RetFixada(), a->TrataAutonomo()),
              std::tuple(5, QStringLiteral("cinco"), Currency(20), Currency(21), Currency(22), Currency(23),
                         Currency(24), qint16(0), qint16(0)));
    EXPECT_EQ(std::tuple(b->TrataDesconto(), b->Descricao(), b->Incidencia(), b->Taxa(), b->Valor(),
                         b->ValorAutonomo(), b->IncidenciaAutonomo(), b->RetFixada(), b->TrataAutonomo()),
              std::tuple(51, QStringLiteral("cinquenta e um"), Currency(10), Currency(11), Currency(12),
                         Currency(13), Currency(14), qint16(-1), qint16(1)));
    // What stays with each group object.
    EXPECT_EQ(a->AnoRefere(), QStringLiteral("2009"));
    EXPECT_EQ(a->MesRefere(), 3);
    EXPECT_EQ(a->TrataRemOrigem(), 7);
    EXPECT_EQ(b->AnoRefere(), QStringLiteral("2010"));
    EXPECT_EQ(b->TrataRemOrigem(), -1);
}

TEST_F(Agrupados, FindStartsAtIndexLastFindAndWritesItBack)
{
    CCDescontosAgrupados c;
    add(c, {.trata = 7, .origem = -1, .taxa = Currency(1)});
    add(c, {.trata = 7, .origem = -1, .taxa = Currency(11)});
    add(c, {.trata = 7, .origem = -1, .taxa = Currency(11)});

    qint32 desde = 0;
    EXPECT_EQ(c.Find(7, -1, std::nullopt, desde), 1);
    EXPECT_EQ(desde, 1);
    EXPECT_EQ(c.Find(7, -1, Currency(11)), 2);
    desde = 3;
    EXPECT_EQ(c.Find(7, -1, Currency(11), desde), 3);
    EXPECT_EQ(desde, 3);
    desde = 4;
    EXPECT_EQ(c.Find(7, -1, std::nullopt, desde), -1);
    EXPECT_EQ(c.Find(7, 2), -1);
    EXPECT_EQ(c.Find(7, -1, Currency::parse(u"11.0001")), -1);
}

TEST_F(Agrupados, FindCompletoAndSemiCompletoLookForWhatAddStored)
{
    testsupport::PromptRecorder prompts;
    separa(false);
    CCDescontosAgrupados c;
    add(c, {.trata = 0, .origem = 12, .taxa = Currency(20), .retFixada = 0, .autonomo = 1});   // stored -1
    add(c, {.trata = 0, .origem = 12, .taxa = Currency(20), .retFixada = -1, .autonomo = 1});  // stored -1
    add(c, {.trata = 0, .origem = 12, .taxa = Currency(20), .retFixada = 1, .autonomo = 1});

    qint32 origem = 12;
    EXPECT_EQ(c.FindCompleto(0, origem, Currency(20), qint16(1), qint16(1)), 2);
    EXPECT_EQ(origem, -1);
    origem = 12;
    EXPECT_EQ(c.FindCompleto(0, origem, Currency(20), qint16(1), qint16(0)), 1);
    EXPECT_TRUE(prompts.messages().isEmpty());

    // Anything but 0 or 1 is told and searched as false.
    origem = 12;
    EXPECT_EQ(c.FindCompleto(0, origem, Currency(20), qint16(1), qint16(2)), 1);
    EXPECT_EQ(prompts.messages(), QStringList{kMensagem});

    // Other autonomous flags use the caller's origin as it is.
    origem = 12;
    EXPECT_EQ(c.FindCompleto(0, origem, Currency(20), qint16(0), qint16(0)), -1);
    EXPECT_EQ(origem, 12);

    origem = 12;
    EXPECT_EQ(c.FindSemiCompleto(0, origem, 1), 1);
    EXPECT_EQ(origem, -1);

    separa(true);
    CCDescontosAgrupados s;
    add(s, {.trata = 0, .origem = 12, .autonomo = 1});
    origem = 12;
    EXPECT_EQ(s.FindSemiCompleto(0, origem, 1), 1);
    EXPECT_EQ(origem, 12);
}

TEST_F(Agrupados, FindCompletoLeavesOutWhatIsNotGiven)
{
    CCDescontosAgrupados c;
    add(c, {.trata = 3, .origem = -1, .taxa = Currency(7), .retFixada = -1, .autonomo = 0});
    qint32 origem = -1;
    EXPECT_EQ(c.FindCompleto(3, origem, std::nullopt, std::nullopt, std::nullopt), 1);
    EXPECT_EQ(c.FindCompleto(3, origem, Currency(8), std::nullopt, std::nullopt), -1);
}

TEST_F(Agrupados, GroupFindersMatchTheirOwnFields)
{
    separa(true);
    CCDescontosAgrupados c;
    auto semAutonomo = add(c, {.trata = 31, .origem = 5, .autonomo = 0, .ano = QStringLiteral("2009"),
                               .categ = QStringLiteral("A")});
    auto autonomo = add(c, {.trata = 31, .origem = 6, .autonomo = 1, .ano = QStringLiteral("2010"),
                            .categ = QStringLiteral("A"), .irsProp = 1});
    auto cga = add(c, {.trata = 2, .origem = -1, .ano = QStringLiteral("2010"), .mes = 6, .categ = QStringLiteral("H"),
                       .cga = 2});

    EXPECT_EQ(c.Find_TrataDescAnoRefere(31, QStringLiteral("2010")), autonomo);
    EXPECT_EQ(c.Find_TrataDescAnoRefere(31, QStringLiteral("2011")), nullptr);
    EXPECT_EQ(c.Find_TrataDesc_TrataRemOrigem_AnoRefere(31, -1, QStringLiteral("2009")), semAutonomo);
    EXPECT_EQ(c.Find_TrataDesc_TrataRemOrigem_AnoRefere(31, 5, QStringLiteral("2009")), nullptr);

    // Autonomous flag 0: any origin, the group's flag must be 0.
    EXPECT_EQ(c.Find_SobreTaxaIRS(31, QStringLiteral("A"), 0, 99, 0), semAutonomo);
    EXPECT_EQ(c.Find_SobreTaxaIRS(31, QStringLiteral("A"), 1, 6, 1), autonomo);
    EXPECT_EQ(c.Find_SobreTaxaIRS(31, QStringLiteral("A"), 1, 7, 1), nullptr);
    EXPECT_EQ(c.Find_SobreTaxaIRS(31, QStringLiteral("A"), 1, 6, 0), nullptr);
    EXPECT_EQ(c.Find_SobreTaxaIRS(31, QStringLiteral("a"), 0, 99, 0), nullptr);

    EXPECT_EQ(c.Find_TrataAutonomo(31, 0, 99, 5), semAutonomo);
    EXPECT_EQ(c.Find_TrataAutonomo(31, 3, 6, 1), autonomo);  // the group's flag is not compared
    EXPECT_EQ(c.Find_TrataAutonomo(31, 1, 6, 0), nullptr);

    EXPECT_EQ(c.FindDescontosCGA(2, 77, 2, QStringLiteral("2010"), 6), 3);
    EXPECT_EQ(c.FindDescontosCGA(2, -1, 0, QStringLiteral("2010"), 6), 3);
    EXPECT_EQ(c.FindDescontosCGA(2, 77, 0, QStringLiteral("2010"), 6), -1);
    EXPECT_EQ(c.FindDescontosCGA(2, -1, 1, QStringLiteral("2010"), 6), -1);
    EXPECT_EQ(c.FindDescontosCGA(2, -1, 0, QStringLiteral("2010"), 5), -1);

    EXPECT_EQ(c.FindSoTrataDesconto(2), cga);
    EXPECT_EQ(c.FindSoTrataDesconto(4), nullptr);
    EXPECT_EQ(c.FindDescontoCategRendim(31, QStringLiteral("A")), 1);
    EXPECT_EQ(c.FindDescontoCategRendim(2, QStringLiteral("A")), -1);

    CCDescontosAgrupados vazia;
    EXPECT_EQ(vazia.Find(0, -1), -1);
    qint32 o = -1;
    EXPECT_EQ(vazia.FindCompleto(0, o, Currency(), qint16(0), qint16(0)), -1);
    EXPECT_EQ(vazia.FindSemiCompleto(0, o, 0), -1);
    EXPECT_EQ(vazia.FindSoTrataDesconto(0), nullptr);
    EXPECT_EQ(vazia.Find_SobreTaxaIRS(0, QString(), 0, 0, 0), nullptr);
}

}  // namespace
