#include "common/numbers/currency_db.h"
#include "platform/db/dialect.h"
#include "support/scratch_server.h"

#include <gtest/gtest.h>

namespace {

class CurrencyColumnTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db::OpenOptions o;
        o.createIfMissing = true;
        db::DbError e;
        ASSERT_TRUE(company.open(server().spec(), QStringLiteral("Tovrana0001"), server().login(), QString(), o, &e))
            << e.text().toStdString();
        ASSERT_TRUE(company.execute(company.dialect().expandDdl(
            QStringLiteral("CREATE TABLE MovRec (NumRegisto {IDENTITY}, Empregado {TEXT}, Valor {MONEY})"))));
    }
};

TEST_P(CurrencyColumnTest, AmountsComeBackExactlyAndCompareAsNumbers)
{
    const QStringList amounts = {QStringLiteral("0.0001"), QStringLiteral("-0.5000"), QStringLiteral("1234567.8912"),
                                 QStringLiteral("99999999.9999"), QStringLiteral("0.1000"), QStringLiteral("0.2000")};
    for (const QString& a : amounts)
        ASSERT_TRUE(company.execute(QStringLiteral("INSERT INTO MovRec (Empregado, Valor) VALUES ('1', ?)"),
                                    {toVariant(Currency::parse(a))}))
            << company.lastError().text().toStdString();
    db::Recordset rs = company.query(QStringLiteral("SELECT Valor FROM MovRec ORDER BY NumRegisto"));
    QStringList back;
    for (; !rs.eof(); rs.moveNext())
        back << currencyOrZero(rs.field(QStringLiteral("Valor"))).toString();
    EXPECT_EQ(back, amounts);

    // A bound amount compares as a number, also with no column beside it.
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT COUNT(*) FROM MovRec WHERE Valor > ?"),
                             {toVariant(Currency::parse(u"0.15"))}).toInt(), 3);
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT CASE WHEN ? > 0 THEN 1 ELSE 0 END"),
                             {toVariant(Currency::parse(u"-3"))}).toInt(), 0);

    // Summing 0.1 + 0.2 in the database and reading it back stays exact.
    const QVariant sum = company.scalar(QStringLiteral("SELECT SUM(Valor) FROM MovRec WHERE Valor < ? AND Valor > ?"),
                                        {toVariant(Currency::parse(u"0.25")), toVariant(Currency::parse(u"0.05"))});
    EXPECT_EQ(currencyOrZero(sum).toString(), QStringLiteral("0.3000"));
}

TEST(CurrencyFromDb, ReadsEveryColumnForm)
{
    struct Case { QVariant in; std::optional<QString> out; };
    const Case cases[] = {
        {QVariant(QStringLiteral("3.0000")), QStringLiteral("3.0000")},
        {QVariant(QStringLiteral("-12.34565")), QStringLiteral("-12.3456")},
        {QVariant(0.1 + 0.2), QStringLiteral("0.3000")},
        {QVariant(qint64(42)), QStringLiteral("42.0000")},
        {QVariant(), std::nullopt},
        {QVariant(QStringLiteral("abc")), std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = currencyFromDb(c.in);
        ASSERT_EQ(got.has_value(), c.out.has_value()) << c.in.toString().toStdString();
        if (got) {
            EXPECT_EQ(got->toString(), *c.out);
        }
    }
    bool ok = true;
    EXPECT_EQ(currencyOrZero(QVariant(), &ok), Currency());
    EXPECT_TRUE(ok);
    currencyOrZero(QVariant(QStringLiteral("x")), &ok);
    EXPECT_FALSE(ok);
}

QUORVATH_INSTANTIATE_ENGINES(CurrencyColumnTest);

}  // namespace
