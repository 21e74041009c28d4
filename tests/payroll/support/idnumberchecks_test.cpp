#include "payroll/support/idnumberchecks.h"

#include <gtest/gtest.h>

namespace {

TEST(IdNumberChecks, TaxNumbers)
{
    const struct {
        const char* nif;
        bool valid;
    } cases[] = {
        {"123456789", true},   {"123456780", false}, {"12345678", false}, {" 123456789", false},
        {"123456789 ", false}, {"000000310", true},  {"000000311", false}, {"000000400", true},
        {"999999990", true},   {"", false},          {"12345678X", false}, {"1234A6789", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckNIF(QLatin1String(c.nif)), c.valid) << "'" << c.nif << "'";
}

TEST(IdNumberChecks, BankAccountNumbers)
{
    const struct {
        const char* nib;
        bool valid;
    } cases[] = {
        {"003500000000000000029", true},
        {"003500000000000000028", false},
        {"009900000000000000029", false},
        {"00070000000000000029", false},
        // A weighted sum that is a multiple of 97 needs 98.
        {"003500000200000020098", true},
        {"003500000200000020000", false},
        {"12 45", false},
        {"0035000000000000000 29", false},
        {"00350000000000000002A", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckNIB(QLatin1String(c.nib)), c.valid) << "'" << c.nib << "'";
}

TEST(IdNumberChecks, SocialSecurityNumbers)
{
    const struct {
        const char* marcador;
        const char* niss;
        qint16 result;
        const char* after;
    } cases[] = {
        {"X", " 12345678902 ", 0, "12345678902"},
        {"X", "12345678901", -2, "12345678901"},
        {"X", "1234567890", -1, "1234567890"},
        {"X", "", 0, ""},
        {"", "12345678901", 0, "12345678901"},
        {"X", "1234567890A", -2, "1234567890A"},
        {"X", "\t12345678902", -1, "\t12345678902"},
    };
    for (const auto& c : cases) {
        QString niss = QLatin1String(c.niss);
        EXPECT_EQ(CheckNISS(QLatin1String(c.marcador), niss), c.result) << "'" << c.niss << "'";
        EXPECT_EQ(niss, QLatin1String(c.after));
    }
}

}  // namespace
