#pragma once

#include "common/numbers/currency.h"

#include <QString>
#include <QVariant>
#include <optional>

// A number as its decimal digits, so that rounding and formatting work on the
// digits a user sees instead of on binary fractions.
struct DecimalText {
    bool negative = false;
    QString integer = QStringLiteral("0");  // no leading zeros
    QString fraction;                       // no trailing zeros

    static DecimalText fromCurrency(Currency c);
    // Written with at most 15 significant digits, as the floating value shows.
    static DecimalText fromDouble(double v);
    // Numbers, amounts, True (-1)/False and texts written with a "." mark;
    // nullopt for anything else.
    static std::optional<DecimalText> fromVariant(const QVariant& v);

    // Half away from zero to exactly `places` decimals (trailing zeros kept).
    DecimalText roundedHalfAwayFromZero(int places) const;
    bool isZero() const;
};

// One unit added to the last digit of a digit string, carrying leftwards.
QString incrementedDigits(const QString& digits);
bool anyNonZeroDigit(QStringView digits);
