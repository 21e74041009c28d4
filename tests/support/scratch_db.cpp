#include "support/scratch_db.h"

#include "platform/db/connection_pool.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace testsupport {

namespace {

QString env(const char* name) { return QString::fromLocal8Bit(qgetenv(name)); }

// Runs one statement on the PostgreSQL server's maintenance database.
bool adminExec(const QString& sql, QString* error)
{
    const QString name = QStringLiteral("qvt-admin-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        d.setHostName(env("QUORVATH_TEST_PG_HOST"));
        d.setPort(env("QUORVATH_TEST_PG_PORT").toInt());
        d.setDatabaseName(QStringLiteral("postgres"));
        d.setUserName(env("QUORVATH_TEST_PG_USER"));
        if (d.open()) {
            QSqlQuery q(d);
            ok = q.exec(sql);
            if (!ok && error)
                *error = q.lastError().text();
            d.close();
        } else if (error) {
            *error = d.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

}  // namespace

bool ScratchServer::postgresConfigured() { return !env("QUORVATH_TEST_PG_PORT").isEmpty(); }

ScratchServer::ScratchServer(db::Engine engine) : m_engine(engine)
{
    if (engine == db::Engine::SQLite) {
        m_dir = std::make_unique<QTemporaryDir>();
        m_ok = m_dir->isValid();
        m_spec = db::ServerSpec::sqlite(m_dir->path());
        m_login = QStringLiteral("tester");
        if (!m_ok)
            m_error = QStringLiteral("no temporary folder");
        return;
    }
    if (!postgresConfigured()) {
        m_error = QStringLiteral("PostgreSQL not configured");
        return;
    }
    m_pgDatabase = QStringLiteral("qvt_") + QUuid::createUuid().toString(QUuid::Id128);
    m_ok = adminExec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'")
                         .arg(m_pgDatabase),
                     &m_error);
    m_login = env("QUORVATH_TEST_PG_USER");
    m_spec = db::ServerSpec::postgres(env("QUORVATH_TEST_PG_HOST"), env("QUORVATH_TEST_PG_PORT").toInt(), m_pgDatabase);
}

ScratchServer::~ScratchServer()
{
    // Pooled connections to the scratch databases go with them.
    db::clearConnectionPool();
    if (m_engine == db::Engine::PostgreSQL && m_ok)
        adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgDatabase), nullptr);
}

bool ScratchServer::createDatabase(const QString& name, db::DatabaseKind kind, QString* error)
{
    db::SchemaError e;
    if (db::createDatabase(m_spec, name, kind, m_login, password(), &e))
        return true;
    if (error)
        *error = e.error.text() + QStringLiteral(" [") + e.statement + QStringLiteral("]");
    return false;
}

bool ScratchServer::open(db::Connection& c, const QString& database, db::DbError* error) const
{
    return c.open(m_spec, database, m_login, password(), {}, error);
}

}  // namespace testsupport
