#pragma once

#include "platform/db/dberror.h"
#include "platform/db/serverspec.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace db {

class Connection;

// Everything that differs between the engines. Callers never branch on the
// engine: they ask the dialect.
class Dialect {
public:
    virtual ~Dialect() = default;
    static std::unique_ptr<Dialect> create(Engine engine);

    virtual Engine engine() const = 0;

    // Replaces the type placeholders of the schema files:
    // {IDENTITY} {TEXT} {INT} {SMALLINT} {BIGINT} {BIT} {MONEY} {FLOAT}
    // {DATE} {DATETIME} {BLOB}
    QString expandDdl(const QString& ddl) const;
    virtual QString typeFor(const QString& placeholder) const = 0;

    // Catalogue questions, on the connection's own database.
    virtual bool tableExists(Connection& c, const QString& table) const = 0;
    virtual bool columnExists(Connection& c, const QString& table, const QString& column) const = 0;
    virtual bool indexExists(Connection& c, const QString& table, const QString& index) const = 0;
    virtual QStringList columnNames(Connection& c, const QString& table) const = 0;
    // Whether a suite database exists on the connection's server.
    virtual bool databaseExists(Connection& c, const QString& database) const = 0;
    // Product version, "major.minor[.patch]".
    virtual QString serverVersion(Connection& c) const = 0;
    // True when the user may not change the suite database (file or role).
    virtual bool isReadOnly(Connection& c, const QString& database) const = 0;
    // Whether the connection's login administers the server: on SQLite the
    // data folder can be written; on PostgreSQL the login is a superuser or
    // a member of adminRole.
    virtual bool isServerAdministrator(Connection& c, const QString& adminRole) const = 0;
    // The login the server knows the connection by (PostgreSQL session_user;
    // SQLite the workstation's account).
    virtual QString sessionLogin(Connection& c) const = 0;
    // The server's logins, by name (SQLite has none).
    virtual QStringList serverLogins(Connection& c) const = 0;

    // SQL pieces.
    virtual QString now() const = 0;                       // local time
    virtual QString today() const = 0;                     // local date, as stored
    virtual QString addDays(const QString& dateExpr, const QString& daysExpr) const = 0;
    virtual QString caseInsensitiveEquals(const QString& lhs, const QString& rhs) const = 0;
    // Equality that ignores trailing blanks and case, as the original server did.
    virtual QString textEquals(const QString& lhs, const QString& rhs) const = 0;
    virtual QString createTempTable() const = 0;           // "CREATE TEMP TABLE"
    QString tempTableName(const QString& base) const { return QStringLiteral("tmp_") + base; }
    QString limit(int rows) const { return QStringLiteral(" LIMIT ") + QString::number(rows); }

    // Identifiers that come from data must pass this before use.
    static bool isValidIdentifier(const QString& name);
    // A checked, unquoted identifier (names compare without case on both engines).
    static QString identifier(const QString& name, bool* ok = nullptr);

    // Run inside an open transaction: takes the lock named by key until it ends.
    virtual bool transactionLock(Connection& c, const QString& key) const = 0;
    virtual QString beginStatement(bool locked) const = 0;
};

}  // namespace db
