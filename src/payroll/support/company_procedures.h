#pragma once

#include "platform/db/procedures.h"

#include <QString>

// The company database's stored procedures of the payroll support services,
// as C++ behind db::callProcedure.

// The movement tables a procedure writes: the stored ones, or the
// connection's temporary copies of a simulation.
struct MovementTables {
    QString movRec;
    QString descontos;

    static MovementTables stored();
    static MovementTables temporary();
};

// The temporary copy of the insert procedure, for movement creation on the
// copies.
inline constexpr auto kTemporaryInsertMovRecProcedure = "tmp_InsertMovRec_CreateRecord";
// UpdateMovRec_InstSegSoc on the copies, for the completion of such a movement.
inline constexpr auto kTemporaryUpdateInstSegSocProcedure = "tmp_UpdateMovRec_InstSegSoc";

// InsertMovRec_CreateRecord on the given tables: inserts one movement row
// and its deduction lines in one transaction (a savepoint inside the
// caller's). @NumeroMov 0 opens a new movement (the highest NumeroMov + 1);
// any other number adds the row to that movement under its next IndiceMov.
// Returns the new NumRegisto; @NumeroRegistado holds the movement number.
db::ProcedureResult InsertMovRecCreateRecord(db::Connection& c, const MovementTables& tables,
                                             const QVariantMap& params);

// Registers InsertMovRec_CreateRecord and UpdateMovRec_InstSegSoc (and their
// temporary copies), InsertMovRec_SubsRefeicao, GetNumHistPenhora,
// InsertHistPenhoras, InsertUpdateHistDocEmpregado and GetNextNumHistPromo.
// Safe to call often.
void RegisterCompanyProcedures();
