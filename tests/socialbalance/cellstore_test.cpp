#include "socialbalance/private/cbs_error.h"
#include "socialbalance/private/cellstore.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<CCBSCampos> eightColumns(const QStringList& keys)
{
    auto campos = std::make_shared<CCBSCampos>();
    for (const QString& k : keys)
        campos->add(CellValue(qint32(0)), CellValue(qint32(0)), CellValue(qint32(0)), k, QString());
    return campos;
}

TEST(CellStore, FindItemComparesTrimmedKeysWithCase)
{
    CCBSItems items;
    EXPECT_EQ(items.Count(), 0);
    EXPECT_EQ(items.FindItem(QStringLiteral("1.1")), -1);
    for (const char* k : {"1.1", "1.10", "2.1", "2.1", "a.1"})
        items.add(eightColumns({}), QLatin1String(k), QString());

    struct Case {
        const char* key;
        qint16 position;
    };
    const Case cases[] = {
        {" 1.1 ", 1}, {"1.1", 1}, {"1.10", 2}, {"1.10.1", -1}, {"1.", -1},
        {"2.1", 3},   // the first of two equal keys
        {"A.1", -1}, {"a.1", 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(items.FindItem(QLatin1String(c.key)), c.position) << c.key;

    // The first keeps winning after its cells change.
    items.Item(3)->Campos()->add(CellValue(qint32(5)), CellValue(), CellValue(), QString(), QString());
    EXPECT_EQ(items.FindItem(QStringLiteral("2.1")), 3);
}

TEST(CellStore, FindItemFollowsKeyChangesRemovalsAndAdditions)
{
    CCBSItems items;
    for (const char* k : {"1.1", "1.2", "1.3"})
        items.add(eightColumns({}), QLatin1String(k), QLatin1String(k));
    EXPECT_EQ(items.FindItem(QStringLiteral("1.3")), 3);

    // A later item renamed to an earlier key does not win; an earlier one does.
    items.Item(3)->setChave(QStringLiteral("1.1"));
    EXPECT_EQ(items.FindItem(QStringLiteral("1.1")), 1);
    EXPECT_EQ(items.FindItem(QStringLiteral("1.3")), -1);
    items.Item(2)->setChave(QStringLiteral(" 1.3"));
    EXPECT_EQ(items.FindItem(QStringLiteral("1.3")), 2);

    // Removing the first moves the match to the next equal key.
    items.Remove(1);
    EXPECT_EQ(items.FindItem(QStringLiteral("1.1")), 2);
    items.Remove(QStringLiteral("1.2"));  // by its collection key, not its item key
    EXPECT_EQ(items.FindItem(QStringLiteral("1.1")), 1);

    // A removal then an addition leaves the count as it was.
    items.Remove(1);
    items.add(eightColumns({}), QStringLiteral("9.9"), QString());
    EXPECT_EQ(items.Count(), 1);
    EXPECT_EQ(items.FindItem(QStringLiteral("1.1")), -1);
    EXPECT_EQ(items.FindItem(QStringLiteral("9.9")), 1);
}

TEST(CellStore, FindCampoOnBlankKeysFindsOnlyBlank)
{
    const auto campos = eightColumns(QStringList(8, QString()));
    EXPECT_EQ(campos->FindCampo(QString()), 1);
    EXPECT_EQ(campos->FindCampo(QStringLiteral("   ")), 1);
    EXPECT_EQ(campos->FindCampo(QStringLiteral("N1")), -1);

    const auto keyed = eightColumns({"N1", " N2", "N2", "n4"});
    EXPECT_EQ(keyed->FindCampo(QStringLiteral("N2 ")), 2);
    EXPECT_EQ(keyed->FindCampo(QStringLiteral("N4")), -1);
}

TEST(CellStore, CollectionKeysAndPositionsAreChecked)
{
    CCBSOrdenados list;
    list.add(Currency(1), QStringLiteral("a"));
    EXPECT_THROW(list.add(Currency(2), QStringLiteral("a")), ResultError);
    EXPECT_EQ(list.Count(), 1);
    // Entries without a key may repeat.
    list.add(Currency(3), QString());
    list.add(Currency(3), QString());
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Find(Currency(3)), 2);
    EXPECT_EQ(list.Find(Currency(4)), -1);
    EXPECT_THROW(list.Item(0), ResultError);
    EXPECT_THROW(list.Item(4), ResultError);
    EXPECT_THROW(list.Remove(QStringLiteral("b")), ResultError);
    list.Remove(1);
    EXPECT_EQ(list.Item(1)->Valor(), Currency(3));
}

TEST(CellStore, SortMovesAmountsNotEntries)
{
    struct Case {
        QList<int> in;
        QList<int> out;
    };
    const Case cases[] = {{{3, 1, 2}, {1, 2, 3}}, {{2, 2, 1}, {1, 2, 2}}, {{5}, {5}}, {{}, {}}};
    for (const Case& c : cases) {
        CCBSOrdenados list;
        QList<std::shared_ptr<CBSOrdenado>> entries;
        for (int v : c.in)
            entries << list.add(Currency(v), QString());
        list.Sort();
        for (int i = 0; i < c.out.size(); ++i) {
            EXPECT_EQ(list.Item(i + 1)->Valor(), Currency(c.out[i]));
            // The entry at each position stays the same object.
            EXPECT_EQ(list.Item(i + 1), entries[i]);
        }
    }
    // The entry first added with 3 now holds 1.
    CCBSOrdenados list;
    const auto three = list.add(Currency(3), QStringLiteral("tres"));
    list.add(Currency(1), QString());
    list.add(Currency(2), QString());
    list.Sort();
    EXPECT_EQ(three->Valor(), Currency(1));
    EXPECT_EQ(list.Item(QStringLiteral("tres"))->Valor(), Currency(1));
}

TEST(CellStore, WeeklyPeriodsFindByHours)
{
    CCBSPerTrabSemanal periods;
    periods.add(Currency::parse(u"37.5"), 2, QString());
    periods.add(Currency(40), 5, QString());
    EXPECT_EQ(periods.Find(Currency(40)), 2);
    EXPECT_EQ(periods.Find(Currency::parse(u"37.5")), 1);
    EXPECT_EQ(periods.Item(2)->NumEmpregados(), 5);
    EXPECT_TRUE(periods.Item(2)->ListaEmpregados().isEmpty());
}

TEST(CellValue, AdditionKeepsTheKindRules)
{
    using K = CellValue::Kind;
    struct Case {
        CellValue a;
        CellValue b;
        K kind;
        double value;
    };
    const Case cases[] = {
        {CellValue(qint32(0)), CellValue(1.0), K::Double, 1.0},
        {CellValue(qint32(0)), CellValue(Currency::parse(u"12.3456")), K::Amount, 12.3456},
        {CellValue(Currency(2)), CellValue(qint32(3)), K::Amount, 5},
        {CellValue(qint32(2)), CellValue(qint32(3)), K::Int, 5},
        {CellValue(Currency(2)), CellValue(0.5), K::Double, 2.5},
        {CellValue(), CellValue(qint32(4)), K::Int, 4},
    };
    for (const Case& c : cases) {
        const CellValue sum = c.a.plus(c.b);
        EXPECT_EQ(sum.kind(), c.kind) << c.a.toString().toStdString() << " + " << c.b.toString().toStdString();
        EXPECT_NEAR(sum.toDouble(), c.value, 1e-9);
    }
    // Twelve twelfths sum to one within a double's error.
    CellValue v(qint32(0));
    for (int i = 0; i < 12; ++i)
        v = v.plus(CellValue(1.0 / 12));
    EXPECT_NEAR(v.toDouble(), 1.0, 1e-9);

    EXPECT_THROW(CellValue(QString()).plus(CellValue(1.0)), CBSError);
    EXPECT_THROW(CellValue(qint32(1)).plus(CellValue(QStringLiteral("A12"))), CBSError);
    EXPECT_THROW(CellValue(Currency::max()).plus(CellValue(Currency(1))), CBSError);
}

}  // namespace
