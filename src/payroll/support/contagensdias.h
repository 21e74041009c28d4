#pragma once

#include "common/numbers/currency.h"
#include "platform/db/dberror.h"

#include <QString>

namespace db {
class Connection;
}

// Day counts of one employee in a period for the absence maps, on the
// caller's company connection. Each gives ok false, with the error, when the
// count could not be made (0 is then no count).

// Absence days of one accumulator (AcumFaltas) from DataIni to DataFim,
// through the procedure GetNumDiasFaltasAcum.
Currency CalcNumDiasFaltasAcum(db::Connection& conn, const QString& Empregado, const QString& AcumFaltas,
                               const QString& DataIni, const QString& DataFim, bool* ok = nullptr,
                               db::DbError* error = nullptr);
// Holiday days of year Ano from DataIni to DataFim, through GetNumDiasFerias.
Currency CalcNumDiasFerias(db::Connection& conn, const QString& Empregado, const QString& Ano, const QString& DataIni,
                           const QString& DataFim, bool* ok = nullptr, db::DbError* error = nullptr);
// Holiday days taken: the days of the holiday lines of year Ano that end in
// month Mes (or, with DesdeInicioAno, from 1 January to the end of Mes). A
// line counts whole in the month its period ends.
Currency GetNumDiasFeriasGozados(db::Connection& conn, const QString& Empregado, const QString& Ano, qint16 Mes,
                                 bool DesdeInicioAno, bool* ok = nullptr, db::DbError* error = nullptr);

// Registers the company procedures GetNumDiasFaltasAcum and GetNumDiasFerias.
void RegisterDayCountProcedures();
