#pragma once

#include <QString>

class QSqlError;

namespace db {

// An error as the callers hand it on: a number and a description, plus a class
// so that callers can tell a retryable conflict from a real fault.
struct DbError {
    enum class Kind { None, Integrity, Busy, Connection, Other };

    Kind kind = Kind::None;
    int number = 0;
    QString description;
    QString sqlState;   // PostgreSQL's SQLSTATE, empty on SQLite

    bool isError() const { return kind != Kind::None; }
    explicit operator bool() const { return isError(); }

    static DbError other(int number, const QString& description);
    static DbError fromSql(const QSqlError& error, bool postgres);
    // An engine's own error: SQLite's extended result code as text, or
    // PostgreSQL's SQLSTATE; connectionLost when the link itself failed.
    static DbError fromEngine(bool postgres, const QString& code, const QString& description, bool connectionLost);
    // "number - description", the form the windows show.
    QString text() const;
};

// The generic failure code ADO reported for a failed open (0x80004005).
constexpr int kOpenFailedNumber = -2147467259;

// Hands an error to an optional out-argument, for "return fail(error, ...)".
inline bool fail(DbError* out, const DbError& e)
{
    if (out)
        *out = e;
    return false;
}
inline bool fail(DbError* out, const QString& text) { return fail(out, DbError::other(kOpenFailedNumber, text)); }

}  // namespace db
