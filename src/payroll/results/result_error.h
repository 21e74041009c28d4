#pragma once

#include <QString>

#include <stdexcept>

// The one error the result records and their collections hand to a caller:
// a position or key that is not there, a key already in use, a text that is
// not a true/false value, or a total beyond the Currency range.
class ResultError : public std::runtime_error
{
public:
    enum class Kind { BadPosition, UnknownKey, DuplicateKey, NoObject, TypeMismatch, Overflow };

    ResultError(Kind kind, const QString& message);

    Kind kind() const noexcept { return m_kind; }

private:
    Kind m_kind;
};
