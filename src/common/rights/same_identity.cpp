#include "common/rights/same_identity.h"

namespace {

// Blanks only, as SQL's TRIM takes them.
QString withoutOuterBlanks(const QString& text)
{
    qsizetype start = 0, end = text.size();
    while (start < end && text.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

bool sameText(const QString& a, const QString& b)
{
    return withoutOuterBlanks(a).compare(withoutOuterBlanks(b), Qt::CaseInsensitive) == 0;
}

QString sameTextSql(const db::Dialect& dialect, const QString& column, const QString& value)
{
    return dialect.textEquals(QStringLiteral("TRIM(%1)").arg(column), QStringLiteral("TRIM(%1)").arg(value));
}

}  // namespace

QString SameLoginSql(const db::Dialect& dialect, const QString& column, const QString& value)
{
    return sameTextSql(dialect, column, value);
}

QString SameCompanySql(const db::Dialect& dialect, const QString& column, const QString& value)
{
    return sameTextSql(dialect, column, value);
}

bool SameLogin(const QString& a, const QString& b) { return sameText(a, b); }

bool SameCompany(const QString& a, const QString& b) { return sameText(a, b); }
