#include "result_lines.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using resultlines::addLinha;
using resultlines::addDesconto;
using resultlines::Linha;

using Periodo = std::tuple<qint32, QString, qint16>;

std::vector<Periodo> periodos(const CCRemuneracoes& c)
{
    std::vector<Periodo> out;
    for (const auto& r : c)
        out.emplace_back(r->TrataRemune(), r->AnoRefere(), r->MesRefere());
    return out;
}

TEST(CRemuneracao, ReferencePeriodFollowsEveryWriteOfYearOrMonth)
{
    CRemuneracao r;
    EXPECT_EQ(r.Prev_DataRef(), QString());
    EXPECT_EQ(r.Descontos(), nullptr);

    r.setMesRefere(3);
    r.setAnoRefere(QStringLiteral("2009"));
    EXPECT_EQ(r.Prev_DataRef(), QStringLiteral("200903"));

    CRemuneracao anoPrimeiro;
    anoPrimeiro.setAnoRefere(QStringLiteral("2009"));
    EXPECT_EQ(anoPrimeiro.Prev_DataRef(), QStringLiteral("200900"));
    anoPrimeiro.setMesRefere(11);
    EXPECT_EQ(anoPrimeiro.Prev_DataRef(), QStringLiteral("200911"));

    // A direct write holds only until the next rebuild.
    anoPrimeiro.setPrev_DataRef(QStringLiteral("x"));
    EXPECT_EQ(anoPrimeiro.Prev_DataRef(), QStringLiteral("x"));
    anoPrimeiro.setMesRefere(123);
    EXPECT_EQ(anoPrimeiro.Prev_DataRef(), QStringLiteral("2009123"));
}

TEST(CCRemuneracoes, AddWritesTheMonthBeforeTheYear)
{
    CCRemuneracoes c;
    auto dezembro = addLinha(c, {.trata = 0, .ano = QStringLiteral("2010"), .mes = 12});
    auto vazia = addLinha(c, {});
    EXPECT_EQ(dezembro->Prev_DataRef(), QStringLiteral("201012"));
    EXPECT_EQ(vazia->Prev_DataRef(), QStringLiteral("00"));
    EXPECT_EQ(c.Item(c.Count()), vazia);
}

TEST(CCRemuneracoes, AddCarriesEveryValueAndHoldsTheDeductionsByReference)
{
    CCRemuneracoes c;
    auto descontos = std::make_shared<CCDescontos>();
    auto r = c.add(21, QStringLiteral("P1"), QStringLiteral("R7"), QStringLiteral("Vencimento"),
                   QStringLiteral("Remuneração 7"), Currency::parse(u"1234.5678"), descontos, 1, 1,
                   Currency::parse(u"22"), Currency::parse(u"7.5"), QStringLiteral("D"), Currency::parse(u"3"),
                   QStringLiteral("2009-03-31"), QStringLiteral("obs"), 70000, 3, 1, 88000, Currency::parse(u"411.5226"),
                   QStringLiteral("ch"), 3, QStringLiteral("2009"), 19, QStringLiteral("E1"), QStringLiteral("I1"),
                   QStringLiteral("B1"), 2, QStringLiteral("D1"), QStringLiteral("S1"), QStringLiteral("SD"),
                   Currency::parse(u"99.99"), 1, QStringLiteral("corte"), QString());
    EXPECT_EQ(r->TrataRemune(), 21);
    EXPECT_EQ(r->Processamento(), QStringLiteral("P1"));
    EXPECT_EQ(r->Remuneracao(), QStringLiteral("R7"));
    EXPECT_EQ(r->DescricaoTrataRemune(), QStringLiteral("Vencimento"));
    EXPECT_EQ(r->DescricaoRemune(), QStringLiteral("Remuneração 7"));
    EXPECT_EQ(r->Valor(), Currency::parse(u"1234.5678"));
    EXPECT_EQ(r->Descontos(), descontos);
    EXPECT_EQ(r->TrataAutonomo(), 1);
    EXPECT_EQ(r->JuntaAutonomos(), 1);
    EXPECT_EQ(r->NumDias(), Currency(22));
    EXPECT_EQ(r->NumHoras(), Currency::parse(u"7.5"));
    EXPECT_EQ(r->UnidadeMov(), QStringLiteral("D"));
    EXPECT_EQ(r->Quantidade(), Currency(3));
    EXPECT_EQ(r->DataMov(), QStringLiteral("2009-03-31"));
    EXPECT_EQ(r->ObsPrev(), QStringLiteral("obs"));
    EXPECT_EQ(r->NumeroMov(), 70000);
    EXPECT_EQ(r->IndiceMov(), 3);
    EXPECT_EQ(r->IRSProporcional(), 1);
    EXPECT_EQ(r->NumRegistoMovRec(), 88000);
    EXPECT_EQ(r->ValRemunDesconto(), Currency::parse(u"411.5226"));
    EXPECT_EQ(r->ChaveRectro(), QStringLiteral("ch"));
    EXPECT_EQ(r->Prev_DataRef(), QStringLiteral("200903"));
    EXPECT_EQ(r->Proveniencia(), 19);
    EXPECT_EQ(r->Estabelecimento(), QStringLiteral("E1"));
    EXPECT_EQ(r->InstSegSocial(), QStringLiteral("I1"));
    EXPECT_EQ(r->Beneficiario(), QStringLiteral("B1"));
    EXPECT_EQ(r->TipoGratificacaoCGA(), 2);
    EXPECT_EQ(r->Departamento(), QStringLiteral("D1"));
    EXPECT_EQ(r->Seccao(), QStringLiteral("S1"));
    EXPECT_EQ(r->SubDivisao(), QStringLiteral("SD"));
    EXPECT_EQ(r->IncidenciaRemunDesconto(), Currency::parse(u"99.99"));
    EXPECT_EQ(r->RemAuxSegSocial(), 1);
    EXPECT_EQ(r->Cortes_ChaveMovOrigem(), QStringLiteral("corte"));
    // Not arguments of add.
    EXPECT_EQ(r->vSave(), QString());
    EXPECT_EQ(r->ProcessamentoNumero(), 0);
    EXPECT_EQ(r->IntegrouContab(), 0);
    EXPECT_EQ(r->RegimeSegSoc(), QString());

    addDesconto(*descontos, 1, QStringLiteral("SS"));
    EXPECT_EQ(c.Item(1)->Descontos()->Count(), 1);
}

