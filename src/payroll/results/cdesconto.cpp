#include "payroll/results/cdesconto.h"

#include "payroll/results/result_error.h"

#include "common/text/text_pieces.h"

#include <QVariant>

#include <optional>

namespace {

// A true/false word or a number, as a text converts to a flag.
std::optional<bool> flagFromText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    // Plain or regional decimal form.
    const std::optional<Currency> number = textpieces::amountFromVariant(QVariant(t));
    if (!number)
        return std::nullopt;
    return number->raw() != 0;
}

}  // namespace

QString CDesconto::EncavadoN() const
{
    return m_EncavadoN ? QStringLiteral("True") : QStringLiteral("False");
}

void CDesconto::setEncavadoN(const QString& value)
{
    const std::optional<bool> flag = flagFromText(value);
    if (!flag)
        throw ResultError(ResultError::Kind::TypeMismatch,
                          QStringLiteral("EncavadoN: \"%1\" não é um valor verdadeiro ou falso").arg(value));
    m_EncavadoN = *flag;
}
