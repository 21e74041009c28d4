#pragma once

#include "platform/db/connection.h"

#include <QString>

namespace demo {

// What the private social balance of the demo company reads, as the company
// would have entered it: its configuration row and legal form, and, for
// firstYear to lastYear, the employees' exits, career steps, work accidents,
// training actions, incapacities, occupational diseases and occupational
// medicine (the protected columns sealed as the suite stores them). The same
// seed always gives the same rows. Runs on the employees already written.
bool writeSocialBalance(db::Connection& company, int firstYear, int lastYear, quint64 seed, QString* error);

// The occupational disease codes of the configuration database.
bool writeDiseases(db::Connection& config, QString* error);

// The remuneration accumulators that the social balance's money rows name,
// with the demo's remuneration codes linked to them.
bool writeAccumulators(db::Connection& config, QString* error);

}  // namespace demo
