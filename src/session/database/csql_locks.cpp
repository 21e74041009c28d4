#include "session/database/csql.h"

#include "common/session/session_values.h"
#include "platform/db/dialect.h"
#include "platform/db/named_lock.h"
#include "session/database/csql_support.h"

#include <map>
#include <memory>

using namespace csqlsupport;

namespace {

// The locks this program holds, by table name in lower case.
std::map<QString, std::unique_ptr<db::NamedLock>>& heldLocks()
{
    static std::map<QString, std::unique_ptr<db::NamedLock>> locks;
    return locks;
}

struct LockTarget {
    db::ServerSpec server;
    QString database;
    QString table;
    bool ok = false;
};

// A table of the open company, as its catalogue names it.
LockTarget target(const QString& table)
{
    LockTarget t;
    const SessionValues& s = gSession();
    const auto spec = db::ServerSpec::parse(s.ServerName);
    if (!spec || !db::Dialect::isValidIdentifier(table.trimmed()))
        return t;
    db::Connection c;
    if (!openSession(c, s.BaseDadosEmpresa, 600) || !c.dialect().tableExists(c, table.trimmed()))
        return t;
    t.server = *spec;
    t.database = s.BaseDadosEmpresa;
    t.table = table.trimmed().toLower();
    t.ok = true;
    return t;
}

QString password() { return gSession().WindowsAuth ? QString() : gSession().SQLPassword; }
QString login() { return gSession().WindowsAuth ? QString() : gSession().SQLLogin; }

}  // namespace

bool CSql::ActivaLock(const QString& strTabela)
{
    const LockTarget t = target(strTabela);
    if (!t.ok)
        return false;
    auto& locks = heldLocks();
    auto it = locks.find(t.table);
    if (it != locks.end() && it->second->isAcquired())
        return true;
    auto lock = std::make_unique<db::NamedLock>();
    if (!lock->acquire(t.server, t.database, t.table, login(), password()))
        return false;
    locks[t.table] = std::move(lock);
    return true;
}

void CSql::DesActivaLock(const QString& strTabela)
{
    auto& locks = heldLocks();
    auto it = locks.find(strTabela.trimmed().toLower());
    if (it != locks.end())
        locks.erase(it);
}

bool CSql::SQLCheckLock(const QString& strTable)
{
    const LockTarget t = target(strTable);
    if (!t.ok)
        return false;
    bool ok = false;
    const bool held = db::NamedLock::isHeld(t.server, t.database, t.table, login(), password(), &ok);
    // A lock that cannot be looked at counts as held: nobody goes ahead on a guess.
    return ok && !held;
}
