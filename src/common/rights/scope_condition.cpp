#include "common/rights/scope_condition.h"

#include "platform/db/dialect.h"

ScopeCondition ScopeCondition::anyOf(const QString& column, const QStringList& codes)
{
    ScopeCondition c;
    c.m_kind = codes.isEmpty() ? Kind::NoRow : Kind::Codes;
    c.m_column = column;
    c.m_codes = codes;
    return c;
}

ScopeCondition ScopeCondition::noRow()
{
    ScopeCondition c;
    c.m_kind = Kind::NoRow;
    return c;
}

QString ScopeCondition::sql(const db::Dialect& dialect, QVariantList* values) const
{
    switch (m_kind) {
    case Kind::None:
        return QString();
    case Kind::NoRow:
        return QStringLiteral(" and (1 = 0)");
    case Kind::Codes:
        break;
    }
    QStringList terms;
    for (const QString& code : m_codes) {
        terms << dialect.textEquals(m_column, QStringLiteral("?"));
        if (values)
            *values << code;
    }
    return QStringLiteral(" and (") + terms.join(QStringLiteral(" or ")) + QLatin1Char(')');
}
