#pragma once

#include "platform/db/dberror.h"

#include <QDate>
#include <QDateTime>
#include <QSqlRecord>
#include <QVariant>
#include <memory>
#include <optional>

class QSqlQuery;

namespace db {

// One column value of the current row. Dates come back from SQLite as text and
// from PostgreSQL as dates; the accessors hide that.
class Field {
public:
    Field() = default;
    Field(QVariant value, bool exists) : m_value(std::move(value)), m_exists(exists) {}

    bool exists() const { return m_exists; }
    bool isNull() const { return !m_exists || m_value.isNull(); }
    const QVariant& value() const { return m_value; }

    QString toString() const;           // Null gives ""
    int toInt(bool* ok = nullptr) const;
    qint64 toLongLong(bool* ok = nullptr) const;
    double toDouble(bool* ok = nullptr) const;
    bool toBool() const;                // non-zero number or "true"/"1"
    QDate toDate() const;               // invalid for Null or unreadable text
    QDateTime toDateTime() const;

    // A 16-bit setting or switch: nullopt for Null, a missing column, a value
    // that is not a number or one that does not fit; rounds to the nearest.
    std::optional<qint16> toSmallInt() const { return m_exists ? parseSmallInt(m_value) : std::nullopt; }
    static std::optional<qint16> parseSmallInt(const QVariant& v);

    static QDate parseDate(const QVariant& v);
    static QDateTime parseDateTime(const QVariant& v);

private:
    QVariant m_value;
    bool m_exists = false;
};

// Rows of a statement, read forward by field name (without regard to case).
class Recordset {
public:
    Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    ~Recordset();

    static Recordset failed(DbError error);
    static Recordset fromQuery(std::unique_ptr<QSqlQuery> query, bool postgres);

    bool ok() const { return !m_error.isError(); }
    // False once closed, and for a statement that never ran.
    bool isOpen() const { return m_query != nullptr; }
    const DbError& error() const { return m_error; }

    bool eof() const { return m_eof; }
    bool bof() const { return m_row <= 0; }
    void moveNext();

    bool hasField(const QString& name) const;
    Field field(const QString& name) const;
    Field field(int index) const;
    QVariant value(const QString& name) const { return field(name).value(); }
    int fieldCount() const;
    QString fieldName(int index) const;

    void close();

private:
    std::unique_ptr<QSqlQuery> m_query;
    QSqlRecord m_record;
    DbError m_error;
    bool m_eof = true;
    bool m_postgres = false;
    int m_row = 0;
};

}  // namespace db
