#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
struct DbError;
}  // namespace db

// An employee behind a cell, as the viewer and the listings show it.
struct ScopedEmployee {
    QString codigo;
    QString nome;
    QString sexo;
    qint64 numRegisto = 0;
};

// The employees of the company among codes that the user's data scope lets
// them see (none when the scope is unknown), in no set order. Codes are
// bound, a few hundred per statement. False, with the error, when a read
// fails.
bool ReadScopedEmployees(db::Connection& c, const QStringList& codes, QList<ScopedEmployee>* out,
                         db::DbError* error);

// Every employee of the company that the user's data scope lets them see,
// in one statement.
bool ReadAllScopedEmployees(db::Connection& c, QList<ScopedEmployee>* out, db::DbError* error);

// The form in which two employee codes are the same code for the database:
// case and trailing blanks ignored.
QString EmployeeCodeKey(const QString& code);
