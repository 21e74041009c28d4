#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// One column of the company's settings row (configura) or company record
// (Empresa), each call on a connection of its own. The column name must be
// a column of the table; any other name reads as "".
//   - the connection fails: an invalid QVariant (Empty), after the message;
//   - no row: "";
//   - a Null value: "" from GetConfiguraValue, a null QVariant from
//     GetEmpresaValue (valid, isNull());
//   - otherwise the value of the first row (by NumRegisto).
QVariant GetConfiguraValue(const QString& column);
QVariant GetEmpresaValue(const QString& column);
// The same for the first row of RP_Configura (no year condition; a Null
// value is a null QVariant).
QVariant GetRPConfiguraValue(const QString& column);

// The 72 zero-fill switches, in load order (their session value names).
const QStringList& ZeroFillSwitchColumns();
// The switch of that column, or nullptr; names compare without case.
qint16* ZeroFillSwitch(const QString& column);

// Loaders of the main window's load, from the configuration database:
// the 72 switches (in order, stopping at the first that cannot be read;
// the ones before keep their new values), the withholding-table labels and
// the currency units.
void LoadConfiguraZ();
void LoadDescTabIRS();
void LoadUnidades();
