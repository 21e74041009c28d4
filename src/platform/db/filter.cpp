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

QString joiner(Filter::Join join) { return join == Filter::Join::All ? QStringLiteral(" AND ") : QStringLiteral(" OR "); }

}  // namespace

bool Filter::isValidColumn(const QString& column)
{
    const QStringList parts = column.split(QLatin1Char('.'));
    if (parts.size() > 2)
        return false;
    for (const QString& p : parts)
        if (!Dialect::isValidIdentifier(p))
            return false;
    return true;
}

bool Filter::add(const QString& column, Op op, const QVariant& value)
{
    if (!isValidColumn(column))
        return false;
    m_terms << Term{column, op, value};
    return true;
}

QStringList Filter::columns() const
{
    QStringList out;
    for (const Term& t : m_terms)
        out << t.column;
    return out;
}

bool Filter::toSql(QString* sql, QVariantList* params, const QStringList& allowedColumns) const
{
    if (m_none) {
        *sql = QStringLiteral("1 = 0");
        return true;
    }
    QStringList parts;
    QVariantList values;
    for (const Term& t : m_terms) {
        if (!Dialect::isValidIdentifier(t.column))
            return false;
        if (!allowedColumns.isEmpty() && !allowedColumns.contains(t.column, Qt::CaseInsensitive))
            return false;
        const char* op = operatorText(t.op);
        if (!op)
            return false;
        parts << t.column + QLatin1String(op);
        if (takesValue(t.op))
            values << t.value;
    }
    *sql = parts.size() > 1 && m_join == Join::Any ? QLatin1Char('(') + parts.join(joiner(m_join)) + QLatin1Char(')')
                                                   : parts.join(joiner(m_join));
    *params << values;
    return true;
}

QString Filter::sql(const Dialect& dialect, QVariantList* values) const
{
    if (m_none)
        return QStringLiteral(" AND (1 = 0)");
    QStringList parts;
    for (const Term& t : m_terms) {
        if (!isValidColumn(t.column))
            continue;
        if (t.op == Op::Equal && t.value.metaType().id() == QMetaType::QString)
            parts << dialect.textEquals(t.column, QStringLiteral("?"));
        else if (t.op == Op::Like)
            parts << dialect.likeNoCase(t.column, QStringLiteral("?"));
        else
            parts << t.column + QLatin1String(operatorText(t.op));
        if (values && takesValue(t.op))
            *values << t.value;
    }
    if (parts.isEmpty())
        return QString();
    return QStringLiteral(" AND (") + parts.join(joiner(m_join)) + QStringLiteral(")");
}

bool Filter::columnsExistIn(Connection& c, const QString& table) const
{
    for (const Term& t : m_terms)
        if (!Dialect::isValidIdentifier(t.column) || !c.dialect().columnExists(c, table, t.column))
            return false;
    return true;
}

bool Filter::columnsExist(Connection& c) const
{
    for (const Term& t : m_terms) {
        if (!isValidColumn(t.column))
            return false;
        const qsizetype dot = t.column.indexOf(QLatin1Char('.'));
        if (dot < 0)
            continue;
        if (!c.dialect().columnExists(c, t.column.left(dot), t.column.mid(dot + 1)))
            return false;
    }
    return true;
}

std::optional<Filter::Op> Filter::parseOperator(const QString& text)
{
    const QString t = text.trimmed().toUpper();
    if (t == QLatin1String("="))
        return Op::Equal;
    if (t == QLatin1String("<>") || t == QLatin1String("!="))
        return Op::NotEqual;
    if (t == QLatin1String("<"))
        return Op::Less;
    if (t == QLatin1String("<="))
        return Op::LessOrEqual;
    if (t == QLatin1String(">"))
        return Op::Greater;
    if (t == QLatin1String(">="))
        return Op::GreaterOrEqual;
    if (t == QLatin1String("LIKE"))
        return Op::Like;
    return std::nullopt;
}

}  // namespace db
