#include "common/dates/validate_time.h"

#include "common/session/session_values.h"
#include "common/text/text_pieces.h"

QString FormatHora(const QString& time)
{
    if (!time.contains(u':'))
        return QString();
    const QStringList parts = textpieces::stripString(time, QStringLiteral(":"));
    const QString separator = gSession().SepHora.isEmpty() ? QStringLiteral(":") : gSession().SepHora;
    return textpieces::zerar(parts.value(0), 2) + separator + textpieces::zerar(parts.value(1), 2);
}
