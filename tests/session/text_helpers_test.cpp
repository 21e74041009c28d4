#include "common/session/session_values.h"
#include "session/session_fixture.h"
#include "session/shared/text_helpers.h"
#include "session/shared/working_days.h"

#include <gtest/gtest.h>
#include <stdexcept>

using sessiontest::exec;

namespace {

Currency money(const char* text) { return Currency::parse(QString::fromLatin1(text)); }

class TextHelpers : public ::testing::Test {
protected:
    void SetUp() override
    {
        gSession() = SessionValues();
        gSession().SepDecimal = QStringLiteral(",");
        gSession().SepMilhares = QStringLiteral(".");
        gSession().AnoTrabalho = QStringLiteral("2023");
        gSession().MesTrabalho = QStringLiteral("07");
    }
    void TearDown() override { gSession() = SessionValues(); }
};

TEST_F(TextHelpers, PercentageRoundsWithTheCompanyRule)
{
    EXPECT_EQ(CalcValorPercentagem(money("1000"), money("23"), 2, 1), money("230"));
    EXPECT_EQ(CalcValorPercentagem(money("33.33"), money("12"), 2, 1), money("4"));
    EXPECT_EQ(CalcValorPercentagem(money("33.33"), money("12"), 2, 0), money("3.9996"));
    bool ok = false;
    EXPECT_EQ(CalcValorPercentagem(money("1000"), money("23"), 2, 1, &ok), money("230"));
    EXPECT_TRUE(ok);
    // An amount that does not fit gives the failure, never an exception.
    for (const char* amount : {"922337203685477", "-922337203685477", "100000000000000"}) {
        ok = true;
        EXPECT_EQ(CalcValorPercentagem(money(amount), money("200"), 2, 1, &ok), Currency()) << amount;
        EXPECT_FALSE(ok) << amount;
    }
}

TEST_F(TextHelpers, AccentsBecomePlainLetters)
{
    EXPECT_EQ(RemoveAcentos(QStringLiteral("Férias nº. 2")), QStringLiteral("Ferias no. 2"));
    EXPECT_EQ(RemoveAcentos(QStringLiteral("Férias nº. 2"), true), QStringLiteral("Ferias no  2"));
    EXPECT_EQ(RemoveAcentos(QStringLiteral("ÇÃO ção € ª")), QStringLiteral("CAO cao E a"));
    EXPECT_EQ(RemoveAcentos(QString()), QString());
}

TEST_F(TextHelpers, HoursAsHoursAndMinutes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"7.5", "07:30"}, {"0.25", "00:15"}, {"123.75", "123:45"}, {"7.9999", "08:00"}, {"0", "00:00"}, {"2", "02:00"}};
    for (const auto& [hours, text] : cases)
        EXPECT_EQ(FormatHorasHHMM(money(hours)), QString::fromLatin1(text)) << hours;
}

