#pragma once

#include "platform/db/connection.h"

#include <QString>

// The tax history of a month (IRShist) and the lock it puts on the month's
// movements: once a month has history rows, its movements may no longer be
// changed, and the payroll engine reads the month's withholding brackets
// from that history.

// Discards the month's history when the month has no processed movement and
// nothing was posted after it except holidays and credits (unless
// soVerificar), then asks the company database to check the month's history
// (CheckIRSHist). The check's answer; false when it could not be run. Reads
// that fail are passed over without discarding anything.
// tabela names the history worked on: IRShist, or a run's copy (tmp_IRShist);
// the movement counts always read the stored movements.
inline constexpr auto kTaxHistoryTable = "IRShist";
inline constexpr auto kTaxHistoryCopy = "tmp_IRShist";
bool RefreshIRSHist(db::Connection& ligacao, const QString& ano, const QString& mes, bool soVerificar,
                    const QString& tabela = QString::fromLatin1(kTaxHistoryTable));

// Whether the month's movements may still be changed (PodeMexer). False,
// with the error, when the call failed.
bool CheckPodeMexer(db::Connection& ligacao, const QString& mes, const QString& ano, db::DbError* error = nullptr,
                    const QString& tabela = QString::fromLatin1(kTaxHistoryTable));

// Registers PodeMexer and CheckIRSHist with the database layer.
void RegisterMonthLockProcedures();
