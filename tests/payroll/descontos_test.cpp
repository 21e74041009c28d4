#include "result_lines.h"

#include "common/session/session_values.h"

#include <gtest/gtest.h>

namespace {

using resultlines::addDesconto;

TEST(CDesconto, EncavadoNTakesTrueFalseWordsAndNumbers)
{
    struct Case {
        QString written;
        QString reads;
    };
    const Case cases[] = {
        {QStringLiteral("True"), QStringLiteral("True")},   {QStringLiteral("false"), QStringLiteral("False")},
        {QStringLiteral("TRUE"), QStringLiteral("True")},   {QStringLiteral("1"), QStringLiteral("True")},
        {QStringLiteral("0"), QStringLiteral("False")},     {QStringLiteral("-1"), QStringLiteral("True")},
        {QStringLiteral(" 2.5 "), QStringLiteral("True")},  {QStringLiteral("0.0"), QStringLiteral("False")},
    };
    for (const Case& c : cases) {
        CDesconto d;
        d.setEncavadoN(c.reads == QStringLiteral("True") ? QStringLiteral("False") : QStringLiteral("True"));
        d.setEncavadoN(c.written);
        EXPECT_EQ(d.EncavadoN(), c.reads) << c.written.toStdString();
    }
}

TEST(CDesconto, EncavadoNRefusesOtherTextAndKeepsTheValue)
{
    CDesconto d;
    d.setEncavadoN(QStringLiteral("True"));
    for (const QString& bad : {QString(), QStringLiteral(" "), QStringLiteral("sim"), QStringLiteral("1x")}) {
        try {
            d.setEncavadoN(bad);
            ADD_FAILURE() << "accepted " << bad.toStdString();
        } catch (const ResultError& e) {
            EXPECT_EQ(e.kind(), ResultError::Kind::TypeMismatch);
        }
        EXPECT_EQ(d.EncavadoN(), QStringLiteral("True"));
    }
}

TEST(CDesconto, ReadsTheRegionalDecimalForm)
{
    SessionValues& s = gSession();
    const QString sep = s.SepDecimal;
    s.SepDecimal = QStringLiteral(",");
    CDesconto d;
    d.setEncavadoN(QStringLiteral("0,5"));
    EXPECT_EQ(d.EncavadoN(), QStringLiteral("True"));
    s.SepDecimal = sep;
}

TEST(CCDescontos, AddMakesALineThatIsNotFittedYet)
{
    CCDescontos c;
    auto d = c.add(51, QStringLiteral("SS"), QStringLiteral("Seg. Social"), QStringLiteral("Retroactivos SS"),
                   QStringLiteral("P"), Currency(1000), Currency::parse(u"11"), Currency(110), 1, QStringLiteral("2"),
                   Currency::parse(u"0.5"), Currency(5), Currency(1000), Currency::parse(u"23.75"),
                   Currency::parse(u"237.5"), Currency::parse(u"1.2345"), Currency(3), Currency::parse(u"2.0001"),
                   Currency(7), 90001, QStringLiteral("chave"), 1, 90002, QStringLiteral("A"), 2, 3,
                   QStringLiteral("1201;1305;"), QString());
    EXPECT_EQ(d->EncavadoN(), QStringLiteral("False"));
    EXPECT_EQ(d->vSave(), QString());
    EXPECT_EQ(d->TrataDesconto(), 51);
    EXPECT_EQ(d->Codigo(), QStringLiteral("SS"));
    EXPECT_EQ(d->DescricaoDesconto(), QStringLiteral("Seg. Social"));
    EXPECT_EQ(d->DescricaoTrataDesconto(), QStringLiteral("Retroactivos SS"));
    EXPECT_EQ(d->TipoDesconto(), QStringLiteral("P"));
    EXPECT_EQ(d->IncidenciaEmpregado(), Currency(1000));
    EXPECT_EQ(d->TaxaEmpregado(), Currency(11));
    EXPECT_EQ(d->ValorEmpregado(), Currency(110));
    EXPECT_EQ(d->RetencaoEmpregado(), 1);
    EXPECT_EQ(d->RetTipoEmpregado(), QStringLiteral("2"));
    EXPECT_EQ(d->RetTaxaEmpregado(), Currency::parse(u"0.5"));
    EXPECT_EQ(d->RetValorEmpregado(), Currency(5));
    EXPECT_EQ(d->IncidenciaEmpresa(), Currency(1000));
    EXPECT_EQ(d->TaxaEmpresa(), Currency::parse(u"23.75"));
    EXPECT_EQ(d->ValorEmpresa(), Currency::parse(u"237.5"));
    EXPECT_EQ(d->RetencaoEmpresa(), Currency::parse(u"1.2345"));
    EXPECT_EQ(d->RetTaxaEmpresa(), Currency(3));
    EXPECT_EQ(d->RetTipoEmpresa(), Currency::parse(u"2.0001"));
    EXPECT_EQ(d->RetValorEmpresa(), Currency(7));
    EXPECT_EQ(d->NumRegistoMovRec_Descontos(), 90001);
    EXPECT_EQ(d->ChaveRectro(), QStringLiteral("chave"));
    EXPECT_EQ(d->EncavadoRectroRamo(), 1);
    EXPECT_EQ(d->NumRegistoMovRec(), 90002);
    EXPECT_EQ(d->CategRendim(), QStringLiteral("A"));
    EXPECT_EQ(d->Penhora_TipoLim(), 2);
    EXPECT_EQ(d->Natureza(), 3);
    EXPECT_EQ(d->ListaNumRegEncavadoRectroRamo(), QStringLiteral("1201;1305;"));
}

TEST(CCDescontos, FindersGiveTheFirstMatchAndFollowRemoval)
{
    CCDescontos c;
    EXPECT_EQ(c.Find(QStringLiteral("SS")), -1);
    EXPECT_EQ(c.FindTrataDesconto(51), -1);

    addDesconto(c, 51, QStringLiteral("SS"));
    addDesconto(c, 51, QStringLiteral("CGA"));
    EXPECT_EQ(c.FindTrataDesconto(51), 1);
    EXPECT_EQ(c.Find(QStringLiteral(" CGA ")), 2);
    EXPECT_EQ(c.Find(QStringLiteral("cga")), -1);

    c.Remove(1);
    EXPECT_EQ(c.FindTrataDesconto(51), 1);
    EXPECT_EQ(c.Find(QStringLiteral("CGA")), 1);
}

}  // namespace
