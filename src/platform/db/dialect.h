#pragma once

#include "platform/db/dberror.h"
#include "platform/db/serverspec.h"

#include <QString>
#include <QList>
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
    // {DATE} {DATETIME} {BLOB}, and {TEXTKEY(Column)}: an index element on
    // the column that textEquals(Column, ...) can search by.
    QString expandDdl(const QString& ddl) const;
    virtual QString typeFor(const QString& placeholder) const = 0;
    virtual QString textKeyIndex(const QString& column) const = 0;

    // Catalogue questions, on the connection's own database.
    virtual bool tableExists(Connection& c, const QString& table) const = 0;
    bool columnExists(Connection& c, const QString& table, const QString& column) const;
    virtual bool indexExists(Connection& c, const QString& table, const QString& index) const = 0;
    virtual QStringList columnNames(Connection& c, const QString& table) const = 0;
    // Whether a suite database exists on the connection's server.
    virtual bool databaseExists(Connection& c, const QString& database) const = 0;
    // Product version, "major.minor[.patch]".
    virtual QString serverVersion(Connection& c) const = 0;
    // True when the user may not change the suite database (file or role).
    virtual bool isReadOnly(Connection& c, const QString& database) const = 0;

    // SQL pieces.
    virtual QString now() const = 0;                       // local time
    virtual QString today() const = 0;                     // local date, as stored
    virtual QString addDays(const QString& dateExpr, const QString& daysExpr) const = 0;
    virtual QString caseInsensitiveEquals(const QString& lhs, const QString& rhs) const = 0;
    // Equality that ignores trailing blanks and case, as the original server did.
    virtual QString textEquals(const QString& lhs, const QString& rhs) const = 0;
    // The key under which textEquals finds a text equal (trailing blanks off,
    // ASCII letters folded as both engines fold them): for rows read once and
    // kept by code.
    static QString textKey(const QString& text);
    // textEquals for values already read: codes compared in memory follow it.
    static bool sameText(const QString& a, const QString& b) { return textKey(a) == textKey(b); }
    // lhs LIKE rhs without regard to case (accented capitals included) and
    // without an escape character; a number on the left compares as its text.
    virtual QString likeNoCase(const QString& lhs, const QString& rhs) const = 0;
    virtual QString createTempTable() const = 0;           // "CREATE TEMP TABLE"
    QString tempTableName(const QString& base) const { return QStringLiteral("tmp_") + base; }
    QString limit(int rows) const { return QStringLiteral(" LIMIT ") + QString::number(rows); }

    // The server's logins as the suite sees them: neither engine has the
    // original server's login list, so they are the suite's users
    // (UserManagement of the configuration database), by name. Works on any
    // connection of the server; empty, with the error, when it cannot read.
    QStringList serverLogins(Connection& c, DbError* error = nullptr) const;

    // Identifiers that come from data must pass this before use.
    static bool isValidIdentifier(const QString& name);
    // A checked, unquoted identifier (names compare without case on both engines).
    static QString identifier(const QString& name, bool* ok = nullptr);

    // --- server administration (dialect_admin.cpp) ---
    // What the original server's logins, database users, processes and
    // maintenance statements become on each engine. SQLite has no logins,
    // users or sessions: those calls fail with an error that says so, and the
    // questions answer for the data folder and its files.

    // A checked identifier inside double quotes; empty when the name is no identifier.
    static QString quoteIdentifier(const QString& name);
    // True when the engine keeps logins and per-database users.
    bool supportsLogins() const { return engine() == Engine::PostgreSQL; }

    // Whether the connection's login administers the whole server (SQLite:
    // whether the data folder may be written).
    bool isServerAdministrator(Connection& c, DbError* error = nullptr) const;
    // The same, where on PostgreSQL a member of adminRole administers too.
    bool isServerAdministrator(Connection& c, const QString& adminRole, DbError* error = nullptr) const;
    // The login the connection runs under.
    QString sessionLogin(Connection& c) const;
    // The suite databases of the connection's server, by name.
    QStringList databases(Connection& c, DbError* error = nullptr) const;
    // The catalogue's own spelling of a login; empty when there is none.
    QString loginName(Connection& c, const QString& login) const;
    // Client sessions of a login on the server; -1 when it cannot be told.
    int loginSessionCount(Connection& c, const QString& login) const;
    // The login's new password (login checked against the catalogue).
    bool setLoginPassword(Connection& c, const QString& login, const QString& password, DbError* error) const;
    // The login's rights on a suite database: read and write its tables; no
    // right to create objects in it.
    bool grantDatabaseAccess(Connection& c, const QString& database, const QString& login, DbError* error) const;
    bool revokeDatabaseAccess(Connection& c, const QString& database, const QString& login, DbError* error) const;
    // Whether the login owns the database or was given access to it.
    bool hasDatabaseAccess(Connection& c, const QString& database, const QString& login, bool* ok = nullptr) const;
    QString databaseOwner(Connection& c, const QString& database) const;
    // Hands the database and its tables to another login.
    bool setDatabaseOwner(Connection& c, const QString& database, const QString& login, DbError* error) const;
    // Sessions a workstation holds on a suite database, and ending one.
    QList<qint64> workstationSessions(Connection& c, const QString& database, const QString& workstation,
                                      DbError* error = nullptr) const;
    bool endSession(Connection& c, qint64 session, DbError* error) const;
    // What a session tells the server about itself, so that its workstation
    // and database can be found again.
    static QString sessionTag(const QString& database, const QString& workstation);
    // Sole use of a suite database by the connection: on fails while others
    // use it; off gives it back.
    bool setExclusiveUse(Connection& c, const QString& database, bool on, DbError* error) const;
    // The tables of the connection's own database, by name without regard to case.
    QStringList tables(Connection& c, DbError* error = nullptr) const;
    // Statements that refresh a table's statistics and rebuild its indexes.
    QStringList maintenanceStatements(const QString& table) const;

    // The catalogue's description of a table's columns, in column order.
    struct ColumnModel {
        QString name;
        QString type;           // as the engine declares it
        bool notNull = false;
        QString defaultExpr;    // empty when none
        bool identity = false;  // filled by the engine
        bool primaryKey = false;  // the table's key on this column alone
    };
    QList<ColumnModel> columnModel(Connection& c, const QString& table, DbError* error = nullptr) const;
    // Each column's declared length (characters of a text column, digits of
    // a number), 0 when its type declares none; empty, with the error, for a
    // table the catalogue does not hold.
    struct ColumnLength {
        QString name;
        int length = 0;
    };
    QList<ColumnLength> columnLengths(Connection& c, const QString& table, DbError* error = nullptr) const;
    // The key column of a copy of a table whose keys run up to firstValue - 1:
    // new rows of the copy are numbered from firstValue on.
    QString identityColumnType(qint64 firstValue) const;
    // A column of such a copy as its model describes it, without its name:
    // the key column as identityColumnType(firstValue), any other with its
    // type, key, nullability and default.
    QString copiedColumnType(const ColumnModel& column, qint64 firstValue) const;
    // A column definition written in the original server's terms ("nvarchar
    // (10) NULL ", "decimal(18,2) NOT NULL", "{TEXT}") in this engine's
    // terms; empty, with ok false, for anything else.
    QString columnDefinition(const QString& serverText, bool* ok = nullptr) const;
    // Statements that change a column's type and nullability; empty where
    // the engine cannot change a column in place.
    QStringList alterColumnStatements(const QString& table, const QString& column, const QString& serverText) const;
    // "DROP ... IF EXISTS" of an object a script creates (procedure,
    // function, view, trigger); empty where the engine has no such object.
    QString dropObjectStatement(const QString& kind, const QString& name) const;
    // --- end server administration ---

    // Run inside an open transaction: takes the lock named by key until it ends.
    virtual bool transactionLock(Connection& c, const QString& key) const = 0;
    virtual QString beginStatement(bool locked) const = 0;

private:
    bool roleAndSchema(Connection& c, const QString& login, const QString& database, QString* role, QString* schema,
                       DbError* error) const;
};

}  // namespace db
