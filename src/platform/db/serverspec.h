#pragma once

#include <QString>
#include <optional>

namespace db {

enum class Engine { SQLite, PostgreSQL };

// A registered server: an SQLite data folder (one file per suite database) or
// one PostgreSQL database (one schema per suite database). The text form is
// what the settings store keeps; it never holds a password.
//   SQLite:      a folder path, optionally prefixed "sqlite:"
//   PostgreSQL:  postgresql://[host][:port]/database[?host=/socket/dir]
struct ServerSpec {
    Engine engine = Engine::SQLite;
    QString folder;        // SQLite
    QString host;          // PostgreSQL: name, address or socket folder
    int port = 5432;
    QString database;      // PostgreSQL database that holds the schemas

    static std::optional<ServerSpec> parse(const QString& text, QString* error = nullptr);
    static ServerSpec sqlite(const QString& folder);
    static ServerSpec postgres(const QString& host, int port, const QString& database);
    QString toString() const;
    bool operator==(const ServerSpec&) const = default;
};

}  // namespace db
