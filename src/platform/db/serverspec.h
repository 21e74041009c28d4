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
//                [&sslmode=MODE][&sslrootcert=FILE]
// A connection to a host by name or address is encrypted and checks the
// server's certificate (sslmode verify-full) unless the text says otherwise;
// a socket folder needs none.
struct ServerSpec {
    Engine engine = Engine::SQLite;
    QString folder;        // SQLite
    QString host;          // PostgreSQL: name, address or socket folder
    int port = 5432;
    QString database;      // PostgreSQL database that holds the schemas
    QString sslMode;       // PostgreSQL: as written in the text, empty when not
    QString sslRootCert;   // PostgreSQL: certificate file of the trusted authority

    static std::optional<ServerSpec> parse(const QString& text, QString* error = nullptr);
    static ServerSpec sqlite(const QString& folder);
    static ServerSpec postgres(const QString& host, int port, const QString& database);
    QString toString() const;
    // The sslmode the connection asks for: the text's, else verify-full for
    // a host reached over the network, else none (a socket folder).
    QString effectiveSslMode() const;
    bool operator==(const ServerSpec&) const = default;
};

}  // namespace db
