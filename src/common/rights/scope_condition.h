#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db {
class Dialect;
}

// One restriction of the user's data scope, for a caller to append to a
// WHERE clause that already holds a condition. Its codes are bound values.
class ScopeCondition {
public:
    // No restriction.
    ScopeCondition() = default;
    // column equal to any of the codes; with no code, no row qualifies.
    static ScopeCondition anyOf(const QString& column, const QStringList& codes);
    // A condition no row meets, for a column a caller may not restrict.
    static ScopeCondition noRow();

    bool restricts() const { return m_kind != Kind::None; }
    const QString& column() const { return m_column; }
    const QStringList& codes() const { return m_codes; }

    // "" or " and (column = ? or column = ?)", the codes appended to values.
    // Codes compare as the suite's server compared them: case and trailing
    // blanks ignored.
    QString sql(const db::Dialect& dialect, QVariantList* values) const;

    bool operator==(const ScopeCondition&) const = default;

private:
    enum class Kind { None, Codes, NoRow };
    Kind m_kind = Kind::None;
    QString m_column;
    QStringList m_codes;
};
