#pragma once
#include "platform/db/connection.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Which movements the copies hold. An unset member means all.
struct TempMovRecFilter {
    std::optional<QStringList> Empregados;     // employee codes, bound
    std::optional<QList<qint32>> Proveniencias; // origins, bound
};

// Builds tmp_MovRec and tmp_MovRec_Descontos (dialect().tempTableName, TEMP tables of this connection, made
// from our own DDL with the real tables' column model, NumRegisto kept, filled by INSERT ... SELECT, with the
// indexes the loaders use); a second call drops and rebuilds them. Deduction lines follow their movement rows.
// Returns false with *error set (nothing left half-built) on failure.
bool CreateTempMovRec(db::Connection& company, const TempMovRecFilter& filter, QString* error = nullptr);

// Drops both copies if they exist (every way out of a run on copies).
void DropTempMovRec(db::Connection& company);
