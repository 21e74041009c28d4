#pragma once

#include "common/numbers/currency.h"

#include <QString>

// Pieces shared by the absence object's statements and arithmetic.
namespace absencesql {

// Absence lines: entered as movements (7) or through the collection (10).
inline const QString kOrigens = QStringLiteral("(Proveniencia = 7 OR Proveniencia = 10)");
// Treatment codes are two-digit texts; 50 and above are retroactive.
inline const QString kNaoRetroactivo = QStringLiteral("TrataRemunDesconto < '50'");

// round4(a × b / c) in one step; 0 when c is 0.
Currency mulDiv(Currency a, Currency b, Currency c);

// Calendar days from one "yyyy-MM-dd" date to another, both included; 0
// when either is no date.
qint64 diasCorridos(const QString& dataIni, const QString& dataFim);

}  // namespace absencesql
