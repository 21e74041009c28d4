#pragma once

#include "common/numbers/currency.h"
#include "platform/db/connection.h"

#include <QString>
#include <optional>

// Sets the social-security institution of one movement row (numRegisto not
// 0) or of every row of a movement (numRegisto 0), through the company
// procedure UpdateMovRec_InstSegSoc (its copy on the connection's temporary
// movement copies when copias). The procedure's return value; nullopt, with
// the error, when the call failed.
std::optional<qint16> UpdateMovRecInstSegSoc(db::Connection& company, const QString& instSegSocial,
                                             qint32 numeroMov, qint32 numRegisto, db::DbError* error = nullptr,
                                             bool copias = false);

// Records on a movement row the meal-subsidy change of that many days at
// that daily value, with that sign (-1 takes the days' subsidy away),
// through InsertMovRec_SubsRefeicao. False, with the error, when it failed.
bool InsertMovRecSubsRefeicao(db::Connection& company, qint32 numRegisto, const QString& ano, qint16 mes,
                              Currency valorDia, qint16 numeroDias, qint16 sinal, db::DbError* error = nullptr);
