#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// Rows that carry who wrote them and when: DataSys takes the database's local
// "now" and Utilizador the session login, after the columns given. Table and
// column names are the caller's fixed text, never data.

// Adds one row; its NumRegisto goes to numRegisto when asked. False, with
// the error, when the row was not written.
bool InsertStampedRow(db::Connection& c, const QString& table, const QStringList& columns, const QVariantList& values,
                      qint64* numRegisto = nullptr, db::DbError* error = nullptr);

// Rewrites the row numRegisto; found tells whether it still exists. False,
// with the error, when the statement failed.
bool UpdateStampedRow(db::Connection& c, const QString& table, const QStringList& columns, const QVariantList& values,
                      qint64 numRegisto, bool* found, db::DbError* error = nullptr);
