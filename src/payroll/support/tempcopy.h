#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// Temporary copies of company tables for a run that must not write stored
// data: each copy lives on the connection that made it, under the dialect's
// tmp_ name, with the stored table's columns and row numbers.

// Builds the copy of table (dropping an older one first) from the rows that
// "SELECT ... FROM table M" + selectTail picks (selectTail may join and
// filter; its values are params), then its indexes, one per entry of
// indexColumns ("Empregado, Ano, Mes"). Rows added to the copy later are
// numbered after the stored table's highest NumRegisto. False, with the
// error and no copy left, on failure.
bool CreateTempCopy(db::Connection& c, const QString& table, const QString& selectTail, const QVariantList& params,
                    const QStringList& indexColumns, db::DbError* error = nullptr);

// Drops the copy of table when it exists.
void DropTempCopy(db::Connection& c, const QString& table);

// The bound set of employee codes a copy is limited to: the temporary
// table tmp_CopiaEmpregados (Codigo), rebuilt by each call, searched by the
// dialect's text equality.
bool CreateTempEmployeeSet(db::Connection& c, const QStringList& codes, db::DbError* error = nullptr);
void DropTempEmployeeSet(db::Connection& c);
// "EXISTS (...)": the employee column given is in the set.
QString TempEmployeeSetHas(db::Connection& c, const QString& column = QStringLiteral("M.Empregado"));
