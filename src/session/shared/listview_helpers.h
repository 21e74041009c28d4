#pragma once

#include "platform/db/filter.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// Which of the three window icons a window gets, by its name: names that
// begin with "frmimp" (any case) are report windows, "frmconf" configuration
// windows, every other name the program's own icon.
enum class FormIconKind { Report, Configuration, Other };
FormIconKind FormIconKindFor(const QString& windowName);

// The first "Quadros" (exact case) becomes DescTabQuadros; otherwise the
// first "Quadro" becomes DescTabQuadrosSing. Everything else stays whole.
QString ReplaceDescTabQuadros(const QString& text);

// The condition of a code list text ("01;02;", or "Todos"/"Todas" for all):
// one term table.field = code per non-empty code, trimmed, with its case
// kept; empty (every row) for "tod..."; a filter that matches nothing for a
// list without codes or a bad table or field.
db::Filter BuildWhereLista(const QString& codeList, const QString& table, const QString& field);

// The condition of list values (one term per value, joined by OR): the
// column is prefix + field, the operator one of = <> < <= > >= LIKE; with
// valueType "STRING" (any case) the values stay text, otherwise a value that
// reads as a number is bound as one. With distinct, each distinct non-empty
// value once, in the order first met. An unknown operator or column, or no
// value at all, gives a filter that matches nothing.
db::Filter BuildWhereValues(const QStringList& values, const QString& tablePrefix, const QString& field,
                            const QString& valueType, const QString& op, bool distinct);

// Rows of a list that can be checked, as the list-view manager keeps them:
// positions 1 to count(), each with a stored value per field.
class CheckableRows {
public:
    virtual ~CheckableRows() = default;
    virtual int count() const = 0;
    virtual QVariant storedValue(const QString& field, int position) const = 0;
    virtual bool isChecked(int position) const = 0;
    virtual void setChecked(int position, bool checked) = 0;
};

// The stored values of the checked rows, each followed by ";".
QString GetListaColunaChecked(const CheckableRows& rows, const QString& field);
// Checks the rows whose stored value is a whole element of the code list
// (compared exactly) and unchecks the others.
void SetListaColunaChecked(const QString& codeList, CheckableRows& rows, const QString& field);
