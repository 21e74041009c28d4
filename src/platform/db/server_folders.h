#pragma once

#include <QString>
#include <QStringList>

namespace db {

class Connection;

// The folders of the machine that runs the database server, as that
// machine sees them, asked over a connection to the server. Paths use "/"
// and a folder's path ends in "/". SQLite: this machine's mount points and
// folders, the data folder the default. PostgreSQL: the server's own
// listing functions, for a role allowed to call them; the root is the one
// drive and data_directory the default. What the server refuses is empty.
namespace ServerFolders {

QString dataFolder(Connection& c);
QStringList drives(Connection& c);
// The subfolders of a folder, by name, each as a full path ending in "/".
QStringList subfolders(Connection& c, const QString& folder);

}  // namespace ServerFolders
}  // namespace db
