#include "common/cerros.h"
#include "common/cgenerros.h"
#include "support/prompt_recorder.h"

#include <gtest/gtest.h>

namespace {

TEST(CErros, ShowsEveryTextOnItsOwnLine)
{
    testsupport::PromptRecorder prompts;
    CErros errors;
    EXPECT_FALSE(errors.ShowErros());
    EXPECT_TRUE(prompts.shown.isEmpty());

    errors.CleanErros();
    errors.Count(3);
    errors.colErros()->append(QStringLiteral("Primeiro"));
    errors.colErros()->append(QStringLiteral("Segundo"));
    errors.colErros()->append(QStringLiteral("Terceiro"));
    EXPECT_EQ(errors.Count(), 3);
    EXPECT_TRUE(errors.ShowErros());
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("Primeiro\rSegundo\rTerceiro\r")});

    errors.CleanErros();
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_TRUE(errors.ShowErros());
    EXPECT_EQ(prompts.messages().last(), QString());

    errors.colErros(QStringList{QStringLiteral("Atribuída")});
    errors.colErros()->append(QStringLiteral("Mais"));
    EXPECT_EQ(errors.Count(), 0);
}

TEST(cGenErrosCOL, KeepsRecordsInOrderByPositionOrKey)
{
    cGenErrosCOL col;
    const auto re = col.add(QStringLiteral("001"), QStringLiteral("Ana"), QStringLiteral("RE"), QStringLiteral("01"),
                            QStringLiteral("Vencimento"), 0, QString());
    ASSERT_TRUE(re);
    EXPECT_EQ(re->Tipo, QStringLiteral("RE"));
    EXPECT_TRUE(col.add(QStringLiteral("001"), QStringLiteral("Ana"), QStringLiteral("RE"), QStringLiteral("01"),
                        QStringLiteral("Vencimento"), 0, QString()));
    EXPECT_EQ(col.Count(), 2);

    const auto li = col.add(QStringLiteral("001"), QStringLiteral("Ana"), QStringLiteral("LI"), QString(),
                            QStringLiteral("Líquido a Pagar"), 7, QStringLiteral("Sem conta"), QStringLiteral("Liq"));
    ASSERT_TRUE(li);
    EXPECT_FALSE(col.add(QStringLiteral("002"), QStringLiteral("Rui"), QStringLiteral("LI"), QString(), QString(), 0,
                         QString(), QStringLiteral("LIQ")));
    EXPECT_EQ(col.Count(), 3);
    EXPECT_EQ(col.Item(QStringLiteral("liq")), li);
    EXPECT_EQ(col.Item(3), li);
    EXPECT_EQ(col.Item(3)->ErrorCode, 7);
    EXPECT_FALSE(col.Item(4));
    EXPECT_FALSE(col.Item(0));
    EXPECT_FALSE(col.Item(QStringLiteral("outra")));

    EXPECT_TRUE(col.Remove(1));
    EXPECT_FALSE(col.Remove(QStringLiteral("outra")));
    EXPECT_TRUE(col.Remove(QStringLiteral("Liq")));
    QStringList tipos;
    for (const auto& r : col)
        tipos << r->Tipo;
    EXPECT_EQ(tipos, QStringList{QStringLiteral("RE")});
    // A removed record stays alive for whoever still holds it.
    EXPECT_EQ(li->ItemDesc, QStringLiteral("Líquido a Pagar"));
}

}  // namespace
