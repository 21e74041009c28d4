#pragma once

#include "common/ediv.h"

#include <QString>

// A number or text of a sort key or reference period, trimmed and padded on
// the left with "0" to width; a longer one stays whole.
inline QString zeroPadded(const QString& text, qint16 width)
{
    return gEDiv().Zerar(text, width);
}

inline QString zeroPadded(qint32 number, qint16 width)
{
    return zeroPadded(QString::number(number), width);
}
