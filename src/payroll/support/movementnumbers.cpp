#include "payroll/support/movementnumbers.h"

#include "common/session/installation_settings.h"

#include <cmath>

QString MovementNumberLockKey(const db::Connection& company)
{
    return company.databaseName().toLower() + QStringLiteral(".MovRec.NumeroMov");
}

MovementNumberLock::MovementNumberLock(db::Connection& company) : m_c(company)
{
    m_savedTimeout = m_c.lockTimeout();
    const int ms = int(std::lround(installation::movementNumberLockSeconds() * 1000.0));
    // A zero wait would mean "no limit" on one engine and "no wait" on the other.
    m_c.setLockTimeout(qMax(1, ms));
    m_timeoutChanged = true;
    m_active = m_c.beginLocked(MovementNumberLockKey(m_c));
    if (!m_active) {
        m_error = m_c.lastError();
        restoreTimeout();
    }
}

MovementNumberLock::~MovementNumberLock() { rollback(); }

bool MovementNumberLock::commit()
{
    if (!m_active)
        return false;
    m_active = false;
    const bool ok = m_c.commit();
    if (!ok)
        m_error = m_c.lastError();
    restoreTimeout();
    return ok;
}

void MovementNumberLock::rollback()
{
    if (m_active) {
        m_active = false;
        m_c.rollback();
    }
    restoreTimeout();
}

void MovementNumberLock::restoreTimeout()
{
    if (!m_timeoutChanged)
        return;
    m_timeoutChanged = false;
    m_c.setLockTimeout(m_savedTimeout);
}