TEST(CCRemuneracoes, RunNumbersAboveSixteenBitsStayWhole)
{
    CRemuneracao r;
    r.setProcessamentoNumero(40000);
    EXPECT_EQ(r.ProcessamentoNumero(), 40000);
}

TEST(CCRemuneracoes, BothSortsOrderByTheirTextKeys)
{
    struct Case {
        const char* name;
        void (CCRemuneracoes::*sort)();
        std::vector<Periodo> before, after;
    };
    const QString y2009 = QStringLiteral("2009"), y2010 = QStringLiteral("2010");
    const Case cases[] = {
        {"Sort", &CCRemuneracoes::Sort,
         {{2, y2009, 5}, {1, y2010, 1}, {1, y2009, 12}},
         {{1, y2009, 12}, {1, y2010, 1}, {2, y2009, 5}}},
        {"SortAnoMesTrata", &CCRemuneracoes::SortAnoMesTrata,
         {{2, y2009, 5}, {1, y2010, 1}, {1, y2009, 12}},
         {{2, y2009, 5}, {1, y2009, 12}, {1, y2010, 1}}},
        // A longer treatment makes a longer key: "100200903" sorts before "10200903".
        {"three digits", &CCRemuneracoes::Sort, {{10, y2009, 3}, {100, y2009, 3}}, {{100, y2009, 3}, {10, y2009, 3}}},
        // By year first the shorter key "20090310" is a prefix and comes first.
        {"three digits by year first", &CCRemuneracoes::SortAnoMesTrata,
         {{100, y2009, 3}, {10, y2009, 3}},
         {{10, y2009, 3}, {100, y2009, 3}}},
        // The year is taken as stored: an empty one sorts first.
        {"empty year", &CCRemuneracoes::SortAnoMesTrata, {{1, y2009, 1}, {1, QString(), 0}}, {{1, QString(), 0}, {1, y2009, 1}}},
        {"one line", &CCRemuneracoes::Sort, {{5, y2009, 1}}, {{5, y2009, 1}}},
        {"none", &CCRemuneracoes::Sort, {}, {}},
        {"already sorted", &CCRemuneracoes::Sort,
         {{1, y2009, 1}, {1, y2009, 2}, {2, y2009, 1}, {3, y2009, 1}, {4, y2009, 1}},
         {{1, y2009, 1}, {1, y2009, 2}, {2, y2009, 1}, {3, y2009, 1}, {4, y2009, 1}}},
    };
    for (const Case& k : cases) {
        CCRemuneracoes c;
        for (const auto& [trata, ano, mes] : k.before)
            addLinha(c, {.trata = trata, .ano = ano, .mes = mes});
        (c.*k.sort)();
        EXPECT_EQ(periodos(c), k.after) << k.name;
    }
}

// Equal keys end where the gapped passes put them, not in their first order.
TEST(CCRemuneracoes, EqualKeysEndInTheOrderTheGappedPassesGive)
{
    CCRemuneracoes c;
    const QString ano = QStringLiteral("2009");
    // Five lines: gaps 2 then 1. The two lines of treatment 1 cross over.
    for (const auto& [trata, codigo] : std::vector<std::pair<qint32, const char*>>{
             {2, "a"}, {1, "b"}, {3, "c"}, {9, "d"}, {1, "e"}})
        addLinha(c, {.trata = trata, .ano = ano, .mes = 1, .codigo = QString::fromLatin1(codigo)});
    c.Sort();
    QStringList ordem;
    for (const auto& r : c)
        ordem << r->Remuneracao();
    EXPECT_EQ(ordem, (QStringList{"e", "b", "a", "c", "d"}));
}

