#pragma once

#include "session/session_fixture.h"
#include "session/shared/company_settings.h"

namespace mainwindowtest {

// Gives every company setting the processing configuration reads and the
// row leaves Null a plain value (empty text, 0), so that a load runs to its end.
inline void FillProcessingSettings(db::Connection& company)
{
    for (const auto* list : {&CompanySettingsBeforeOrigins(), &CompanySettingsAfterOrigins(), &SurchargeSettings()})
        for (const SettingColumn& c : *list) {
            const bool text = std::holds_alternative<QString SessionValues::*>(c.target);
            sessiontest::exec(company,
                              QStringLiteral("UPDATE Configura SET %1 = ? WHERE %1 IS NULL").arg(c.column),
                              {text ? QVariant(QStringLiteral("")) : QVariant(0)});
        }
}

}  // namespace mainwindowtest
