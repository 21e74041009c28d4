#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <QStringList>

// What a payroll computation may do to stored data. A writing run (sheet
// processors, history corrections) computes on the stored movement tables
// and writes them, each write in a transaction on the run's company
// connection. A report run never writes stored data: before its first
// employee it copies, on its company connection, the movements, their
// deduction lines, the fixed withholdings and the tax history of its
// employees (all their dates), and every statement of the run goes to the
// copies, which are dropped on every way out. A locked company only runs
// on copies. Both kinds give the same results.
class PayrollRun {
public:
    enum class Kind { Writing, Report };

    PayrollRun(db::Connection& company, Kind kind);
    ~PayrollRun();
    PayrollRun(const PayrollRun&) = delete;
    PayrollRun& operator=(const PayrollRun&) = delete;

    // A report run builds its copies for these employees; a writing run
    // checks that the company may be written. False, with the error and
    // nothing left behind, when the run cannot start.
    bool Begin(const QStringList& empregados, QString* error = nullptr);
    // Drops the copies; the destructor does it too.
    void End();

    Kind kind() const { return m_kind; }
    bool started() const { return m_started; }
    // The tables the engine is given for this run.
    QString TabelaMovRec() const;
    QString TabelaMovRecDescontos() const;

private:
    db::Connection& m_company;
    Kind m_kind;
    bool m_started = false;
};
