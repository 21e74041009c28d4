#pragma once

#include <QString>

// The number at the start of a text, as the fields read their own text:
// blanks skipped, an optional "-", digits, an optional "." and digits;
// reading stops at the first character that cannot go on ("12-3" gives
// "12"). The empty text when no digit is there.
QString leadingNumberText(const QString& text);
