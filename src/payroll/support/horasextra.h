#pragma once

#include "platform/db/connection.h"
#include "platform/db/filter.h"

#include <QString>

// Overtime lines of a sheet (MovRec, origin 1). Both routines change lines
// on the caller's connection, inside its transaction; a failure undoes what
// the call changed and hands the error back through `error`. The condition
// selects the sheet's movements (BuildWhereNumeroMovFolha) and may only name
// MovRec columns; an empty one selects every line of the employee.

// Restores every line of the employee within the condition to its hours and
// its own hourly value (meal-subsidy lines, kind 5, untouched); unless
// soRepor, then makes each group of lines of one hourly value and kind add
// up to the rounded amount of the group's hours by writing the difference
// into the line of the largest quantity (as 1 × amount). Rounding: the
// company's TipoArredHorasExtra (1 when Null) and NumDecHorasExtra (2 when
// Null).
bool RoundHorasExtra(db::Connection& conn, const QString& empregado, const db::Filter& condicao, bool soRepor,
                     db::DbError* error = nullptr);

// Caps the value of the employee's overtime lines of the month (kinds 0 to 3,
// in order of date and starting time) at LimiteHorasExtra percent of the
// overtime salary base (GetHorasExValVencimento of tipoCalculo): the line
// that reaches the cap becomes 1 × what is left, later ones value 0 with
// their hours kept. An exempt employee (HorasExNaoRespeitaLimites 1), a
// limit of 0 or Null, and a cap of 0 change nothing.
bool ApplyLimiteHorasExtra(db::Connection& conn, const QString& empregado, const QString& ano, qint16 mes,
                           const db::Filter& condicao, qint16 tipoCalculo, db::DbError* error = nullptr);
