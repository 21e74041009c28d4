#pragma once

#include <QList>
#include <QVariant>
#include <cstddef>

// "Value" arguments keep the two kinds of nothing apart: an empty value (never
// assigned, an invalid QVariant) converts quietly to "" or 0, while a null
// value (a database Null, or a failed read) is a valid QVariant that is null.
inline QVariant emptyValue() { return QVariant(); }
inline QVariant nullValue() { return QVariant(QMetaType::fromType<std::nullptr_t>()); }
inline bool isEmptyValue(const QVariant& v) { return !v.isValid(); }
inline bool isNullValue(const QVariant& v) { return v.isValid() && v.isNull(); }

// A two-dimensional array of values with 0-based indexes, rows first.
class VariantTable {
public:
    VariantTable() = default;
    VariantTable(int rows, int columns) { resize(rows, columns); }

    void resize(int rows, int columns)
    {
        m_rows = rows < 0 ? 0 : rows;
        m_columns = columns < 0 ? 0 : columns;
        m_cells = QList<QVariant>(qsizetype(m_rows) * m_columns);
    }
    int rowCount() const { return m_rows; }
    int columnCount() const { return m_columns; }
    // The highest index of the first dimension; -1 when there are no rows.
    int upperBound() const { return m_rows - 1; }

    const QVariant& at(int row, int column) const { return m_cells.at(index(row, column)); }
    QVariant& operator()(int row, int column) { return m_cells[index(row, column)]; }

private:
    qsizetype index(int row, int column) const { return qsizetype(row) * m_columns + column; }

    int m_rows = 0;
    int m_columns = 0;
    QList<QVariant> m_cells;
};
