#pragma once

#include <QString>

class QSqlDatabase;

namespace db {

// LIKE without regard to case, accented capitals included ("ção" matches
// "AÇÃO"), with "%" and "_" as the only wildcards and no escape character.
bool likeNoCaseMatch(const QString& value, const QString& pattern);

// Registers like_nocase(value, pattern) on an open SQLite connection.
bool registerSqliteFunctions(const QSqlDatabase& db);

}  // namespace db
