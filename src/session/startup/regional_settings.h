#pragma once

#include <QLocale>
#include <QString>

// The regional values the program works with, as the user's locale gives
// them. Tests build their own.
struct LocaleInfo {
    QString decimal;     // decimal separator
    QString thousand;    // thousands separator
    QString grouping;    // first character of the digit grouping ("3")
    QString shortDate;   // short date format ("dd/MM/yyyy")
    QString timeSep;     // time separator
    QString dateSep;     // date separator

    static LocaleInfo fromLocale(const QLocale& locale);
};

// Reads the regional values into the session values and repairs those the
// program cannot work with: dates become day, month, four-digit year when
// the short format is not one of the six orders of DD, MM and YYYY joined by
// the date separator, the decimal and thousands separators are made distinct
// and a numeric or blank date separator becomes "-". The repairs live in the
// session values only; the desktop's settings are never written.
void CheckRegionalSettings(const LocaleInfo& info);
void CheckRegionalSettings();
