#pragma once

#include "common/numbers/currency.h"
#include "platform/db/connection.h"

#include <QString>

// An employee's credit days (MovRec lines of origin 6): those applied in the
// month, from January 1st to the month's end with anoTodo, or on the one
// application date given (month and flag then ignored). 0 when none; a
// failed read gives 0 with the error in `error`.
Currency GetNumDiasCreditos(db::Connection& conn, const QString& empregado, const QString& ano, qint16 mes,
                            bool anoTodo, const QString& dataAplic, db::DbError* error = nullptr);
