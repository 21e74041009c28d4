#pragma once

#include "platform/db/dberror.h"

#include <QString>

#include <optional>

namespace db {
class Connection;
}

// The number of a new private social balance report: the highest stored
// plus one, 0 for the first. nullopt, with the error, when it cannot be read.
std::optional<qint32> GetNextNumeroMovBalancoSocial(db::Connection& c, db::DbError* error = nullptr);

// Deletes one report: its employee lists and its row, with the audit entry
// (module "TB", action "E", record text), all or nothing. A failure is shown
// as "number - description"; true only when the delete was committed.
bool EliminaBalancoSocial(db::Connection& c, qint32 numRegisto, const QString& formCaption, const QString& registo);
