#include "payroll/results/cctotalizador.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<CTotalizador> add(CCTotalizador& c, const QString& codigo, const QString& key = QString())
{
    return c.add(codigo, QString(), QString(), Currency(), Currency(), Currency(), Currency(), Currency(), Currency(),
                 key);
}

TEST(CTotalizador, ANewRowIsEmptyAndKeepsFourDecimals)
{
    CTotalizador t;
    EXPECT_EQ(t.Codigo(), QString());
    EXPECT_EQ(t.Lista(), QString());
    EXPECT_EQ(t.Total1(), Currency());
    EXPECT_EQ(t.Total6(), Currency());
    t.setTotal3(Currency::parse(u"12.3456"));
    EXPECT_EQ(t.Total3().toString(), QStringLiteral("12.3456"));
}

TEST(CCTotalizador, AddStoresEveryValueButLista)
{
    CCTotalizador c;
    auto t = c.add(QStringLiteral("01"), QStringLiteral("Vencimento"), QStringLiteral("x"), Currency(1), Currency(2),
                   Currency(3), Currency(4), Currency(5), Currency(6), QString());
    EXPECT_EQ(t->Codigo(), QStringLiteral("01"));
    EXPECT_EQ(t->Descricao(), QStringLiteral("Vencimento"));
    EXPECT_EQ(t->Afecta(), QStringLiteral("x"));
    EXPECT_EQ(t->Lista(), QString());
    const Currency totais[] = {t->Total1(), t->Total2(), t->Total3(), t->Total4(), t->Total5(), t->Total6()};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(totais[i], Currency(i + 1));
}

TEST(CCTotalizador, FindTrimsTheRowsCodeOnly)
{
    CCTotalizador c;
    EXPECT_EQ(c.Find(QStringLiteral("A1")), -1);
    add(c, QStringLiteral("A1 "));
    add(c, QStringLiteral("A1"));
    add(c, QStringLiteral("b2"));
    EXPECT_EQ(c.Find(QStringLiteral("A1")), 1);
    EXPECT_EQ(c.Find(QStringLiteral(" A1")), -1);
    EXPECT_EQ(c.Find(QStringLiteral("B2")), -1);
    EXPECT_EQ(c.Find(QStringLiteral("b2")), 3);
    c.Remove(1);
    EXPECT_EQ(c.Find(QStringLiteral("A1")), 1);
    EXPECT_EQ(c.Find(QStringLiteral("b2")), 2);
}

TEST(CCTotalizador, TotalVerticalSumsOneColumn)
{
    CCTotalizador c;
    EXPECT_EQ(c.TotalVertical(1), Currency());
    for (const char16_t* v : {u"1.5", u"-0.25", u"10"}) {
        auto t = add(c, QStringLiteral("x"));
        t->setTotal2(Currency::parse(v));
        t->setTotal6(Currency(1));
    }
    EXPECT_EQ(c.TotalVertical(2).toString(), QStringLiteral("11.2500"));
    EXPECT_EQ(c.TotalVertical(6), Currency(3));
    EXPECT_EQ(c.TotalVertical(7), Currency());
    EXPECT_EQ(c.TotalVertical(0), Currency());

    c.Item(2)->setTotal1(Currency::parse(u"4.0001"));
    EXPECT_EQ(c.TotalVertical(1), Currency::parse(u"4.0001"));

    c.Item(1)->setTotal3(Currency::max());
    c.Item(3)->setTotal3(Currency(1));
    EXPECT_THROW((void)c.TotalVertical(3), ResultError);
}

TEST(CCTotalizador, KeysCollideWithoutRegardToCase)
{
    CCTotalizador c;
    add(c, QStringLiteral("a"), QStringLiteral("k"));
    try {
        add(c, QStringLiteral("b"), QStringLiteral("K"));
        ADD_FAILURE() << "second key accepted";
    } catch (const ResultError& e) {
        EXPECT_EQ(e.kind(), ResultError::Kind::DuplicateKey);
    }
    EXPECT_EQ(c.Count(), 1);
    EXPECT_EQ(c.Item(QStringLiteral("K"))->Codigo(), QStringLiteral("a"));
}

}  // namespace
