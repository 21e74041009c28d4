#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>

namespace db {

class Connection;
class Dialect;

// A condition that one routine hands to another instead of SQL text: terms
// "column operator value", joined by AND (all must hold) or by OR (any may
// hold). Columns are checked identifiers ("Column" or "Table.Column"),
// operators come from a fixed set and every value is bound.
class Filter {
public:
    enum class Op { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, Like, IsNull, IsNotNull };
    enum class Join { All, Any };

    struct Term {
        QString column;
        Op op = Op::Equal;
        QVariant value;  // unused for IsNull and IsNotNull
        bool operator==(const Term&) const = default;
    };
    using Condition = Term;

    Filter() = default;
    explicit Filter(Join join) : m_join(join) {}
    // Shorthand for the common case: column = value.
    Filter(const QString& column, const QVariant& value) { where(column, Op::Equal, value); }
    // A condition that no row meets: what bad input gives, where an empty
    // filter would pick every row.
    static Filter none()
    {
        Filter f;
        f.m_none = true;
        return f;
    }
    bool matchesNothing() const { return m_none; }

    // Adds a term; a bad column is kept so that toSql() refuses the filter.
    Filter& where(const QString& column, Op op, const QVariant& value = QVariant())
    {
        m_terms.append(Term{column, op, value});
        return *this;
    }
    // Adds a term; false, and nothing added, for a column that is not an identifier.
    bool add(const QString& column, Op op, const QVariant& value);

    Join join() const { return m_join; }
    // No condition at all: every row.
    bool isEmpty() const { return m_terms.isEmpty() && !m_none; }
    const QList<Term>& terms() const { return m_terms; }
    const QList<Term>& conditions() const { return m_terms; }
    QStringList columns() const;

    // The terms as "a = ? AND b IS NULL" (or joined by OR) with their values
    // appended to params; empty for an empty filter. False, with nothing
    // appended, when a column is not a plain identifier or not among
    // allowedColumns (compared without regard to case) when that list is given.
    bool toSql(QString* sql, QVariantList* params, const QStringList& allowedColumns = QStringList()) const;

    // " AND (a = ? OR b = ?)", to append to a WHERE; empty for an empty
    // filter. Text equality follows the original server (case and trailing
    // blanks ignored) through the dialect.
    QString sql(const Dialect& dialect, QVariantList* values) const;

    // Each column checked against the table's columns in the catalogue.
    bool columnsExistIn(Connection& c, const QString& table) const;
    // True when every qualified column ("Table.Column") exists in its table.
    bool columnsExist(Connection& c) const;

    static std::optional<Op> parseOperator(const QString& text);
    static bool isValidColumn(const QString& column);

    bool operator==(const Filter&) const = default;

private:
    QList<Term> m_terms;
    Join m_join = Join::All;
    bool m_none = false;
};

}  // namespace db
