#pragma once

#include "platform/db/connection.h"

#include <QStringList>
#include <optional>

namespace db {

// Accounting is an accounting company ("Dravelo" + code), AccountingConfig the
// accounting product's configuration database DraveloConfig.
enum class DatabaseKind { Config, Company, Accounting, AccountingConfig };

// The kind of a suite database by its name: "TovranaConfig", "Tovrana" +
// company code, "Dravelo" + accounting company code; nullopt for any other.
std::optional<DatabaseKind> kindOfDatabase(const QString& database);
// Tables that every database of the kind holds and no other kind holds all
// of, so that a copy of one kind is told from a copy of another.
QStringList identifyingTables(DatabaseKind kind);

// The versioned DDL of each database kind (schema/*.sql, compiled in).
QString schemaText(DatabaseKind kind);
// Statements of a script: split at ";" that ends a line, "--" comments dropped.
QStringList splitStatements(const QString& script);

struct SchemaError {
    DbError error;
    int statementIndex = -1;  // 0-based, -1 when the failure was not a statement
    QString statement;
};

// Runs the kind's DDL on an open connection, in one transaction.
bool applySchema(Connection& c, DatabaseKind kind, SchemaError* error = nullptr);

// Creates a missing suite database on the server and its tables. An existing
// one is left alone and reported as an error.
bool createDatabase(const ServerSpec& server, const QString& database, DatabaseKind kind,
                    const QString& login, const QString& password, SchemaError* error = nullptr);

// Removes a suite database and all it holds (SQLite file, PostgreSQL schema).
bool dropDatabase(const ServerSpec& server, const QString& database, const QString& login,
                  const QString& password, DbError* error = nullptr);

}  // namespace db
