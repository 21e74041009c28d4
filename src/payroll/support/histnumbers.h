#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <optional>

// Numbers that only the destination company can give an employee's history
// records during a transfer.

// Registers a document-history record through InsertUpdateHistDocEmpregado
// (mode "N" adds one); numeroMov receives the record's NumeroMov. Returns the
// procedure's answer; nullopt, with the error, when the database failed.
std::optional<qint32> InsertHistDocEmpregado(db::Connection& company, const QString& modo, const QString& empregado,
                                             const QString& data, const QString& assunto, const QString& observacoes,
                                             qint32 numRegisto, qint32& numeroMov, db::DbError* error = nullptr);

// The next promotion sequence number (GetNextNumHistPromo); nullopt, with
// the error, when the database failed.
std::optional<qint32> GetProxNumHistPromo(db::Connection& company, db::DbError* error = nullptr);
