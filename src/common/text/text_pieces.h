#pragma once

#include "common/numbers/currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// Small text rules shared by the date, words, XML and code-field routines.
// They follow the utility object's padding and splitting rules exactly.
namespace textpieces {

// The text without leading and trailing spaces; tabs and other white space stay.
QString trimSpaces(const QString& text);

// Trimmed text left-padded with the first character of fill (default "0") to
// length; never cut.
QString zerar(const QString& text, int length, QChar fill = u'0');

// Split into parts trimmed of spaces; every part kept ("a;;b" gives three).
QStringList stripString(const QString& text, const QString& separator);

// Split into untrimmed pieces; empty pieces give way to the piece after them
// ("a;;b" gives "a", "b"). Empty list when the trimmed text is empty.
QStringList fastStripString(const QString& text, const QString& separator);

// The number at the start of a text, after leading blanks, with an optional
// sign: "25" 25, " 7x" 7, "/1" 0.
double leadingNumber(const QString& text);

// Whether the trimmed text is a number in the plain or the regional form.
bool isNumericText(const QString& text);

// An amount from any value: amounts, integers, floating numbers, and texts in
// the plain or the regional decimal form. nullopt for Null, empty text and
// anything else that is not a number or does not fit.
std::optional<Currency> amountFromVariant(const QVariant& value);

// The amount with two decimals, a point and no grouping, the half rounded
// away from zero ("1234.50", "-0.00" for -0.001).
QString plainTwoDecimals(Currency amount);

// The amount with places decimals, digits grouped by the regional grouping
// size and joined by thousands, decimals after decimalMark; the half rounded
// away from zero.
QString formatAmount(Currency amount, int places, const QString& thousands, const QString& decimalMark);

// The regional short date format and date separator of the session; before
// the start-up has filled them, "dd-MM-yyyy" and "-".
QString regionalFormat();
QString regionalSeparator();
// A Windows date format as Qt writes it ("aaaa" is the year too).
QString qtFormat(const QString& format);
// "yyyy-mm-dd" of a real date from year 100 on; invalid for anything else.
QDate strictIsoDate(const QString& text);
// A date (and time) as the platform's conversion reads it: "yyyy-mm-dd"
// with or without a time, then the regional short form. Invalid otherwise.
QDateTime readDateTime(const QString& text);

}  // namespace textpieces
