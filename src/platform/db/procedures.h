#pragma once

#include "platform/db/connection.h"

#include <QVariantMap>
#include <functional>

namespace db {

// The suite's stored procedures are C++ functions called by name. Parameters
// are named as the procedures declare them ("@Modulo"); a procedure may hand
// back a return value, output parameters and rows.
struct ProcedureResult {
    bool ok = true;
    int returnValue = 0;
    QVariantMap outputs;
    Recordset rows;
    DbError error;

    static ProcedureResult failure(DbError e)
    {
        ProcedureResult r;
        r.ok = false;
        r.error = std::move(e);
        return r;
    }
};

using Procedure = std::function<ProcedureResult(Connection&, const QVariantMap& params)>;

// Names compare without regard to case. Areas register theirs at start-up.
void registerProcedure(const QString& name, Procedure procedure);
bool hasProcedure(const QString& name);
ProcedureResult callProcedure(Connection& connection, const QString& name, const QVariantMap& params = {});

// A text parameter checked against the size the procedure declares: a value
// too long is refused, never cut.
bool textParam(const QVariantMap& params, const QString& name, int maxLength, QString* out, DbError* error);

}  // namespace db
