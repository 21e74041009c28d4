#pragma once

#include "common/numbers/currency.h"
#include "platform/db/connection.h"

#include <QString>

// Employee-level routines that callers use without an employee record.

// The salary base on which the employee's overtime of a month is valued, by
// tipoCalculo: 1 the month's base-salary lines generated from the employee
// file (with the retroactive ones referring to the month when
// incluiRectroactivos is set; a non-zero indice other than the employee's
// takes the latest month paid at that index), 2 the employee file's valued
// base salary, 3 the value recorded on the month's overtime lines, else the
// employee's HExtraValorCalculo; any other kind 0. A failed read gives 0
// with the error in `error`.
Currency GetHorasExValVencimento(db::Connection& conn, const QString& empregado, const QString& ano, qint16 mes,
                                 qint16& indice, qint16& incluiRectroactivos, qint16 tipoCalculo,
                                 db::DbError* error = nullptr);

// The employee file's valued base salary for a period: the employee's fixed
// remunerations (TipoRemune "VE") of treatment "00", each its whole value or
// its unit value times the monthly working days, the working days of the
// period or its stated quantity.
Currency ValorVencimentoBaseFicha(db::Connection& conn, const QString& empregado, const QString& dataIni,
                                  const QString& dataFim, db::DbError* error = nullptr);
