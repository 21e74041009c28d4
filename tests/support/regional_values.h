#pragma once

#include "common/session/session_values.h"

namespace testsupport {

// A Portuguese workstation whose thousands separator is "." (Qt's own pt_PT
// groups with a blank): decimal ",", groups of three, "dd-MM-yyyy" dates.
inline void usePortugueseRegionalValues()
{
    SessionValues& s = gSession();
    s.SepDecimal = QStringLiteral(",");
    s.SepMilhares = QStringLiteral(".");
    s.GrupoDigitos = QStringLiteral("3");
    s.FormatoData = QStringLiteral("dd-MM-yyyy");
    s.SepData = QStringLiteral("-");
    s.SepDataLocal = QStringLiteral("-");
}

}  // namespace testsupport