TEST_F(TextHelpers, MonthAndPeriodDates)
{
    QString ini = QStringLiteral("kept");
    QString fim = QStringLiteral("kept");
    EXPECT_TRUE(GetDataIniFimMes(QStringLiteral("2024"), QStringLiteral("2"), ini, fim));
    EXPECT_EQ(ini, QStringLiteral("2024-02-01"));
    EXPECT_EQ(fim, QStringLiteral("2024-02-29"));
    EXPECT_TRUE(GetDataIniFimMes(QStringLiteral("2024"), QStringLiteral("12"), ini, fim));
    EXPECT_EQ(fim, QStringLiteral("2024-12-31"));
    EXPECT_TRUE(GetDataIniFimMes(QString(), QString(), ini, fim));
    EXPECT_EQ(ini, QStringLiteral("2023-07-01"));
    // The working month as the session may hold it, without its leading zero.
    gSession().MesTrabalho = QStringLiteral("7");
    EXPECT_TRUE(GetDataIniFimMes(QStringLiteral("2024"), QString(), ini, fim));
    EXPECT_EQ(ini + u' ' + fim, QStringLiteral("2024-07-01 2024-07-31"));
    // No month: false and nothing written, never an exception.
    for (const auto& [year, month] : {std::pair{"2024", "13"}, std::pair{"2024", "00"}, std::pair{" €92-", "1"},
                                       std::pair{"2024", "x"}}) {
        ini = fim = QStringLiteral("kept");
        EXPECT_FALSE(GetDataIniFimMes(QString::fromUtf8(year), QString::fromUtf8(month), ini, fim)) << year << " " << month;
        EXPECT_EQ(ini + u' ' + fim, QStringLiteral("kept kept")) << year << " " << month;
    }
    gSession().MesTrabalho = QString();
    gSession().AnoTrabalho = QString();
    EXPECT_FALSE(GetDataIniFimMes(QString(), QString(), ini, fim));
    gSession().AnoTrabalho = QStringLiteral("2023");

    struct Case {
        const char* year;
        const char* code;
        bool done;
        const char* ini;
        const char* fim;
    };
    const Case cases[] = {
        {"2024", "M2", true, "2024-02-01", "2024-02-29"}, {"2024", "S1", true, "2024-01-01", "2024-06-30"},
        {"2024", "T3", true, "2024-07-01", "2024-09-30"}, {"2024", "T5", true, "", ""},
        {"", "A", true, "2023-01-01", "2023-12-31"},      {"2024", "X1", false, "kept", "kept"},
        {" €92-", "M1 ", false, "kept", "kept"},          {"2024", "M13", false, "kept", "kept"},
    };
    for (const Case& c : cases) {
        ini = fim = QStringLiteral("kept");
        EXPECT_EQ(GetDataIniFimParaMovsPeriodo(QString::fromUtf8(c.year), QString::fromUtf8(c.code), ini, fim), c.done)
            << c.code;
        EXPECT_EQ(ini, QString::fromLatin1(c.ini)) << c.code;
        EXPECT_EQ(fim, QString::fromLatin1(c.fim)) << c.code;
    }

    EXPECT_EQ(GetDescPeriodo(QStringLiteral("2024"), QStringLiteral("M1")), QStringLiteral("Janeiro de 2024"));
    EXPECT_EQ(GetDescPeriodo(QStringLiteral("2023"), QStringLiteral("T2")), QStringLiteral("2º. Trimestre de 2023"));
    EXPECT_EQ(GetDescPeriodo(QStringLiteral("2023"), QStringLiteral("S2")), QStringLiteral("2º. Semestre de 2023"));
    EXPECT_EQ(GetDescPeriodo(QStringLiteral("2023"), QStringLiteral("A")), QStringLiteral("Ano de 2023"));
    EXPECT_EQ(GetDescPeriodo(QStringLiteral("2023"), QStringLiteral("Z9")), QStringLiteral(" de 2023"));
}

class TextHelpersDb : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gSession().CambNac = QStringLiteral("EUR");
        gSession().CambEuro = QStringLiteral("EUR");
        gSession().AnoTrabalho = QStringLiteral("2024");
        exec(config, QStringLiteral("INSERT INTO Cambios (Codigo, Valor, Valor1) VALUES ('PTE', 200.482, 1)"));
        exec(config, QStringLiteral("INSERT INTO Cambios (Codigo, Valor, Valor1) VALUES ('USD', 7, 0.9)"));
        exec(config, QStringLiteral("INSERT INTO Cambios (Codigo, Valor, Valor1) VALUES ('ZER', 0, 0)"));
    }
};

