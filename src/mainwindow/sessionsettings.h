#pragma once

#include "platform/db/connection.h"

#include <QString>

// The settings the main window's load copies into session values: the
// login's workstation flags, the configuration database's Configura and the
// company's Configura. Each column is read on its own: one that cannot be
// read (missing, Null, not fitting) keeps its value and shows nothing.

// Every value the load sets goes back to its start (empty, 0, false;
// NumDecTaxas 2), so that nothing of a previous company survives a read
// that fails. The company's name is left alone.
void ResetLoadValues();

// The processing switches ProcRemDescFixos to AltProcVencExerc back to
// empty and false.
void ResetProcessingSwitches();

// One workstation flag of the session login: the stored text as a number
// (0 when it is none), rounded, through EDiv::IntToBool. A number out of the
// 16-bit range leaves the flag as it was.
void ReadWorkstationFlag(const QString& key, const QString& defaultValue, bool& flag);
// ContinuaAdicionar, Grelhas, VeTreeContas, FiltrosPrimeiraPag (default "1").
void ReadWorkstationFlags();

// The configuration database's Configura, first row: currency codes,
// decimal places, rounding of quantities, dependants' weights, time types.
void ReadConfigSettings(db::Connection& config);

// The company read, on the current row of the company query
// (CompanySettingsQuery): every company value but the surcharge, and the
// receipt origins from the connection. An empty or failed query makes
// gblnNaoRegistaProcMensais true and changes nothing else.
void ReadCompanySettings(const db::Recordset& row, db::Connection& company);
