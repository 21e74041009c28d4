#include "result_lines.h"

#include "payroll/results/ccdescontosagrupados.h"
#include "payroll/results/ccprocessamentos.h"
#include "payroll/results/cctotalizador.h"

#include <gtest/gtest.h>

namespace {

using resultlines::addDesconto;
using resultlines::addLinha;

ResultError::Kind kindOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ResultError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "no error";
    return ResultError::Kind::NoObject;
}

TEST(ResultCollection, PositionsAndKeysThatAreNotThereFailAndChangeNothing)
{
    CCDescontos c;
    addDesconto(c, 1, QStringLiteral("A"), QStringLiteral("um"));
    addDesconto(c, 2, QStringLiteral("B"));
    using K = ResultError::Kind;
    EXPECT_EQ(kindOf([&] { c.Item(0); }), K::BadPosition);
    EXPECT_EQ(kindOf([&] { c.Item(3); }), K::BadPosition);
    EXPECT_EQ(kindOf([&] { c.Remove(-1); }), K::BadPosition);
    EXPECT_EQ(kindOf([&] { c.Item(QStringLiteral("dois")); }), K::UnknownKey);
    EXPECT_EQ(kindOf([&] { c.Remove(QStringLiteral("dois")); }), K::UnknownKey);
    EXPECT_EQ(kindOf([&] { addDesconto(c, 3, QStringLiteral("C"), QStringLiteral("UM")); }), K::DuplicateKey);
    EXPECT_EQ(kindOf([&] { c.AddObject(nullptr); }), K::NoObject);
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(c.Item(QStringLiteral("Um"))->Codigo(), QStringLiteral("A"));
}

TEST(ResultCollection, RemoveMovesTheLaterElementsUpAndFreesTheKey)
{
    CCProcessamentos c;
    for (const char* id : {"a", "b", "c"})
        c.add(0, QString::fromLatin1(id), QString(), QString(), 0, QString::fromLatin1(id));
    c.Remove(QStringLiteral("B"));
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(c.Item(2)->Processamento(), QStringLiteral("c"));
    EXPECT_EQ(c.Item(QStringLiteral("c")), c.Item(2));
    c.Remove(1);
    EXPECT_EQ(c.Item(1)->Processamento(), QStringLiteral("c"));
    EXPECT_THROW(c.Item(QStringLiteral("a")), ResultError);
    c.add(0, QStringLiteral("a2"), QString(), QString(), 0, QStringLiteral("a"));
    EXPECT_EQ(c.Item(QStringLiteral("A"))->Processamento(), QStringLiteral("a2"));
}

TEST(ResultCollection, OneObjectInTwoCollectionsIsTheSameObject)
{
    CCRemuneracoes primeira, segunda;
    auto linha = addLinha(primeira, {.codigo = QStringLiteral("R1")});
    EXPECT_EQ(segunda.AddObject(linha), linha);
    segunda.Item(1)->setValor(Currency::parse(u"321.09"));
    EXPECT_EQ(primeira.Item(1)->Valor(), Currency::parse(u"321.09"));

    // The line lives on where it is still held.
    primeira.Remove(1);
    EXPECT_EQ(segunda.Item(1)->Remuneracao(), QStringLiteral("R1"));

    CCDescontos a, b;
    auto d = addDesconto(a, 1, QStringLiteral("SS"));
    b.AddObject(d);
    a.Item(1)->setValorEmpregado(Currency(11));
    EXPECT_EQ(b.Item(1)->ValorEmpregado(), Currency(11));
}

// Positions and counts are 32-bit: nothing stops at 32,767.
TEST(ResultCollection, FindersReachPastSixteenBitPositions)
{
    constexpr qint32 n = 40000;
    CCRemuneracoes r;
    CCDescontos d;
    CCTotalizador t;
    CCProcessamentos p;
    CCDescontosAgrupados g;
    for (qint32 i = 1; i <= n; ++i) {
        const QString codigo = QString::number(i);
        addLinha(r, {.trata = i, .codigo = codigo, .numeroMov = i});
        addDesconto(d, i, codigo);
        t.add(codigo, QString(), QString(), Currency(1), Currency(), Currency(), Currency(), Currency(), Currency(),
              codigo);
        p.add(1, codigo, QString(), QString(), 0, QString());
        g.add(i, -1, QString(), Currency(), Currency(), Currency(1));
    }
    const QString ultimo = QString::number(n);
    EXPECT_EQ(r.Count(), n);
    EXPECT_EQ(r.Find(ultimo, n, 0), n);
    EXPECT_EQ(r.FindTrataRemune(n), n);
    EXPECT_EQ(d.Find(ultimo), n);
    EXPECT_EQ(d.FindTrataDesconto(n), n);
    EXPECT_EQ(t.Find(ultimo), n);
    EXPECT_EQ(t.Item(ultimo), t.Item(n));
    EXPECT_EQ(t.TotalVertical(1), Currency(n));
    EXPECT_EQ(p.Find(ultimo), n);
    EXPECT_EQ(p.GetCheckedCount(), n);
    EXPECT_EQ(g.Find(n, -1), n);
    EXPECT_EQ(g.SomaTodososDescontos(), Currency(n));
}

}  // namespace
