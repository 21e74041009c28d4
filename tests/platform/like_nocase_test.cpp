#include "platform/db/dialect.h"
#include "platform/db/sqlite_functions.h"
#include "support/scratch_server.h"

#include <gtest/gtest.h>

namespace {

struct LikeCase {
    const char* value;
    const char* pattern;
    bool matches;
};

const LikeCase kLikeCases[] = {
    {"AÇÃO SOCIAL", "%ção%", true}, {"Quadro B", "quadro b%", true}, {"Sub-quadro B", "quadro b%", false},
    {"Sub-quadro B", "%QUADRO B%", true}, {"62x", "62%", true}, {"7162", "62%", false},
    {"62", "6_", true}, {"6", "6_", false}, {"O'Neil", "%o'n%", true}, {"a\\b", "a\\b", true},
    {"", "%", true}, {"abc", "", false}, {"abcabd", "%ab_", true}, {"12.5", "1%", true},
};

TEST(LikeNoCase, MatchesAsTheOriginalServer)
{
    for (const LikeCase& c : kLikeCases)
        EXPECT_EQ(db::likeNoCaseMatch(QString::fromUtf8(c.value), QString::fromUtf8(c.pattern)), c.matches)
            << c.value << " LIKE " << c.pattern;
}

class LikeNoCaseEngineTest : public testsupport::EngineTest {};

TEST_P(LikeNoCaseEngineTest, BothEnginesAgree)
{
    if (!startWithStandardDatabases())
        return;
    ASSERT_TRUE(company.execute(company.dialect().expandDdl(
        QStringLiteral("CREATE TABLE tmp_Like (NumRegisto {IDENTITY}, Texto {TEXT}, Numero {MONEY})"))));
    for (const LikeCase& c : kLikeCases) {
        ASSERT_TRUE(company.execute(QStringLiteral("DELETE FROM tmp_Like")));
        ASSERT_TRUE(company.execute(QStringLiteral("INSERT INTO tmp_Like (Texto) VALUES (?)"), {QString::fromUtf8(c.value)}));
        const int n = company
                          .scalar(QStringLiteral("SELECT COUNT(*) FROM tmp_Like WHERE ")
                                      + company.dialect().likeNoCase(QStringLiteral("Texto"), QStringLiteral("?")),
                                  {QString::fromUtf8(c.pattern)})
                          .toInt();
        EXPECT_EQ(n == 1, c.matches) << c.value << " LIKE " << c.pattern;
    }
    // A number column compares as its text.
    ASSERT_TRUE(company.execute(QStringLiteral("INSERT INTO tmp_Like (Texto, Numero) VALUES ('n', 125)")));
    EXPECT_EQ(company
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM tmp_Like WHERE ")
                              + company.dialect().likeNoCase(QStringLiteral("Numero"), QStringLiteral("?")),
                          {QStringLiteral("12%")})
                  .toInt(),
              1);
}

QUORVATH_INSTANTIATE_ENGINES(LikeNoCaseEngineTest);

}  // namespace
