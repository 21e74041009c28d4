#pragma once

#include "platform/db/connection.h"

#include <QString>

namespace demo {

// The unjustified absence type that the demo's absence lines carry.
inline constexpr char kUnjustifiedAbsence[] = "02";

// A few absence types as a payroll department sets them up, each with the
// entitlements it reduces. Types already there are left alone.
bool writeAbsenceTypes(db::Connection& config, QString* error);

}  // namespace demo
