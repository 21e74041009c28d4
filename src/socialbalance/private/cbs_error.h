#pragma once

#include <QString>

#include <stdexcept>

// A step of a social balance run that cannot go on: a value that takes no
// addition, a missing date or code, a division by no months. Never leaves CBS.
class CBSError : public std::runtime_error
{
public:
    explicit CBSError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

// A statement or readable copy that the database refused; the run records it.
class CBSDbError : public CBSError
{
public:
    using CBSError::CBSError;
};
