#include "platform/db/named_lock.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"

#include <QDir>
#include <QLockFile>

namespace db {

namespace {

QString lockKey(const QString& database, const QString& name)
{
    return QStringLiteral("lock:") + database.toLower() + QLatin1Char('.') + name.toLower();
}

QString lockFilePath(const ServerSpec& server, const QString& database, const QString& name)
{
    return QDir(server.folder).filePath(database.toLower() + QLatin1Char('.') + name.toLower() + QStringLiteral(".lock"));
}

bool namesValid(const QString& database, const QString& name, DbError* error)
{
    if (Dialect::isValidIdentifier(database) && Dialect::isValidIdentifier(name))
        return true;
    if (error)
        *error = DbError::other(kOpenFailedNumber, QStringLiteral("Nome inválido: ") + database + QLatin1Char('.') + name);
    return false;
}

}  // namespace

struct NamedLock::State {
    std::unique_ptr<QLockFile> file;
    Connection connection;
    bool held = false;
};

NamedLock::NamedLock() : m(std::make_unique<State>()) {}

NamedLock::~NamedLock() { release(); }

bool NamedLock::isAcquired() const { return m->held; }

bool NamedLock::acquire(const ServerSpec& server, const QString& database, const QString& name, const QString& login,
                        const QString& password, DbError* error)
{
    release();
    if (!namesValid(database, name, error))
        return false;
    if (server.engine == Engine::SQLite) {
        auto file = std::make_unique<QLockFile>(lockFilePath(server, database, name));
        // Only a holder that has died gives the lock up; time never does.
        file->setStaleLockTime(0);
        if (!file->tryLock(0)) {
            if (error)
                *error = DbError{DbError::Kind::Busy, 1222, QStringLiteral("O recurso \"%1\" está bloqueado.").arg(name), {}};
            return false;
        }
        m->file = std::move(file);
        m->held = true;
        return true;
    }
    DbError e;
    if (!m->connection.open(server, database, login, password, {}, &e)) {
        if (error)
            *error = e;
        return false;
    }
    bool found = false;
    const QVariant got = m->connection.scalar(QStringLiteral("SELECT pg_try_advisory_lock(hashtextextended(?, 0))"),
                                              {lockKey(database, name)}, &found);
    if (!found || !Field(got, true).toBool()) {
        if (error)
            *error = found ? DbError{DbError::Kind::Busy, 1222, QStringLiteral("O recurso \"%1\" está bloqueado.").arg(name), {}}
                           : m->connection.lastError();
        m->connection.close();
        return false;
    }
    m->held = true;
    return true;
}

void NamedLock::release()
{
    if (!m->held)
        return;
    m->held = false;
    if (m->file) {
        m->file->unlock();
        m->file.reset();
        return;
    }
    // Closing the session gives the lock back on the server.
    m->connection.close();
}

bool NamedLock::isHeld(const ServerSpec& server, const QString& database, const QString& name, const QString& login,
                       const QString& password, bool* ok)
{
    if (ok)
        *ok = false;
    if (!namesValid(database, name, nullptr))
        return false;
    if (server.engine == Engine::SQLite) {
        QLockFile probe(lockFilePath(server, database, name));
        probe.setStaleLockTime(0);
        if (probe.tryLock(0)) {
            probe.unlock();
            if (ok)
                *ok = true;
            return false;
        }
        const bool held = probe.error() == QLockFile::LockFailedError;
        if (ok)
            *ok = held;
        return held;
    }
    Connection c;
    if (!c.openServer(server, login, password))
        return false;
    // Looking at the server's lock list takes nothing, so a check never
    // stands in the way of the holder.
    bool found = false;
    const QVariant v = c.scalar(
        QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND granted AND objsubid = 1 "
                       "AND database = (SELECT oid FROM pg_database WHERE datname = current_database()) "
                       "AND ((classid::bigint << 32) | objid::bigint) = hashtextextended(?, 0)"),
        {lockKey(database, name)}, &found);
    if (!found)
        return false;
    if (ok)
        *ok = true;
    return Field(v, true).toInt() > 0;
}

}  // namespace db
