#pragma once

#include "platform/db/connection.h"

#include <QString>

// Connections to the databases of the accounting product, with the server,
// login and company kept in the company's Configura: one set for the old
// chart of accounts (Contab*) and one for the new standard (SNC_*), each
// SNC_ value falling back to the old one when empty. Passwords are kept
// encrypted and decrypted only for the open call. Nothing is shown: a false
// result carries the reason in ErrNumero and ErrDescricao.

// The accounting company "Dravelo" + company code. With VerificaAnoSNC,
// UsaSNC becomes true once the working year has reached SNC_AnoIni (2010
// when not set); callers read UsaSNC afterwards.
bool OpenContabConnection(db::Connection& conn, qint32& ErrNumero, QString& ErrDescricao, bool& UsaSNC,
                          bool VerificaAnoSNC);
// The accounting product's configuration database DraveloConfig.
bool OpenContabConfigConnection(db::Connection& conn, qint32& ErrNumero, QString& ErrDescricao, bool UsaSNC);

// "Dravelo" + code; empty for a code that is not letters and digits only.
QString ContabDatabaseName(const QString& companyCode);
// Whether a database name is an accounting company's: "Dravelo" and a code
// of letters and digits, the configuration database DraveloConfig excepted.
bool IsContabDatabaseName(const QString& database);
