#pragma once

#include "common/numbers/currency.h"
#include "platform/db/connection.h"
#include "platform/db/filter.h"

#include <QString>
#include <memory>

// Table routines shared by the configuration windows.

// The number or code to propose for a new record of the table: one above the
// highest number in the field (rows limited by the condition), and never at
// or below the table's numbering floor, except under the maintenance login.
// An empty text, with the reason in error, when the table, the field or a
// condition column is unknown or the read fails: never a number that may be
// taken. Two workstations may be proposed the same number: a caller that
// inserts the number takes it with ReserveNextNumero.
QString GetNextNumero(db::Connection& conn, const QString& tabela, const QString& campo,
                      const db::Filter& condicao = db::Filter(), db::DbError* error = nullptr);

// The next number of GetNextNumero under the table's numbering lock, held in
// a transaction of the connection until commit(): the caller inserts the
// number before it commits, and nobody else is given it meanwhile. Ending
// without commit() rolls back whatever the caller wrote.
class NumberReservation {
public:
    NumberReservation(NumberReservation&&) noexcept;
    ~NumberReservation();
    bool ok() const { return !m_numero.isEmpty(); }
    const QString& numero() const { return m_numero; }
    const db::DbError& error() const { return m_error; }
    bool commit();

private:
    friend NumberReservation ReserveNextNumero(db::Connection&, const QString&, const QString&, const db::Filter&);
    NumberReservation() = default;
    std::unique_ptr<db::Transaction> m_tx;
    QString m_numero;
    db::DbError m_error;
};

NumberReservation ReserveNextNumero(db::Connection& conn, const QString& tabela, const QString& campo,
                                    const db::Filter& condicao = db::Filter());

// Deletes one record by NumRegisto and writes one audit entry ("E") for it in
// the same transaction; a missing number deletes nothing and writes nothing.
// A failure is shown as "number - description" and undoes both; the result
// tells the caller whether the delete and its entry were kept.
bool DeleteRegisto(const QString& tabela, qint32 numRegisto, db::Connection& conn, const QString& formCaption,
                   const QString& modulo, const QString& registo, Currency valor, const QString& dataMov,
                   bool useTransaction);

// Stores the notes of one payroll sheet, updating its row or adding one.
// False, with nothing written, when the sheet's row cannot be looked up or
// the statement fails.
bool SaveObsFolha(db::Connection& conn, const QString& ano, qint16 mes, qint32 folhaNumero, qint32 folhaTipo,
                  const QString& folhaModeloCod, const QString& declaraContraCapa, const QString& obsGeral,
                  const QString& obsContraCapa, const QString& dataEmissao);
