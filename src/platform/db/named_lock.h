#pragma once

#include "platform/db/dberror.h"
#include "platform/db/serverspec.h"

#include <QString>
#include <memory>

namespace db {

// A lock that workstations agree on, named by a suite database and a name
// (a table): a PostgreSQL session advisory lock held by a connection of the
// lock's own, or a lock file beside the SQLite database. It lasts until
// release(), the object's end, or the end of the program that holds it.
class NamedLock {
public:
    NamedLock();
    ~NamedLock();
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;

    // False, without waiting, when somebody else holds it.
    bool acquire(const ServerSpec& server, const QString& database, const QString& name, const QString& login,
                 const QString& password, DbError* error = nullptr);
    void release();
    bool isAcquired() const;

    // Whether anybody holds the lock; ok is false when that cannot be told.
    static bool isHeld(const ServerSpec& server, const QString& database, const QString& name, const QString& login,
                       const QString& password, bool* ok = nullptr);

private:
    struct State;
    std::unique_ptr<State> m;
};

}  // namespace db
