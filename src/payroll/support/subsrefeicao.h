#pragma once

#include "common/numbers/currency.h"
#include "platform/db/dberror.h"

#include <QString>

namespace db {
class Connection;
}

// Meal-subsidy days to deduct, in month mes of ano, for the absences of the
// month before whose deduction falls in the following month. ok false, with
// the error, when a read fails.
qint16 CalcDiasSubsRefFaltas(db::Connection& company, const QString& empregado, const QString& ano, qint16 mes,
                             bool* ok = nullptr, db::DbError* error = nullptr);

// Meal-subsidy days to deduct, in month mes of ano, for holidays whose
// deduction the company delays (Configura.AtrasoSubsRefFerias months; Null
// is no delay). Works on a company connection of its own. 0 and ok false,
// after a message, when the connection fails or the delay lies outside 0 to 11.
Currency CalcDiasSubsRefFeriasAtraso(const QString& empregado, const QString& ano, qint16 mes, bool* ok = nullptr);

// 0.5 when the employee's half-day absences ending before data (and, when
// asked, half holiday days taking effect by then) are odd in number, else 0.
Currency CountMeiosDiasSubsRef(db::Connection& company, const QString& empregado, const QString& data, bool incluiFerias,
                               bool* ok = nullptr, db::DbError* error = nullptr);

// Meal-subsidy days that holidays take from month mes of ano, in the way the
// company's Configura (DeduzSubsRefMesFerias, DedSubsRefRepartida) chooses,
// corrected for absences already deducted and for the previous month's
// excess. A failure shows its message and gives 0 with ok false, so that a
// caller never takes it for "nothing to deduct".
qint16 CalcDeducaoSubsRefFerias(db::Connection& company, const QString& empregado, const QString& ano, qint16 mes,
                                bool* ok = nullptr);
