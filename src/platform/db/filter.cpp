#include "platform/db/filter.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"

namespace db {

namespace {

const char* operatorText(Filter::Op op)
{
    switch (op) {
    case Filter::Op::Equal: return " = ?";
    case Filter::Op::NotEqual: return " <> ?";
    case Filter::Op::Less: return " < ?";
    case Filter::Op::LessOrEqual: return " <= ?";
    case Filter::Op::Greater: return " > ?";
    case Filter::Op::GreaterOrEqual: return " >= ?";
    case Filter::Op::Like: return " LIKE ?";
    case Filter::Op::IsNull: return " IS NULL";
    case Filter::Op::IsNotNull: return " IS NOT NULL";
    }
    return nullptr;
}

bool takesValue(Filter::Op op) { return op != Filter::Op::IsNull && op != Filter::Op::IsNotNull; }

}  // namespace

QStringList Filter::columns() const
{
    QStringList out;
    for (const Condition& c : m_conditions)
        out << c.column;
    return out;
}

bool Filter::toSql(QString* sql, QVariantList* params, const QStringList& allowedColumns) const
{
    QString text;
    QVariantList values;
    for (const Condition& c : m_conditions) {
        if (!Dialect::isValidIdentifier(c.column))
            return false;
        if (!allowedColumns.isEmpty() && !allowedColumns.contains(c.column, Qt::CaseInsensitive))
            return false;
        const char* op = operatorText(c.op);
        if (!op)
            return false;
        if (!text.isEmpty())
            text += QStringLiteral(" AND ");
        text += c.column + QLatin1String(op);
        if (takesValue(c.op))
            values << c.value;
    }
    *sql = text;
    *params << values;
    return true;
}

bool Filter::columnsExistIn(Connection& c, const QString& table) const
{
    for (const Condition& cond : m_conditions)
        if (!Dialect::isValidIdentifier(cond.column) || !c.dialect().columnExists(c, table, cond.column))
            return false;
    return true;
}

}  // namespace db
