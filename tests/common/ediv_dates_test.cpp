#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/dates/validate_time.h"
#include "support/prompt_recorder.h"

#include <gtest/gtest.h>

namespace {

const QString kOutOfRange =
    QStringLiteral("Data Inválida de Acordo com o formato de data existente no  Painel de Control (dd-MM-yyyy)");
const QString kNotADate = QStringLiteral("Data Invalida\n-");

class DatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gSession() = SessionValues();
        gSession().FormatoData = QStringLiteral("dd-MM-yyyy");
        gSession().SepData = QStringLiteral("-");
        gSession().SepHora = QStringLiteral(":");
        gEDiv().SetHoje(QDate(2009, 3, 15));
    }
    void TearDown() override
    {
        gEDiv().SetHoje(QDate());
        gSession() = SessionValues();
    }
    testsupport::PromptRecorder prompt;
};

TEST_F(DatesTest, TypedDatesBecomeDatabaseDates)
{
    struct Case { const char* typed; const char* expected; };
    const Case cases[] = {
        {"25-12-2009", "2009-12-25"}, {"5-1-2009", "2009-01-05"}, {" 25-12-2009 ", "2009-12-25"},
        {"25-12", "2009-12-25"},      {"25", "2009-03-25"},       {"25122009", "2009-12-25"},
        {"2512", "2009-12-25"},       {"1-2-2009-7", "2009-02-01"}, {"29-02-2008", "2008-02-29"},
        {"", ""},                     {"   ", ""},                {"-", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gEDiv().pData(QString::fromUtf8(c.typed)), QString::fromUtf8(c.expected)) << c.typed;
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_F(DatesTest, BadDatesShowTheirMessageAndGiveNothing)
{
    struct Case { const char* typed; QString message; };
    const Case cases[] = {
        {"32-01-2009", kOutOfRange}, {"00-01-2009", kOutOfRange}, {"25/12/2009", kOutOfRange},
        {"01-13-2009", kOutOfRange}, {"31-02-2009", kNotADate},   {"29-02-2009", kNotADate},
        // A two-digit year is not a century away: year 9 is refused.
        {"25-12-09", kNotADate},     {"1-1-12345", kNotADate},
    };
    for (const Case& c : cases) {
        prompt.shown.clear();
        EXPECT_EQ(gEDiv().pData(QString::fromUtf8(c.typed)), QString()) << c.typed;
        ASSERT_EQ(prompt.messages().size(), 1) << c.typed;
        EXPECT_EQ(prompt.messages().first(), c.message) << c.typed;
    }
}

TEST_F(DatesTest, OtherOrdersOfTheRegionalFormat)
{
    gSession().FormatoData = QStringLiteral("yyyy-MM-dd");
    EXPECT_EQ(gEDiv().CreateStrPos(), QStringLiteral("YMD"));
    EXPECT_EQ(gEDiv().pData(QStringLiteral("20091225")), QStringLiteral("2009-12-25"));
    gSession().FormatoData = QStringLiteral("MM-dd-yyyy");
    EXPECT_EQ(gEDiv().CreateStrPos(), QStringLiteral("MDY"));
    EXPECT_EQ(gEDiv().pData(QStringLiteral("12252009")), QStringLiteral("2009-12-25"));
    EXPECT_EQ(gEDiv().pData(QStringLiteral("12-25-2009")), QStringLiteral("2009-12-25"));
    gSession().FormatoData = QStringLiteral("dd/MM/aaaa");
    gSession().SepData = QStringLiteral("/");
    EXPECT_EQ(gEDiv().CreateStrPos(), QStringLiteral("DMA"));
    EXPECT_EQ(gEDiv().pData(QStringLiteral("25/12/2009")), QStringLiteral("2009-12-25"));
    EXPECT_EQ(gEDiv().GData(QStringLiteral("2009-12-25")), QStringLiteral("25/12/2009"));
}

TEST_F(DatesTest, StoredDatesShowInTheRegionalForm)
{
    EXPECT_EQ(gEDiv().GData(QStringLiteral("2009-12-25")), QStringLiteral("25-12-2009"));
    EXPECT_EQ(gEDiv().GData(QStringLiteral("2009-12-25 10:30:00")), QStringLiteral("25-12-2009"));
    EXPECT_EQ(gEDiv().GData(QString()), QString());
    EXPECT_EQ(gEDiv().GData(QStringLiteral("abc")), QString());
}

TEST_F(DatesTest, FormataDataReadsByLength)
{
    struct Case { const char* typed; bool ok; const char* certa; const char* trocada; };
    const Case cases[] = {
        {"25-12-2009", true, "2009-12-25", "25-12-2009"}, {"25122009", true, "2009-12-25", "25-12-2009"},
        {"7", true, "2009-03-07", "07-03-2009"},          {"45", true, "2009-05-04", "04-05-2009"},
        {"123", true, "2009-03-12", "12-03-2009"},        {"451", false, "", ""},
        {"25-12-1899", false, "", ""},                    {"12345", false, "", ""},
        {"31-02-2009", false, "", ""},
    };
    for (const Case& c : cases) {
        QString format = QStringLiteral("dd-MM-yyyy");
        QString trocada = QStringLiteral("before"), certa = QStringLiteral("before");
        EXPECT_EQ(gEDiv().FormataData(QString::fromUtf8(c.typed), format, trocada, certa), c.ok) << c.typed;
        EXPECT_EQ(certa, c.ok ? QString::fromUtf8(c.certa) : QStringLiteral("before")) << c.typed;
        EXPECT_EQ(trocada, c.ok ? QString::fromUtf8(c.trocada) : QStringLiteral("before")) << c.typed;
    }
    QString format, trocada = QStringLiteral("x"), certa = QStringLiteral("x");
    EXPECT_TRUE(gEDiv().FormataData(QStringLiteral(" "), format, trocada, certa));
    EXPECT_TRUE(trocada.isEmpty() && certa.isEmpty());
    EXPECT_TRUE(gEDiv().FormataData(QStringLiteral("45"), format, trocada, certa));
    EXPECT_EQ(format, QStringLiteral("dd-MM-yyyy"));  // the caller's empty format took the regional one
    EXPECT_EQ(certa, QStringLiteral("2009-05-04"));
}

TEST_F(DatesTest, MovedDatesAndToday)
{
    bool ok = false;
    EXPECT_EQ(gEDiv().DataAdd(QStringLiteral("m"), 1, QStringLiteral("2009-01-31"), &ok), QStringLiteral("2009-02-28"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(gEDiv().DataAdd(QStringLiteral("d"), -1, QStringLiteral("2009-03-01")), QStringLiteral("2009-02-28"));
    EXPECT_EQ(gEDiv().DataAdd(QStringLiteral("yyyy"), 1, QStringLiteral("2008-02-29")), QStringLiteral("2009-02-28"));
    EXPECT_EQ(gEDiv().DataAdd(QStringLiteral("d"), QStringLiteral("x"), QStringLiteral("2009-03-01"), &ok),
              QStringLiteral("2009-03-01"));
    EXPECT_FALSE(ok);
    // Counts beyond any calendar, or beyond an amount, are refused, not wrapped.
    for (const QVariant& count : {QVariant(qlonglong(4294967297)), QVariant(qlonglong(4294967298)),
                                  QVariant(QStringLiteral("922337203685477.5807")), QVariant(qlonglong(-10000001))}) {
        for (const char* unit : {"yyyy", "q", "m", "d", "ww"}) {
            ok = true;
            EXPECT_EQ(gEDiv().DataAdd(QLatin1String(unit), count, QStringLiteral("2024-01-31"), &ok), QStringLiteral("2024-01-31"))
                << unit << " " << count.toString().toStdString();
            EXPECT_FALSE(ok) << unit << " " << count.toString().toStdString();
        }
    }
    // Before 1900 the regional form cannot be read back.
    EXPECT_EQ(gEDiv().DataAdd(QStringLiteral("yyyy"), -200, QStringLiteral("2009-03-01")), QStringLiteral("2009-03-01"));
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Erro Interno ( DataAdd )")});
    EXPECT_EQ(gEDiv().GetDate(), QStringLiteral("2009-03-15"));
    EXPECT_EQ(gEDiv().DataToMinutes(QDateTime(QDate(2009, 1, 1), QTime(10, 30))), 630);
    EXPECT_EQ(gEDiv().DataToMinutes(QStringLiteral("7:05")), 425);
}

TEST_F(DatesTest, SpansSplitIntoYearsMonthsAndDays)
{
    struct Case { const char* from; const char* to; int y, m, d; };
    const Case cases[] = {
        {"2009-01-31", "2009-03-30", 0, 2, 2}, {"1970-12-25", "2009-12-31", 39, 0, 6},
        {"2008-02-29", "2009-03-01", 1, 0, 1}, {"2000-01-01", "2001-01-01", 1, 0, 0},
        {"2009-05-01", "2009-05-01", 0, 0, 0}, {"2009-06-01", "2009-05-01", 0, 0, 0},
        {"25-12-1970", "2009-12-31", 39, 0, 6},  // the first date may be in the regional form
    };
    for (const Case& c : cases) {
        Currency y(-1), m(-1), d(-1);
        EXPECT_TRUE(gEDiv().DivideDiasMesesAnos(QString::fromUtf8(c.from), QString::fromUtf8(c.to), y, m, d));
        EXPECT_EQ(y, Currency(c.y)) << c.from << " " << c.to;
        EXPECT_EQ(m, Currency(c.m)) << c.from << " " << c.to;
        EXPECT_EQ(d, Currency(c.d)) << c.from << " " << c.to;
    }
    Currency y(7), m(7), d(7);
    EXPECT_FALSE(gEDiv().DivideDiasMesesAnos(QStringLiteral("2009-01-01"), QVariant(), y, m, d));
    EXPECT_EQ(y, Currency(7));
    // An end that is no date ends at once with false and the outputs untouched.
    for (const char* end : {"Z", "2024-13-01", "2024-02-30", "abc"}) {
        EXPECT_FALSE(gEDiv().DivideDiasMesesAnos(QStringLiteral("2024-01-01"), QString::fromLatin1(end), y, m, d)) << end;
        EXPECT_EQ(y + m + d, Currency(21)) << end;
    }
    // The end is read as the start is, the regional form included.
    EXPECT_TRUE(gEDiv().DivideDiasMesesAnos(QStringLiteral("2024-01-01"), QStringLiteral("31-12-2024"), y, m, d));
    EXPECT_EQ(y, Currency(0));
    EXPECT_EQ(m, Currency(11));
    EXPECT_EQ(d, Currency(30));
    EXPECT_EQ(gEDiv().DateDiffAnos(QStringLiteral("yyyy"), QStringLiteral("1970-12-25"), QStringLiteral("2009-12-24")),
              Currency(38));
    EXPECT_EQ(gEDiv().DateDiffAnos(QStringLiteral("yyyy"), QString(), QStringLiteral("2009-12-24")), Currency(0));
}

TEST_F(DatesTest, QuartersAndHalfYears)
{
    QString ini, fim;
    gEDiv().GetDataIniFimParaMovsSemestre(ini, fim, QStringLiteral("2009"), 1);
    EXPECT_EQ(ini + u' ' + fim, QStringLiteral("2009-01-01 2009-06-30"));
    gEDiv().GetDataIniFimParaMovsTrimestre(ini, fim, QStringLiteral("2009"), 3);
    EXPECT_EQ(ini + u' ' + fim, QStringLiteral("2009-07-01 2009-09-30"));
    gSession().AnoTrabalho = QStringLiteral("2011");
    gEDiv().GetDataIniFimParaMovsTrimestre(ini, fim, QString(), 4);
    EXPECT_EQ(ini + u' ' + fim, QStringLiteral("2011-10-01 2011-12-31"));
    gEDiv().GetDataIniFimParaMovsSemestre(ini, fim, QStringLiteral("2009"), 3);
    EXPECT_TRUE(ini.isEmpty() && fim.isEmpty());
    ini = fim = QStringLiteral("x");
    gEDiv().GetDataIniFimParaMovsTrimestre(ini, fim, QStringLiteral("2009"), 0);
    EXPECT_TRUE(ini.isEmpty() && fim.isEmpty());
}

TEST_F(DatesTest, TypedTimes)
{
    EXPECT_EQ(FormatHora(QStringLiteral("7:5")), QStringLiteral("07:05"));
    EXPECT_EQ(FormatHora(QStringLiteral("10:30:15")), QStringLiteral("10:30"));
    EXPECT_EQ(FormatHora(QStringLiteral("123:4")), QStringLiteral("123:04"));
    EXPECT_TRUE(FormatHora(QStringLiteral("1030")).isNull());
    gSession().SepHora = QStringLiteral("h");
    EXPECT_EQ(FormatHora(QStringLiteral(" 7 : 5 ")), QStringLiteral("07h05"));
}

TEST_F(DatesTest, RegionalSettingsOverrideStaysInTheRun)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
    EXPECT_EQ(gEDiv().Get_locale(14), QStringLiteral(","));
    EXPECT_EQ(gEDiv().Get_locale(16), QStringLiteral("3;0"));
    EXPECT_FALSE(gEDiv().Get_locale(31).isEmpty());
    EXPECT_EQ(gEDiv().Get_locale(99), QString());
    gEDiv().Set_locale(31, QStringLiteral("dd-MM-yyyy"));
    EXPECT_EQ(gEDiv().Get_locale(31), QStringLiteral("dd-MM-yyyy"));
    gEDiv().Set_locale(31, QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(gEDiv().Get_locale(31), QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(QLocale().dateFormat(QLocale::ShortFormat).contains(QStringLiteral("yyyy-MM-dd")), false);
    QLocale::setDefault(saved);
}

}  // namespace