TEST(CCRemuneracoes, SortMovesTheLineObjectsAndDropsTheirKeys)
{
    CCRemuneracoes c;
    auto segunda = addLinha(c, {.trata = 2, .ano = QStringLiteral("2009"), .mes = 1, .key = QStringLiteral("dois")});
    auto primeira = addLinha(c, {.trata = 1, .ano = QStringLiteral("2009"), .mes = 1, .key = QStringLiteral("um")});
    c.Sort();
    EXPECT_EQ(c.Item(1), primeira);
    EXPECT_EQ(c.Item(2), segunda);
    EXPECT_THROW(c.Item(QStringLiteral("um")), ResultError);
    EXPECT_THROW(c.Item(QStringLiteral("dois")), ResultError);
    // The keys are free again.
    addLinha(c, {.key = QStringLiteral("um")});
    EXPECT_EQ(c.Count(), 3);
}

TEST(CCRemuneracoes, FindersCompareCodesWithCaseAndUnitsExactly)
{
    CCRemuneracoes c;
    addLinha(c, {.codigo = QStringLiteral("R0"), .numeroMov = 7, .indiceMov = 1});
    addLinha(c, {.trata = 4, .codigo = QStringLiteral("R1"), .numeroMov = 7, .indiceMov = 1,
                 .unidade = QStringLiteral("D")});
    addLinha(c, {.trata = 4, .codigo = QStringLiteral("R1"), .numeroMov = 7, .indiceMov = 1});

    EXPECT_EQ(c.Find(QStringLiteral(" R1 "), 7, 1), 2);
    EXPECT_EQ(c.Find(QStringLiteral("r1"), 7, 1), -1);
    EXPECT_EQ(c.Find(QStringLiteral("R1"), 7, 2), -1);
    EXPECT_EQ(c.Find(QStringLiteral("R1"), 8, 1), -1);

    EXPECT_EQ(c.FindCodigosUnidades(QStringLiteral("R1 "), 7, 1, QStringLiteral("D")), 2);
    EXPECT_EQ(c.FindCodigosUnidades(QStringLiteral("R1"), 7, 1, QStringLiteral("D ")), -1);
    EXPECT_EQ(c.FindCodigosUnidades(QStringLiteral("R1"), 7, 1, QStringLiteral("d")), -1);
    EXPECT_EQ(c.FindCodigosUnidades(QStringLiteral("R1"), 7, 1, QString()), 3);

    EXPECT_EQ(c.FindTrataRemune(4), 2);
    EXPECT_EQ(c.FindTrataRemune(5), -1);

    CCRemuneracoes vazia;
    EXPECT_EQ(vazia.Find(QStringLiteral("R1"), 7, 1), -1);
    EXPECT_EQ(vazia.FindCodigosUnidades(QStringLiteral("R1"), 7, 1, QString()), -1);
    EXPECT_EQ(vazia.FindTrataRemune(0), -1);
    EXPECT_EQ(vazia.FindAgrupaRecibo(QString(), QString(), QString(), 0, Currency()), nullptr);
}

TEST(CCRemuneracoes, FindAgrupaReciboMatchesEveryValueExactly)
{
    CCRemuneracoes c;
    const Currency unit = Currency::parse(u"12.5");
    auto l = [&](const QString& codigo, qint16 mes) {
        auto r = addLinha(c, {.ano = QStringLiteral("2009"), .mes = mes, .codigo = codigo,
                              .unidade = QStringLiteral("H")});
        r->setValRemunDesconto(unit);
        return r;
    };
    l(QStringLiteral("R1 "), 3);
    auto alvo = l(QStringLiteral("R1"), 3);
    l(QStringLiteral("R1"), 3);

    EXPECT_EQ(c.FindAgrupaRecibo(QStringLiteral("R1"), QStringLiteral("H"), QStringLiteral("2009"), 3, unit), alvo);
    EXPECT_EQ(c.FindAgrupaRecibo(QStringLiteral("R1"), QStringLiteral("H"), QStringLiteral("2009"), 4, unit), nullptr);
    EXPECT_EQ(c.FindAgrupaRecibo(QStringLiteral("R1"), QStringLiteral("h"), QStringLiteral("2009"), 3, unit), nullptr);
    EXPECT_EQ(c.FindAgrupaRecibo(QStringLiteral("R1"), QStringLiteral("H"), QStringLiteral("2009"), 3, Currency(12)),
              nullptr);
}

TEST(CCRemuneracoes, DescontosAgrupadosIsHeldByReference)
{
    CCRemuneracoes c;
    EXPECT_EQ(c.DescontosAgrupados(), nullptr);
    auto agrupados = std::make_shared<CCDescontos>();
    c.setDescontosAgrupados(agrupados);
    addDesconto(*agrupados, 0, QStringLiteral("IRS"));
    EXPECT_EQ(c.DescontosAgrupados()->Count(), 1);
}

}  // namespace
