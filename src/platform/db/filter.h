#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace db {

class Connection;

// A condition that one routine hands to another: columns, operators and bound
// values, never SQL text. The conditions are joined by AND.
class Filter {
public:
    enum class Op { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, Like, IsNull, IsNotNull };

    struct Condition {
        QString column;
        Op op = Op::Equal;
        QVariant value;  // unused for IsNull and IsNotNull
    };

    Filter() = default;
    // Shorthand for the common case: column = value.
    Filter(const QString& column, const QVariant& value) { where(column, Op::Equal, value); }

    Filter& where(const QString& column, Op op, const QVariant& value = QVariant())
    {
        m_conditions.append(Condition{column, op, value});
        return *this;
    }

    bool isEmpty() const { return m_conditions.isEmpty(); }
    const QList<Condition>& conditions() const { return m_conditions; }
    QStringList columns() const;

    // The conditions as "a = ? AND b IS NULL" with their values appended to
    // params; empty for an empty filter. False, with nothing appended, when a
    // column is not a plain identifier or not among allowedColumns (compared
    // without regard to case) when that list is given.
    bool toSql(QString* sql, QVariantList* params, const QStringList& allowedColumns = QStringList()) const;

    // Each column checked against the table's columns in the catalogue.
    bool columnsExistIn(Connection& c, const QString& table) const;

private:
    QList<Condition> m_conditions;
};

}  // namespace db
