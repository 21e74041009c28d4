#include "common/lists/coded_lists.h"
#include "payroll/support/tipoarred.h"
#include "session/session_fixture.h"

#include <gtest/gtest.h>

using sessiontest::exec;

namespace {

class TipoArredTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        InstallTipoArred();
        InitListasOpcoes();
    }

    void rule(int trata, const char* ano, const char* mes, const QVariant& tipo, const QVariant& parc)
    {
        exec(config, QStringLiteral("INSERT INTO TipoArredTrataDesc (TrataDesconto, Ano, Mes, TipoArred, ParcTot) "
                                    "VALUES (?, ?, ?, ?, ?)"),
             {trata, QLatin1String(ano), QLatin1String(mes), tipo, parc});
    }

    std::pair<qint32, qint32> deduction(qint32 code, const char* mes, const char* ano, const char* employee = "",
                                        bool ficha = true)
    {
        qint32 tipo = -7;
        qint32 parc = -7;
        GetTipoArredDesconto(code, tipo, parc, QLatin1String(mes), QLatin1String(ano), QLatin1String(employee), ficha);
        return {tipo, parc};
    }
};

TEST_P(TipoArredTest, DeductionRuleOfTheMonthWithTheEmployeesOwnMode)
{
    rule(5, "2024", "03", 13, 2);
    rule(0, "2024", "03", 5, 2);
    rule(7, "2024", "03", QVariant(), QVariant());
    exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, TipoArredIRS) VALUES ('1', 14)"));
    exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, TipoArredIRS) VALUES ('2', NULL)"));
    exec(company, QStringLiteral("INSERT INTO MovRec (Empregado, Ano, Mes, TipoArredIRS) VALUES ('1', '2024', 3, 9)"));
    using R = std::pair<qint32, qint32>;
    struct Case {
        qint32 code;
        const char* mes;
        const char* employee;
        bool ficha;
        R expected;
        const char* why;
    };
    const Case cases[] = {
        {55, "3", "", true, {13, 2}, "retroactive code, one-digit month"},
        {5, " 03", "1", true, {13, 2}, "code 5 never reads the employee's mode"},
        {5, "04", "", true, {1, 1}, "no rule for the month"},
        {7, "03", "", true, {0, 1}, "Null mode and flag"},
        {50, "03", "1", true, {14, 2}, "the employee's own mode"},
        {0, "03", "2", true, {5, 2}, "a Null mode keeps the general one"},
        {0, "03", "9", true, {0, 2}, "no employee row: mode 0"},
        {0, "3", "1", false, {9, 2}, "the movement of the month"},
        {0, "03", "2", false, {0, 2}, "no movement that month: mode 0"},
        {0, "04", "1", true, {1, 1}, "no rule: no employee override"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(deduction(c.code, c.mes, "2024", c.employee, c.ficha), c.expected) << c.why;
    EXPECT_TRUE(prompt.shown.isEmpty());

    // The caller's own company connection serves the employee read.
    qint32 tipo = 0;
    qint32 parc = 0;
    GetTipoArredDesconto(0, tipo, parc, QStringLiteral("03"), QStringLiteral("2024"), QStringLiteral("1"), true, &company);
    EXPECT_EQ(std::make_pair(tipo, parc), R(14, 2));
    EXPECT_TRUE(company.isOpen());
}

TEST_P(TipoArredTest, TheMonthsRulesReadAtOnceAsOneByOne)
{
    rule(5, "2024", "03", 13, 2);
    rule(0, "2024", "03", 5, 2);
    rule(7, "2024", "03", QVariant(), QVariant());
    rule(5, "2024", "03", 4, 0);  // a later row of a treatment is not read
    exec(config, QStringLiteral("INSERT INTO TipoArredTrataDesc (TrataDesconto, Ano, Mes, TipoArred, ParcTot) "
                                "VALUES (NULL, '2024', '03', 3, 0)"));
    std::map<qint32, std::pair<qint32, qint32>> regras;
    db::DbError e;
    ASSERT_TRUE(LerRegrasArredDescontos(config, QStringLiteral("3"), QStringLiteral("2024"), regras, &e))
        << e.text().toStdString();
    using R = std::pair<qint32, qint32>;
    EXPECT_EQ(regras, (std::map<qint32, R>{{0, R(5, 2)}, {5, R(13, 2)}, {7, R(0, 1)}}));
    for (const qint32 code : {0, 5, 7})
        EXPECT_EQ(regras.at(code), deduction(code, "03", "2024")) << code;
    ASSERT_TRUE(LerRegrasArredDescontos(config, QStringLiteral("05"), QStringLiteral("2024"), regras, &e));
    EXPECT_TRUE(regras.empty());

    exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, TipoArredIRS) VALUES ('1', 14)"));
    exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, TipoArredIRS) VALUES ('2', NULL)"));
    exec(company, QStringLiteral("INSERT INTO MovRec (Empregado, Ano, Mes, TipoArredIRS) VALUES ('1', '2024', 3, 9)"));
    const struct {
        const char* employee;
        bool ficha;
        qint32 mode;
    } modes[] = {{"1 ", true, 14}, {"2", true, -1}, {"9", true, 0}, {"1", false, 9}, {"2", false, 0}};
    for (const auto& m : modes) {
        qint32 mode = -7;
        ASSERT_TRUE(LerModoArredIRS(company, QLatin1String(m.employee), m.ficha, QStringLiteral("3"),
                                    QStringLiteral("2024"), &mode, &e));
        EXPECT_EQ(mode, m.mode) << m.employee << m.ficha;
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(TipoArredTest, AnUnreadableRuleIsShownAndGivesTheGeneralRule)
{
    exec(config, QStringLiteral("DROP TABLE TipoArredTrataDesc"));
    EXPECT_EQ(deduction(5, "03", "2024"), std::make_pair(1, 1));
    EXPECT_EQ(prompt.messages().size(), 1);
}

TEST_P(TipoArredTest, RemunerationRulesComeFromTheBasePositions)
{
    qint32 tipo = 3;
    qint32 parc = 4;
    exec(config, QStringLiteral("INSERT INTO Configura (ArredRemune0, ArredRemuneParcTot0, ArredRemune2, ArredRemuneParcTot2, "
                                "ArredRemune3, ArredRemuneParcTot3, ArredRemune4, ArredRemuneParcTot4, ArredRemune24, "
                                "ArredRemuneParcTot24) VALUES (9, 0, 14, 0, 5, 2, NULL, NULL, 11, 0)"));
    LoadTipoArredTrataRemune(QStringLiteral("2024"), QStringLiteral("03"));
    ASSERT_EQ(TabArredRemune().size(), 50);
    struct Case {
        qint32 code;
        qint32 tipo;
        qint32 parc;
    };
    const Case cases[] = {
        {0, 9, 0}, {50, 9, 0}, {5, 14, 0}, {55, 14, 0}, {6, 5, 1}, {56, 5, 1},
        {7, 0, 1}, {27, 11, 0}, {77, 11, 0}, {1, 0, 1},
    };
    for (const Case& c : cases) {
        tipo = -1;
        parc = -1;
        FindTipoArredTrataRemune(c.code, tipo, parc);
        EXPECT_EQ(std::make_pair(tipo, parc), std::make_pair(c.tipo, c.parc)) << c.code;
    }
    tipo = 3;
    parc = 4;
    FindTipoArredTrataRemune(99, tipo, parc);
    EXPECT_EQ(std::make_pair(tipo, parc), std::make_pair(3, 4));
    EXPECT_TRUE(prompt.shown.isEmpty());

    // A failed read is shown and keeps the rules already loaded.
    exec(config, QStringLiteral("DROP TABLE Configura"));
    LoadTipoArredTrataRemune(QString(), QString());
    EXPECT_EQ(prompt.messages().size(), 1);
    FindTipoArredTrataRemune(55, tipo, parc);
    EXPECT_EQ(std::make_pair(tipo, parc), std::make_pair(14, 0));
}

TEST_P(TipoArredTest, NoSettingsRowGivesModeZero)
{
    LoadTipoArredTrataRemune(QString(), QString());
    ASSERT_EQ(TabArredRemune().size(), 50);
    qint32 tipo = -1;
    qint32 parc = -1;
    FindTipoArredTrataRemune(55, tipo, parc);
    EXPECT_EQ(std::make_pair(tipo, parc), std::make_pair(0, 0));
}

QUORVATH_INSTANTIATE_ENGINES(TipoArredTest);

}  // namespace
