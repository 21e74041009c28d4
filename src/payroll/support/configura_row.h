#pragma once

#include "platform/db/connection.h"

#include <QStringList>
#include <QVariantMap>

// Columns of the company's settings row (Configura, the first by NumRegisto)
// read on the caller's connection. `found` is false when the company has no
// settings row; a failed read gives false with the error in `error`.
bool ReadConfiguraRow(db::Connection& conn, const QStringList& columns, QVariantMap* values, bool* found,
                      db::DbError* error);
