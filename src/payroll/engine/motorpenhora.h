#pragma once

#include "payroll/support/penhoras.h"

// The garnishment balance's engine: each month on a fresh CMovRec whose
// work tables are a nested run's, so the computation that created the
// movement finds its own tables untouched.
std::unique_ptr<MotorPenhora> CriaMotorPenhora(db::Connection& company, db::Connection& config);
