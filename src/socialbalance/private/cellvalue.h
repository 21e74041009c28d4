#pragma once

#include "common/numbers/currency.h"

#include <QString>
#include <QVariant>

#include <variant>

// One value of a social balance cell: empty, a whole number, a double, an
// exact amount or a text. An addition keeps the kinds apart as the
// questionnaire needs: a whole number plus a count becomes a double, plus an
// amount an amount; a double plus an amount stays a double; nothing adds to
// or with a text.
class CellValue
{
public:
    enum class Kind { Empty, Int, Double, Amount, Text };

    CellValue() = default;
    CellValue(qint32 v) : m_v(v) {}
    CellValue(double v) : m_v(v) {}
    CellValue(Currency v) : m_v(v) {}
    CellValue(const QString& v) : m_v(v) {}
    CellValue(const char*) = delete;

    Kind kind() const { return Kind(m_v.index()); }
    bool isEmpty() const { return kind() == Kind::Empty; }
    bool isText() const { return kind() == Kind::Text; }

    // The number, whatever its kind; 0 for empty and text.
    double toDouble() const;
    // Text as stored, numbers as their plain text, empty as "".
    QString toString() const;
    // Empty as an invalid QVariant; an amount as its Currency user type.
    QVariant toVariant() const;

    // Throws CBSError for a text on either side or a sum out of range.
    CellValue plus(const CellValue& other) const;

    bool operator==(const CellValue&) const = default;

private:
    std::variant<std::monostate, qint32, double, Currency, QString> m_v;
};
