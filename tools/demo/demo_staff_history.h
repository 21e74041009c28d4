#pragma once

#include "platform/db/connection.h"

#include <QString>

namespace demo {

// The contract types and schooling levels of the configuration database.
bool writeStaffCodes(db::Connection& config, QString* error);

// What the social balance staff pages read, as the company would have kept
// it: each employee's qualification level, contract and schooling, the
// contract history (admissions, renewals of fixed terms, conversions to the
// permanent staff), the situations in the company, career steps of
// firstYear to lastYear, and the saved payroll lines of every processed
// month. Runs on the employees and movements already written; the same seed
// always gives the same rows.
bool writeStaffHistory(db::Connection& company, int firstYear, int lastYear, quint64 seed, QString* error);

}  // namespace demo
