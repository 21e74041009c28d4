#pragma once

#include "platform/db/connection.h"

#include <QString>

// Movement numbers are given out one at a time per company database: a
// writer of new movements holds this lock with its write transaction, from
// before it reads the highest number until its rows are saved.
QString MovementNumberLockKey(const db::Connection& company);

// The write transaction that holds the lock (a savepoint plus the lock
// inside a caller's transaction), waited for at most the installation's
// time-out. Rolled back at scope exit unless committed; the connection's own
// lock time-out is put back once the transaction has ended. A caller that
// creates movements inside a transaction of its own begins that transaction
// with beginLocked(MovementNumberLockKey(...)): SQLite takes its write lock
// only at the start of the outermost transaction.
class MovementNumberLock {
public:
    explicit MovementNumberLock(db::Connection& company);
    ~MovementNumberLock();
    MovementNumberLock(const MovementNumberLock&) = delete;
    MovementNumberLock& operator=(const MovementNumberLock&) = delete;

    bool taken() const { return m_active; }
    // Why it was not taken; Busy when the time-out ran out.
    const db::DbError& error() const { return m_error; }
    bool commit();
    void rollback();

private:
    void restoreTimeout();

    db::Connection& m_c;
    int m_savedTimeout = 0;
    bool m_active = false;
    bool m_timeoutChanged = false;
    db::DbError m_error;
};
