#pragma once

#include "platform/db/dberror.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace db {

namespace detail {
class RowSource;

// What a recordset learns of its columns' names. A prepared statement keeps
// it, so that its next runs need not learn it again.
struct ColumnNames {
    struct Column {
        QString name;
        quint32 fold = 0;
    };
    struct Hit {
        qsizetype size;
        int index;
    };
    std::vector<Column> columns;
    // By the literal's address.
    std::unordered_map<const QChar*, Hit> hits;
};
}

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
// Rows stream from the engine: a recordset holds a few rows at a time, never
// the whole result. Other statements may run on the connection while a caller
// walks the rows; on PostgreSQL the rows not yet read are then fetched into
// the recordset first, so such a recordset is read whole into memory.
class Recordset {
public:
    Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    ~Recordset();

    static Recordset failed(DbError error);
    // Reads the first row.
    static Recordset fromSource(std::unique_ptr<detail::RowSource> rows);

    bool ok() const { return !m_error.isError(); }
    // False once closed, and for a statement that never ran.
    bool isOpen() const { return m_rows != nullptr; }
    const DbError& error() const { return m_error; }

    bool eof() const { return m_eof; }
    bool bof() const { return m_row <= 0; }
    void moveNext();

    // The position of a column, -1 when there is none; resolve once and read
    // by position in long loops (field(name) caches what it resolved too).
    int indexOf(const QString& name) const;
    bool hasField(const QString& name) const { return indexOf(name) >= 0; }
    Field field(const QString& name) const;
    Field field(int index) const;
    // field(index).toString(), without the detour through a variant where
    // the engine hands text over as it is.
    QString fieldText(int index) const;
    QVariant value(const QString& name) const { return field(name).value(); }
    int fieldCount() const { return m_columns; }
    QString fieldName(int index) const;

    void close();

private:
    void loadNames() const;

    std::unique_ptr<detail::RowSource> m_rows;
    mutable std::shared_ptr<detail::ColumnNames> m_names;
    DbError m_error;
    int m_columns = 0;
    bool m_eof = true;
    int m_row = 0;
};

}  // namespace db
