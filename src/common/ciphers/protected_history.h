#pragma once

#include "platform/db/connection.h"
#include "platform/db/filter.h"

#include <QString>
#include <QVariant>

// Readable copies of the four employee history tables whose sensitive columns
// are stored as hexadecimal Blowfish text (HistIncapacidades, HistDoencas,
// HistActividadesMedicina, HistAccoesDisciplinares). A report creates the
// copy on one connection, fills it, runs its own SQL against it on that same
// connection, and drops it on every way out (TempHistScope does the last).
//
// The copy is a temporary table that lives only on the connection that made
// it; its name is the dialect's temporary name of the stored table, and
// reports join it under the stored table's name:
//   "FROM " + TempHistTable(c.dialect(), "HistDoencas") + " AS HistDoencas"

namespace db {
class Dialect;
}

// The copy's table name, or an empty text when the name is none of the four
// (compared without regard to case).
QString TempHistTable(const db::Dialect& dialect, const QString& table);

// Creates the empty copy on the connection. False when the name is none of
// the four, or when the statement failed (the connection's lastError; for
// example a copy of that table already exists on the connection).
bool CreateTempHist(db::Connection& c, const QString& table);

// Copies the stored rows read through source into the copy made on temp
// (which may be the same connection), deciphering the protected columns.
// NumRegisto above 0 copies that row only and a non-empty employee code that
// employee's rows only; 0 and an empty code copy every row. filter narrows the
// rows further, on columns stored in the clear only. On failure leaves the
// copy as it was before the call and answers false: with error given, the
// error goes there; otherwise it is shown (title "CopyEncryptedHist").
bool CopyEncryptedHist(db::Connection& source, db::Connection& temp, const QString& table,
                       qint32 numRegisto = 0, const QString& empregado = QString(),
                       const db::Filter& filter = db::Filter(), db::DbError* error = nullptr);

// Drops the copy; a copy that does not exist is no error, and nothing is
// reported.
void DropTempTable(db::Connection& c, const QString& table);

// The value to store in a column of a copy. key is the table name, "." and
// the column name, in any case. Values of other columns come back unchanged;
// a protected value is deciphered, and in the whole-number columns converted
// to a 16-bit number. Null stays Null, a protected text that does not
// decipher stays as it came, and a protected number that does not decipher
// or convert becomes Null.
QVariant DecryptHistField(const QVariant& value, const QString& key);

// Drops a copy when the scope ends, whichever way it ends.
class TempHistScope {
public:
    TempHistScope(db::Connection& c, const QString& table) : m_c(c), m_table(table) {}
    ~TempHistScope() { DropTempTable(m_c, m_table); }
    TempHistScope(const TempHistScope&) = delete;
    TempHistScope& operator=(const TempHistScope&) = delete;

private:
    db::Connection& m_c;
    QString m_table;
};
