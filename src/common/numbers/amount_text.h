#pragma once

#include "common/numbers/currency.h"

#include <QString>

// Amounts read and written as text, in the workstation's format and in SQL's.

// An amount typed in the workstation's format (SepDecimal, SepMilhares):
// the leading number, blanks ignored; nothing readable gives 0.
Currency ParseValor(const QString& text);
// An amount written with "." as decimal point. Throws std::invalid_argument
// for a text that is no number (the empty text included).
Currency ParseValorSQL(const QString& text);
// The amount with "." as decimal point and no grouping: "-1234.5", "7".
QString FormatValorSQL(Currency valor);

// The leading number of a text with "." as decimal point ("0" when there is
// none): blanks, tabs and line feeds anywhere are passed over; reading stops
// at anything else.
QString LeadingNumberText(const QString& text);
