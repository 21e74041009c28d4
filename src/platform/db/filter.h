#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

namespace db {

class Connection;
class Dialect;

// A condition that one routine hands to another instead of SQL text: terms
// "column operator value" joined by OR, which the receiver appends to its own
// WHERE with AND. Columns are checked identifiers ("Column" or
// "Table.Column"), operators come from a fixed set and every value is bound.
class Filter {
public:
    enum class Op { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, Like };

    struct Term {
        QString column;
        Op op = Op::Equal;
        QVariant value;
        bool operator==(const Term&) const = default;
    };

    bool isEmpty() const { return m_terms.isEmpty(); }
    const QList<Term>& terms() const { return m_terms; }
    // False, and nothing added, for a column that is not an identifier.
    bool add(const QString& column, Op op, const QVariant& value);

    // " AND (a = ? OR b = ?)" with its values appended to `values`; empty
    // text for an empty filter. Text equality follows the original server
    // (case and trailing blanks ignored) through the dialect.
    QString sql(const Dialect& dialect, QVariantList* values) const;
    // True when every qualified column exists in its table.
    bool columnsExist(Connection& c) const;

    static std::optional<Op> parseOperator(const QString& text);
    static bool isValidColumn(const QString& column);

    bool operator==(const Filter&) const = default;

private:
    QList<Term> m_terms;
};

}  // namespace db