TEST_P(TextHelpersDb, ConversionBetweenCurrencies)
{
    bool ok = false;
    // The national currency needs no rate at all.
    EXPECT_EQ(ConvertValorCambio(money("12.34"), QStringLiteral(" eur "), QStringLiteral("-"), {}, {}, {}, &ok), money("12.34"));
    EXPECT_TRUE(ok);

    // After 2001 "-" divides by valor1 whatever the euro code.
    EXPECT_EQ(ConvertValorCambio(money("90"), QStringLiteral("USD"), QStringLiteral("-"), QStringLiteral("XXX"),
                                 QStringLiteral("PTE"), QStringLiteral("2002"), &ok),
              money("100"));
    EXPECT_TRUE(ok);

    // In 2001, "+" and a currency other than the euro: a single-precision quotient.
    const float q = float(1000.0 / 7.0f);
    const Currency expected(double(q) * double(200.482f));
    const Currency got = ConvertValorCambio(money("1000"), QStringLiteral("USD"), QStringLiteral("+"),
                                            QStringLiteral("PTE"), QStringLiteral("EUR"), QStringLiteral("2001"), &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(got, expected);
    EXPECT_NE(got, Currency(1000.0 / 7.0 * 200.482));

    EXPECT_EQ(ConvertValorCambio(money("10"), QStringLiteral("USD"), QStringLiteral("x"), {}, {}, {}, &ok), Currency());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(TextHelpersDb, AMissingOrZeroRateStopsWithAMessage)
{
    for (const char* code : {"GBP", "ZER"}) {
        prompt.shown.clear();
        bool ok = true;
        EXPECT_EQ(ConvertValorCambio(money("10"), QString::fromLatin1(code), QStringLiteral("-"), {}, {}, {}, &ok), Currency());
        EXPECT_FALSE(ok) << code;
        ASSERT_EQ(prompt.messages().size(), 1) << code;
        EXPECT_TRUE(prompt.messages().first().contains(QString::fromLatin1(code)));
    }
}

TEST_P(TextHelpersDb, WorkingDaysCountMonthPiecesAgainstTheCalendar)
{
    exec(company, QStringLiteral("INSERT INTO EstabDir (Codigo, Distrito, Concelho) VALUES ('01', '11', '06')"));
    exec(company, QStringLiteral("INSERT INTO EstabDir (Codigo, Distrito, Concelho) VALUES ('02', '11', '')"));
    const char* holidays[][5] = {
        {"", "", "13", "02", "2024"},     // everywhere, this year: a Tuesday
        {"11", "06", "05", "03", "0"},    // the place's own, every year: a Tuesday
        {"11", "07", "07", "03", "0"},    // another municipality
        {"", "", "25", "12", "0"},        // outside the range
        {"", "", "17", "02", "2024"},     // a Saturday: counts once as a rest day
        {"", "", "20", "01", "2023"},     // another year
    };
    for (const auto& h : holidays)
        exec(config, QStringLiteral("INSERT INTO Calendario (Distrito, Concelho, Dia, Mes, Ano) VALUES (?, ?, ?, ?, ?)"),
             {QString::fromLatin1(h[0]), QString::fromLatin1(h[1]), QString::fromLatin1(h[2]), QString::fromLatin1(h[3]),
              QString::fromLatin1(h[4])});
    // January 15-31: 13 working days; February: 21; March 1-10: 6.
    EXPECT_EQ(GetNumDiasUteis(QString(), QStringLiteral("2024-01-15"), QStringLiteral("2024-03-10"), QStringLiteral("01")),
              13 + 21 - 1 + 6 - 1);
    EXPECT_EQ(CountDiasUteisMes(QString(), QStringLiteral("2024-02-01"), QStringLiteral("2024-02-29"), QStringLiteral("01")), 20);
    // An establishment without a municipality, or none at all, counts nothing.
    EXPECT_EQ(GetNumDiasUteis(QString(), QStringLiteral("2024-01-15"), QStringLiteral("2024-03-10"), QStringLiteral("02")), 0);
    EXPECT_EQ(GetNumDiasUteis(QString(), QStringLiteral("2024-01-15"), QStringLiteral("2024-03-10"), QString()), 0);
    EXPECT_EQ(GetNumDiasUteis(QString(), QStringLiteral("2024-03-10"), QStringLiteral("2024-01-15"), QStringLiteral("01")), 0);

    // Across a year end: two pieces, December 20-31 and January 1-5.
    EXPECT_EQ(GetNumDiasUteis(QString(), QStringLiteral("2023-12-20"), QStringLiteral("2024-01-05"), QStringLiteral("01")),
              7 + 5);

    // An employee who rests on Mondays and Sundays only, at establishment 01.
    exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, Nome, Estabelec, DescSegunda, DescTerca, DescQuarta, "
                                 "DescQuinta, DescSexta, DescSabado, DescDomingo) VALUES ('7', 'Rui', '01', 1, 0, 0, 0, 0, 0, 1)"));
    // March 1-10 2024: Fri 1, Sat 2, Tue 5 (holiday), Wed 6, Thu 7, Fri 8, Sat 9.
    EXPECT_EQ(GetNumDiasUteis(QStringLiteral("7"), QStringLiteral("2024-03-01"), QStringLiteral("2024-03-10"), QString()), 6);
}

QUORVATH_INSTANTIATE_ENGINES(TextHelpersDb);

}  // namespace
