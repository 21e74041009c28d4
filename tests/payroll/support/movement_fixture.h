#pragma once

#include "common/ediv.h"
#include "payroll/support/company_procedures.h"
#include "session/session_fixture.h"

#include <QSettings>

namespace payrolltest {

using sessiontest::exec;

// The session's standard databases with the payroll procedures, pauses
// recorded instead of waited, and a short wait for the movement-number lock.
class MovementDbTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Registered before a case puts a stand-in in their place.
        RegisterCompanyProcedures();
        EDiv::SetEsperaHandler([this](qint16 seconds) { pauses << seconds; });
        setLockWait(5);
    }

    void TearDown() override
    {
        EDiv::SetEsperaHandler({});
        SessionDbTest::TearDown();
    }

    static void setLockWait(double seconds)
    {
        QSettings().setValue(QStringLiteral("Instalacao/EsperaNumeroMovimento"), seconds);
    }

    QVariant value(const QString& sql, const QVariantList& params = {})
    {
        return company.scalar(sql, params);
    }
    int count(const QString& sql, const QVariantList& params = {}) { return value(sql, params).toInt(); }

    QList<qint16> pauses;
};

}  // namespace payrolltest
