#include "payroll/results/ccprocessamentos.h"

#include <gtest/gtest.h>

namespace {

TEST(CCProcessamentos, CountsEveryNonZeroCheck)
{
    CCProcessamentos c;
    EXPECT_EQ(c.GetCheckedCount(), 0);
    EXPECT_EQ(c.Find(QStringLiteral("5")), -1);
    for (qint16 checked : {qint16(0), qint16(-1), qint16(1)})
        c.add(checked, QString::number(checked), QString(), QString(), 0, QString());
    EXPECT_EQ(c.GetCheckedCount(), 2);
    c.Item(1)->setChecked(1);
    EXPECT_EQ(c.GetCheckedCount(), 3);
}

TEST(CCProcessamentos, FindTrimsBothIdentifiers)
{
    CCProcessamentos c;
    c.add(0, QStringLiteral("A"), QString(), QString(), 0, QString());
    auto cinco = c.add(1, QStringLiteral("5  "), QStringLiteral("Mensal"), QStringLiteral("2009-03-31"), -1,
                       QString());
    EXPECT_EQ(cinco->Descricao(), QStringLiteral("Mensal"));
    EXPECT_EQ(cinco->Data(), QStringLiteral("2009-03-31"));
    EXPECT_EQ(cinco->IRS(), -1);
    EXPECT_EQ(c.Find(QStringLiteral("5")), 2);
    EXPECT_EQ(c.Find(QStringLiteral(" 5")), 2);
    EXPECT_EQ(c.Find(QStringLiteral("a")), -1);
}

TEST(CCProcessamentos, AKeyOfBlanksIsAKey)
{
    CCProcessamentos c;
    c.add(0, QStringLiteral("1"), QString(), QString(), 0, QStringLiteral(" "));
    c.add(0, QStringLiteral("2"), QString(), QString(), 0, QString());
    c.add(0, QStringLiteral("3"), QString(), QString(), 0, QString());
    EXPECT_EQ(c.Item(QStringLiteral(" "))->Processamento(), QStringLiteral("1"));
    EXPECT_THROW(c.add(0, QStringLiteral("4"), QString(), QString(), 0, QStringLiteral(" ")), ResultError);
    EXPECT_EQ(c.Count(), 3);
}

}  // namespace
