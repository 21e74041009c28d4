#pragma once

#include "platform/db/connection.h"

#include <QString>

// The remarks printed on an employee's payslip of one payroll run, through
// the company procedure GetObsRecibo; tipoObs and procOut receive the remark
// kind and the run the remarks belong to. Outputs left Null read as "". A
// failed call gives "" with the error in `error`.
QString GetObsReciboEmpregado(db::Connection& conn, const QString& empregado, const QString& ano, const QString& mes,
                              const QString& processamento, QString& tipoObs, QString& procOut,
                              db::DbError* error = nullptr);

// Registers GetObsRecibo with the database layer: the employee's
// HistObsRecibo row of the year, month and run, else one with an empty run
// (it serves every run), the first by NumRegisto; empty texts when none.
void RegisterObsReciboProcedure();
