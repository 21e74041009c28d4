#include "platform/db/filter.h"

#include <gtest/gtest.h>

namespace {

TEST(Filter, BuildsBoundConditionsAndRefusesOddColumns)
{
    db::Filter f;
    f.where(QStringLiteral("Ano"), db::Filter::Op::Equal, QStringLiteral("2009"))
        .where(QStringLiteral("Mes"), db::Filter::Op::GreaterOrEqual, 3)
        .where(QStringLiteral("DataSaida"), db::Filter::Op::IsNull);
    QString sql;
    QVariantList params{QStringLiteral("antes")};
    ASSERT_TRUE(f.toSql(&sql, &params));
    EXPECT_EQ(sql, QStringLiteral("Ano = ? AND Mes >= ? AND DataSaida IS NULL"));
    EXPECT_EQ(params, (QVariantList{QStringLiteral("antes"), QStringLiteral("2009"), 3}));

    params.clear();
    EXPECT_FALSE(f.toSql(&sql, &params, {QStringLiteral("ano"), QStringLiteral("MES")}));
    EXPECT_TRUE(params.isEmpty());
    EXPECT_TRUE(f.toSql(&sql, &params, {QStringLiteral("ano"), QStringLiteral("MES"), QStringLiteral("datasaida")}));

    params.clear();
    EXPECT_FALSE(db::Filter(QStringLiteral("Ano = 1 OR 1"), 1).toSql(&sql, &params));
    EXPECT_TRUE(params.isEmpty());

    ASSERT_TRUE(db::Filter().toSql(&sql, &params));
    EXPECT_TRUE(sql.isEmpty());
}

TEST(Filter, NoneIsAConditionThatNoRowMeets)
{
    const db::Filter none = db::Filter::none();
    EXPECT_FALSE(none.isEmpty());
    EXPECT_TRUE(none.matchesNothing());
    QString sql;
    QVariantList params;
    ASSERT_TRUE(none.toSql(&sql, &params));
    EXPECT_EQ(sql, QStringLiteral("1 = 0"));
    EXPECT_TRUE(params.isEmpty());
    EXPECT_NE(none, db::Filter());
}

}  // namespace
