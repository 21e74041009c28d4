#pragma once

#include "common/numbers/currency.h"
#include "common/session/session_values.h"
#include "platform/db/connection.h"
#include "platform/db/filter.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <variant>

// The company's settings row (Configura of the company database) as the
// session reads it: each column into the session value of its name.

// Where a column goes and how it is converted: text as text; a 16-bit
// integer rounded half to even; an amount exactly; a truth value through
// EDiv::IntToBool (1 true, 0 false, any other number shows its message and
// gives false).
using SettingTarget = std::variant<QString SessionValues::*, qint16 SessionValues::*, Currency SessionValues::*,
                                   bool SessionValues::*>;

struct SettingColumn {
    QString column;
    SettingTarget target;
};

// One read step on the current row: false, and the value untouched, when
// there is no row, no such column, a Null, or a value that does not fit.
bool ReadSettingStep(const db::Recordset& row, const SettingColumn& setting);
// Puts the value back to its start (empty, 0, false).
void ResetSetting(const SettingColumn& setting);

// Company columns in the order they are read: the ones before the receipt
// origins (IndiceAbonoFalhas ... ValRemuneComplementar, the processing
// switches among them), the ones after (FuncPubVerQuadroOri ...
// DescTabQuadrosSing) and the monthly surcharge columns.
const QList<SettingColumn>& CompanySettingsBeforeOrigins();
const QList<SettingColumn>& CompanySettingsAfterOrigins();
const QList<SettingColumn>& SurchargeSettings();
// ProcRemDescFixos to AltProcVencExerc in the query's order (the six later
// pairs, ProcRemCompensatoria on, are not among them).
const QList<SettingColumn>& ProcessingSwitchSettings();

// The company query: the Null-replaced leading columns (RegistaProcessamentosMensais,
// Multimes, ActHistorico, Ano, Mes), every company column, then the extra
// columns given, then NumRegisto; first row by NumRegisto.
QString CompanySettingsQuery(const QStringList& extraColumns = QStringList());

// The working period from the current row of the company query. One month
// open (Multimes 0): Ano and Mes of the row, and the Users rows without a
// month, then those without a year, receive them. Several months open: the
// session login's own Users row, when there is one. False when a step failed
// (the steps before it keep their effect).
bool FixWorkingPeriod(db::Connection& company, const db::Recordset& row);

// The movement origins that settings switch on, in order: the company's
// Configura holds "RecibosProv" + name for receipts, a payroll-sheet model
// "Prov" + name (sheets have no stamp-duty switch).
struct OriginSwitch {
    const char* name;
    QList<int> origins;
    bool onSheets;
};
const QList<OriginSwitch>& OriginSwitches();
// Adds "column = origin" for every origin whose switch (prefix + name) the
// row holds at exactly 1; 2, -1 and Null are off. False, with the error,
// when the row lacks a switch.
bool AddSwitchedOrigins(const db::Recordset& row, const QString& prefix, bool sheet, const QString& column,
                        db::Filter* filter, db::DbError* error = nullptr);

// The MovRec origins that count for receipts, from the company's receipt
// switches (RecibosProv...): one term per admitted origin, or the origin -1
// alone when no switch is 1; an empty filter when Configura has no row.
// nullopt, with the error, when the switches cannot be read or the table is
// not an identifier.
std::optional<db::Filter> BuildWhereProvenienciaRecibos(db::Connection& company, const QString& table,
                                                        db::DbError* error = nullptr);

// The company's processing configuration, on a connection of its own: the
// ActHistorico switch, the working period, every company setting, the receipt
// origins and the surcharge values, the "Quadros"/"Quadro" labels when empty,
// whether the working month may still be changed, then the company type and
// designation. It stops at the first step that fails (false, after one
// message naming the step); later values keep what they held. A failed open
// shows the connection error.
bool LoadConfigProcessamento();

// The rounding rules of the deduction and remuneration types for a working
// period. The payroll area installs the loader; without one nothing happens.
void LoadTipoArredTrataDesc(const QString& ano, const QString& mes);
void SetTipoArredTrataDescLoader(std::function<void(const QString& ano, const QString& mes)> loader);
