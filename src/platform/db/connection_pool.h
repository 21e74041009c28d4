#pragma once

#include <QString>

namespace db {

// Open connections kept for reuse: the session's open routines take an idle
// one to the same database, login and thread, and closing gives it back.
// Closes every idle connection to a database, on every server and login, so
// that its file or schema can be replaced or used alone.
void discardIdleConnections(const QString& database);
// Closes every idle connection (log-off, a changed password).
void clearConnectionPool();
// Idle connections kept (for one database, or all when empty), in this thread.
int idleConnectionCount(const QString& database = QString());

}  // namespace db
