#pragma once

#include "platform/db/dialect.h"

#include <QString>

// The one rule for telling whether two logins, or two company codes, are the
// same: without regard to case and to blanks around them, as the suite's
// original server and its windows compared them. Statements use the SQL
// forms, code the C++ forms; nothing compares either exactly.

// SQL condition that `column` holds the same login as `value` (a bound "?"
// by default).
QString SameLoginSql(const db::Dialect& dialect, const QString& column, const QString& value = QStringLiteral("?"));
// SQL condition that `column` holds the same company code as `value`.
QString SameCompanySql(const db::Dialect& dialect, const QString& column, const QString& value = QStringLiteral("?"));

bool SameLogin(const QString& a, const QString& b);
bool SameCompany(const QString& a, const QString& b);
