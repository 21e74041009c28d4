#pragma once

#include <QString>

// A typed time "h:m" as "hh" + regional time separator + "mm" ("7:5" gives
// "07:05"; parts after the minutes are dropped). A null text when the time
// has no ":".
QString FormatHora(const QString& time);
