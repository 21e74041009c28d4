#include "platform/db/connection_pool.h"

#include "platform/db/connection_pool_internal.h"

#include <QCoreApplication>
#include <QMutex>
#include <QSqlDatabase>
#include <QThread>
#include <sodium.h>
#include <vector>

namespace db {

namespace {

constexpr int kIdlePerKey = 4;
constexpr int kIdleTotal = 32;

struct Entry {
    detail::IdleConnection c;
    Qt::HANDLE thread;
    bool doomed = false;  // to be closed by its own thread
};

struct Pool {
    QMutex mutex;
    std::vector<Entry> idle;
};

void closeEveryIdle();

Pool& pool()
{
    static Pool* p = [] {
        // Closed while the engines are still there, before static objects go.
        qAddPostRoutine(closeEveryIdle);
        return new Pool;
    }();
    return *p;
}

bool sameDatabase(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Takes out the entries of this thread that match, and those doomed.
template <typename Match>
std::vector<detail::IdleConnection> takeOut(Match match)
{
    std::vector<detail::IdleConnection> out;
    const Qt::HANDLE self = QThread::currentThreadId();
    Pool& p = pool();
    QMutexLocker lock(&p.mutex);
    for (auto it = p.idle.begin(); it != p.idle.end();) {
        if (it->thread == self && (it->doomed || match(it->c))) {
            out.push_back(std::move(it->c));
            it = p.idle.erase(it);
        } else {
            if (it->thread != self && match(it->c))
                it->doomed = true;
            ++it;
        }
    }
    return out;
}

void closeAll(std::vector<detail::IdleConnection>& list)
{
    for (detail::IdleConnection& c : list)
        detail::closeNow(c.qtName, std::move(c.session));
    list.clear();
}

void closeEveryIdle()
{
    std::vector<detail::IdleConnection> list;
    {
        Pool& p = pool();
        QMutexLocker lock(&p.mutex);
        for (Entry& e : p.idle)
            list.push_back(std::move(e.c));
        p.idle.clear();
    }
    closeAll(list);
}

}  // namespace

namespace detail {

QByteArray credentialDigest(const QString& password)
{
    // A keyed hash with a key of this run only: cheap on every open, and
    // nobody without the key can make another password give the same digest.
    static const QByteArray key = [] {
        QByteArray k(crypto_shorthash_KEYBYTES, Qt::Uninitialized);
        if (sodium_init() < 0)
            return k.fill('\0');
        randombytes_buf(k.data(), size_t(k.size()));
        return k;
    }();
    const QByteArray text = password.toUtf8();
    QByteArray out(crypto_shorthash_BYTES, Qt::Uninitialized);
    crypto_shorthash(reinterpret_cast<unsigned char*>(out.data()), reinterpret_cast<const unsigned char*>(text.constData()),
                     quint64(text.size()), reinterpret_cast<const unsigned char*>(key.constData()));
    return out;
}

std::optional<IdleConnection> takeIdle(const ServerSpec& server, const QString& database, const QString& login,
                                       const QByteArray& credential)
{
    std::vector<IdleConnection> doomed = takeOut([](const IdleConnection&) { return false; });
    closeAll(doomed);
    const Qt::HANDLE self = QThread::currentThreadId();
    Pool& p = pool();
    QMutexLocker lock(&p.mutex);
    // The most recently returned first: its pages are the warmest.
    for (auto it = p.idle.rbegin(); it != p.idle.rend(); ++it) {
        if (it->thread == self && !it->doomed && it->c.server == server && sameDatabase(it->c.database, database)
            && it->c.login == login && it->c.credential == credential) {
            IdleConnection c = std::move(it->c);
            p.idle.erase(std::next(it).base());
            return c;
        }
    }
    return std::nullopt;
}

void giveBack(IdleConnection&& c)
{
    const Qt::HANDLE self = QThread::currentThreadId();
    std::vector<IdleConnection> surplus;
    {
        Pool& p = pool();
        QMutexLocker lock(&p.mutex);
        int same = 0;
        for (const Entry& e : p.idle)
            if (e.thread == self && e.c.server == c.server && sameDatabase(e.c.database, c.database)
                && e.c.login == c.login)
                ++same;
        if (same < kIdlePerKey) {
            p.idle.push_back(Entry{std::move(c), self, false});
            // The oldest of this thread goes when the pool is full.
            if (int(p.idle.size()) > kIdleTotal) {
                for (auto it = p.idle.begin(); it != p.idle.end(); ++it) {
                    if (it->thread == self) {
                        surplus.push_back(std::move(it->c));
                        p.idle.erase(it);
                        break;
                    }
                }
            }
        } else {
            surplus.push_back(std::move(c));
        }
    }
    closeAll(surplus);
}

void closeNow(const QString& qtName, std::unique_ptr<Session> session)
{
    // Our statements go before the engine handle they belong to.
    session.reset();
    if (qtName.isEmpty())
        return;
    {
        QSqlDatabase qdb = QSqlDatabase::database(qtName, false);
        if (qdb.isOpen())
            qdb.close();
    }
    QSqlDatabase::removeDatabase(qtName);
}

}  // namespace detail

void discardIdleConnections(const QString& database)
{
    std::vector<detail::IdleConnection> list =
        takeOut([&](const detail::IdleConnection& c) { return sameDatabase(c.database, database); });
    closeAll(list);
}

void clearConnectionPool()
{
    std::vector<detail::IdleConnection> list = takeOut([](const detail::IdleConnection&) { return true; });
    closeAll(list);
}

int idleConnectionCount(const QString& database)
{
    const Qt::HANDLE self = QThread::currentThreadId();
    Pool& p = pool();
    QMutexLocker lock(&p.mutex);
    int n = 0;
    for (const Entry& e : p.idle)
        if (e.thread == self && !e.doomed && (database.isEmpty() || sameDatabase(e.c.database, database)))
            ++n;
    return n;
}

}  // namespace db
