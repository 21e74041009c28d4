#include "platform/db/filter.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"

namespace db {

namespace {

QString opText(Filter::Op op)
{
    switch (op) {
    case Filter::Op::Equal: return QStringLiteral("=");
    case Filter::Op::NotEqual: return QStringLiteral("<>");
    case Filter::Op::Less: return QStringLiteral("<");
    case Filter::Op::LessOrEqual: return QStringLiteral("<=");
    case Filter::Op::Greater: return QStringLiteral(">");
    case Filter::Op::GreaterOrEqual: return QStringLiteral(">=");
    case Filter::Op::Like: return QStringLiteral("LIKE");
    }
    return QStringLiteral("=");
}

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

QString Filter::sql(const Dialect& dialect, QVariantList* values) const
{
    if (m_terms.isEmpty())
        return QString();
    QStringList parts;
    for (const Term& t : m_terms) {
        if (!isValidColumn(t.column))
            continue;
        if (t.op == Op::Equal && t.value.metaType().id() == QMetaType::QString)
            parts << dialect.textEquals(t.column, QStringLiteral("?"));
        else
            parts << t.column + QLatin1Char(' ') + opText(t.op) + QStringLiteral(" ?");
        if (values)
            *values << t.value;
    }
    if (parts.isEmpty())
        return QString();
    return QStringLiteral(" AND (") + parts.join(QStringLiteral(" OR ")) + QStringLiteral(")");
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
