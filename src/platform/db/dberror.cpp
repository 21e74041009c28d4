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
    if (error.type() == QSqlError::NoError)
        return DbError();
    QString description = error.databaseText().trimmed();
    if (description.isEmpty())
        description = error.driverText().trimmed();
    if (description.isEmpty())
        description = error.text().trimmed();
    return fromEngine(postgres, error.nativeErrorCode(), description, error.type() == QSqlError::ConnectionError);
}

DbError DbError::fromEngine(bool postgres, const QString& code, const QString& description, bool connectionLost)
{
    DbError e;
    e.description = description;
    if (postgres) {
        e.sqlState = code;
        e.number = code.isEmpty() ? kOpenFailedNumber : sqlStateNumber(code);
        if (code.startsWith(QLatin1String("23")))
            e.kind = Kind::Integrity;
        else if (code == QLatin1String("40001") || code == QLatin1String("40P01") || code == QLatin1String("55P03"))
            e.kind = Kind::Busy;
        else if (connectionLost || code.startsWith(QLatin1String("08")))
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
        else if (connectionLost)
            e.kind = Kind::Connection;
        else
            e.kind = Kind::Other;
    }
    return e;
}

QString DbError::text() const
{
    return QString::number(number) + QLatin1String(" - ") + description;
}

}  // namespace db
