#include "platform/db/dberror.h"

#include <QSqlError>

namespace db {

DbError DbError::other(int number, const QString& description)
{
    DbError e;
    e.kind = Kind::Other;
    e.number = number;
    e.description = description;
    return e;
}

namespace {

// SQLSTATE is five characters of [0-9A-Z]; read as base 36 it gives a stable
// number that fits 32 bits, so PostgreSQL errors carry a number like SQLite's.
int sqlStateNumber(const QString& state)
{
    bool ok = false;
    const qint64 v = state.toLongLong(&ok, 36);
    return ok ? int(v) : 0;
}

}  // namespace

DbError DbError::fromSql(const QSqlError& error, bool postgres)
{
    DbError e;
    if (error.type() == QSqlError::NoError)
        return e;
    e.description = error.databaseText().trimmed();
    if (e.description.isEmpty())
        e.description = error.driverText().trimmed();
    if (e.description.isEmpty())
        e.description = error.text().trimmed();
    const QString code = error.nativeErrorCode();
    if (postgres) {
        e.sqlState = code;
        e.number = code.isEmpty() ? kOpenFailedNumber : sqlStateNumber(code);
        if (code.startsWith(QLatin1String("23")))
            e.kind = Kind::Integrity;
        else if (code == QLatin1String("40001") || code == QLatin1String("40P01") || code == QLatin1String("55P03"))
            e.kind = Kind::Busy;
        else if (error.type() == QSqlError::ConnectionError || code.startsWith(QLatin1String("08")))
            e.kind = Kind::Connection;
        else
            e.kind = Kind::Other;
    } else {
        bool ok = false;
        const int native = code.toInt(&ok);
        e.number = ok ? native : kOpenFailedNumber;
        const int primary = ok ? (native & 0xff) : 0;
        if (primary == 19)  // SQLITE_CONSTRAINT
            e.kind = Kind::Integrity;
        else if (primary == 5 || primary == 6)  // SQLITE_BUSY, SQLITE_LOCKED
            e.kind = Kind::Busy;
        else if (error.type() == QSqlError::ConnectionError)
            e.kind = Kind::Connection;
        else
            e.kind = Kind::Other;
    }
    if (error.type() == QSqlError::ConnectionError && e.kind == Kind::Other)
        e.kind = Kind::Connection;
    return e;
}

QString DbError::text() const
{
    return QString::number(number) + QLatin1String(" - ") + description;
}

}  // namespace db
