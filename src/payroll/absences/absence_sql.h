#pragma once

#include "common/numbers/currency.h"
#include "platform/db/dberror.h"

#include <QString>
#include <functional>

namespace db {
class Connection;
}

// Pieces shared by the absence object's statements and arithmetic.
namespace absencesql {

// Absence lines: entered as movements (7) or through the collection (10).
inline const QString kOrigens = QStringLiteral("(Proveniencia = 7 OR Proveniencia = 10)");
// Treatment codes are two-digit texts; 50 and above are retroactive.
inline const QString kNaoRetroactivo = QStringLiteral("TrataRemunDesconto < '50'");

// The failure of a call made before the object was given its connections.
inline db::DbError semLigacoes() { return db::DbError::other(-1, QStringLiteral("Sem ligações à base de dados.")); }

// round4(a × b / c) in one step; 0 when c is 0.
Currency mulDiv(Currency a, Currency b, Currency c);

// Calendar days from one "yyyy-MM-dd" date to another, both included; 0
// when either is no date.
qint64 diasCorridos(const QString& dataIni, const QString& dataFim);

// What the employee's earlier justified, interpolated absences of a reference
// year already count against one time count (stem "Carreira", "CGA", ...):
// the accumulated deduction and the running total, each earlier line's days
// expressed in its limit's unit through emUnidade. False, with the error, when
// they cannot be read.
struct SomasAnteriores {
    Currency acumulado;
    Currency total;
};
bool somasAnteriores(db::Connection& company, const QString& stem, const QString& empregado, const QString& dataIni,
                     const QString& anoRefere, const std::function<Currency(Currency dias, const QString& unidade)>& emUnidade,
                     SomasAnteriores* somas, db::DbError* error);

// A database failure inside a posting: it rolls the posting back.
struct ErroLancamento {
    db::DbError error;
};

}  // namespace absencesql
