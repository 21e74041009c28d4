#pragma once

#include "platform/db/dberror.h"
#include "platform/db/serverspec.h"

#include <QString>

namespace db {

// Whole copies of one suite database in a file of its own: SQLite writes a
// compact copy of its file, PostgreSQL a pg_dump archive of its schema. A
// copy replaces the file it is written to only once it is complete.
bool backupDatabase(const ServerSpec& server, const QString& database, const QString& login,
                    const QString& password, const QString& file, DbError* error = nullptr);

// Puts the copy in place of the database's current contents. Nothing of the
// current contents is given up until the copy has been read back whole.
// Every other connection to the database must be closed first.
bool restoreDatabase(const ServerSpec& server, const QString& database, const QString& login,
                     const QString& password, const QString& file, DbError* error = nullptr);

// Folder of the PostgreSQL client programs (pg_dump, pg_restore); empty
// when none is installed.
QString postgresClientFolder();

}  // namespace db
