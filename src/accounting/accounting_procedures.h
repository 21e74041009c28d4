#pragma once

#include "platform/db/procedures.h"

// The accounting company's stored procedures, as C++ behind
// db::callProcedure:
//  - InsertMovDiario: one MovDiario row from its parameters, each in the
//    column of its name, in a transaction of its own (a savepoint inside the
//    caller's); @NumRegisto hands back its key.
//  - CheckReflex: 1 when a reflection template hangs from @ContaSP, else 0.
//  - the temporary journal's insert (kTemporaryInsertMovDiarioProcedure):
//    one row of the connection's tmp_MovDiario, its key as return value.
inline constexpr auto kTemporaryInsertMovDiarioProcedure = "tmp_InsertMovDiario";

// Safe to call often.
void RegisterAccountingProcedures();
