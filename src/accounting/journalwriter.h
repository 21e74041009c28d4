#pragma once

#include "accounting/journalline.h"
#include "platform/db/connection.h"

#include <QString>
#include <QVariant>

// Writes one line into the accounting company's journal through its
// InsertMovDiario and returns the new row's key; 0 after a failure, which is
// shown (number, line break, description) and leaves no row. The line goes
// through conn, or, when database is not empty, through a connection of its
// own to that accounting company on the session's server (conn's statement
// time-out), committed before the audit entry. A line of table kind 0 gets
// its audit entry ("Movimentos no Diário", the amount as passed). The
// accounting company's decimals (CasasDecVal) must have been read.
qint32 InsertMovDiarioContab(db::Connection& conn, const JournalLine& line, const QString& database = QString());

// One column of the accounting company's Configura (the SNC company's with
// sncFlag): its value with its own type, or "" for Null, no row, a column
// that Configura lacks or a failed read. An accounting company that cannot
// be reached shows "Ligação ao Ostranel Não Disponível!" and gives "".
QVariant GetContabConfiguraValue(const QString& column, bool sncFlag);
