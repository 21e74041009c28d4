#include "payroll/results/result_error.h"

ResultError::ResultError(Kind kind, const QString& message)
    : std::runtime_error(message.toStdString()), m_kind(kind)
{
}
