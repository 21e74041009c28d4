#include "common/session/session_values.h"
#include "session/startup/regional_settings.h"

#include <gtest/gtest.h>

namespace {

struct RegionalCase {
    const char* name;
    LocaleInfo in;
    const char* formatoData;
    const char* sepDecimal;
    const char* sepMilhares;
    const char* sepData;
    const char* sepDataLocal;
};

LocaleInfo info(const char* dec, const char* thou, const char* date, const char* dateSep)
{
    LocaleInfo i;
    i.decimal = QLatin1String(dec);
    i.thousand = QLatin1String(thou);
    i.grouping = QStringLiteral("3");
    i.shortDate = QLatin1String(date);
    i.timeSep = QStringLiteral(":");
    i.dateSep = QLatin1String(dateSep);
    return i;
}

TEST(RegionalSettings, RepairsWhatTheProgramCannotWorkWith)
{
    const RegionalCase cases[] = {
        {"slash day first", info(",", ".", "dd/MM/yyyy", "/"), "dd/MM/yyyy", ",", ".", "/", "/"},
        {"year first", info(",", ".", "yyyy-MM-dd", "-"), "yyyy-MM-dd", ",", ".", "-", "-"},
        {"short day and month", info(",", ".", "d/M/yyyy", "/"), "dd-MM-yyyy", ",", ".", "/", "/"},
        {"two-digit year", info(",", ".", "dd/MM/yy", "/"), "dd-MM-yyyy", ",", ".", "/", "/"},
        {"separator other than the format's", info(",", ".", "dd/MM/yyyy", "-"), "dd-MM-yyyy", ",", ".", "-", "-"},
        {"no year at all", info(",", ".", "dd/MM", "/"), "dd-MM-yyyy", ",", ".", "/", "/"},
        {"dash separators", info("-", "-", "dd-MM-yyyy", "-"), "dd-MM-yyyy", ".", ",", "-", "-"},
        {"equal separators", info(",", ",", "dd-MM-yyyy", "-"), "dd-MM-yyyy", ".", ",", "-", "-"},
        {"numeric date separator", info(",", ".", "dd0MM0yyyy", "0"), "dd0MM0yyyy", ",", ".", "-", "-"},
        {"blank date separator", info(",", ".", "dd MM yyyy", " "), "dd MM yyyy", ",", ".", "-", " "},
    };
    for (const RegionalCase& c : cases) {
        gSession() = SessionValues();
        CheckRegionalSettings(c.in);
        const SessionValues& s = gSession();
        EXPECT_EQ(s.FormatoData, QLatin1String(c.formatoData)) << c.name;
        EXPECT_EQ(s.SepDecimal, QLatin1String(c.sepDecimal)) << c.name;
        EXPECT_EQ(s.SepMilhares, QLatin1String(c.sepMilhares)) << c.name;
        EXPECT_EQ(s.SepData, QLatin1String(c.sepData)) << c.name;
        EXPECT_EQ(s.SepDataLocal, QLatin1String(c.sepDataLocal)) << c.name;
        EXPECT_EQ(s.SepHora, QStringLiteral(":")) << c.name;
        EXPECT_EQ(s.GrupoDigitos, QStringLiteral("3")) << c.name;
    }
    gSession() = SessionValues();
}

TEST(RegionalSettings, ReadsTheLocaleItIsGiven)
{
    const LocaleInfo de = LocaleInfo::fromLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(de.decimal, QStringLiteral(","));
    EXPECT_EQ(de.thousand, QStringLiteral("."));
    EXPECT_EQ(de.grouping, QStringLiteral("3"));
    EXPECT_EQ(de.dateSep, QStringLiteral("."));
    EXPECT_EQ(de.timeSep, QStringLiteral(":"));
    EXPECT_TRUE(de.shortDate.contains(QLatin1Char('d')));
}

}  // namespace
