#include "platform/db/backup.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>
#include <filesystem>
#include <system_error>

namespace db {

namespace {

QString uniqueSuffix() { return QUuid::createUuid().toString(QUuid::Id128).left(12); }

// Replaces `to` by `from` in one step, so that no reader ever finds half a file.
bool replaceFile(const QString& from, const QString& to, DbError* error)
{
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), ec);
    if (ec) {
        QFile::remove(from);
        return fail(error, QStringLiteral("Não foi possível escrever \"%1\": %2").arg(to, QString::fromStdString(ec.message())));
    }
    return true;
}

bool ensureFolderOf(const QString& file, DbError* error)
{
    const QString folder = QFileInfo(file).absolutePath();
    if (QDir().mkpath(folder))
        return true;
    return fail(error, QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(folder));
}

QString program(const QString& name)
{
    const QString folder = postgresClientFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}

// Runs a client program with the server's address and login; the password
// travels in the environment, never on the command line.
bool runClient(const QString& name, const ServerSpec& server, const QString& login, const QString& password,
               QStringList args, DbError* error, QByteArray* output = nullptr)
{
    const QString exe = program(name);
    if (exe.isEmpty())
        return fail(error, QStringLiteral("O programa %1 não está instalado.").arg(name));
    QStringList common{QStringLiteral("--host"), server.host, QStringLiteral("--port"), QString::number(server.port)};
    if (!login.isEmpty())
        common << QStringLiteral("--username") << login;
    common << QStringLiteral("--no-password");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("PGPASSWORD"));
    if (!password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), password);
    if (const QString mode = server.effectiveSslMode(); !mode.isEmpty())
        env.insert(QStringLiteral("PGSSLMODE"), mode);
    if (!server.sslRootCert.isEmpty())
        env.insert(QStringLiteral("PGSSLROOTCERT"), server.sslRootCert);
    p.setProcessEnvironment(env);
    p.start(exe, common + args);
    if (!p.waitForStarted())
        return fail(error, QStringLiteral("Não foi possível executar %1.").arg(name));
    p.closeWriteChannel();
    // A whole database may take long: no time limit, as the original backup had none.
    p.waitForFinished(-1);
    const QByteArray out = p.readAllStandardOutput();
    if (output)
        *output = out;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        const QString why = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        return fail(error, QStringLiteral("%1 falhou: %2").arg(name, why.isEmpty() ? QStringLiteral("erro %1").arg(p.exitCode()) : why));
    }
    return true;
}

bool sqliteFileLooksValid(const QString& file, DbError* error)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("Não foi possível ler a cópia \"%1\".").arg(file));
    if (f.read(16) != QByteArray("SQLite format 3\0", 16))
        return fail(error, QStringLiteral("O ficheiro \"%1\" não é uma cópia de base de dados.").arg(file));
    f.close();
    const QString name = QStringLiteral("quorvath-check-") + uniqueSuffix();
    bool ok = false;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        d.setDatabaseName(file);
        d.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (d.open()) {
            QSqlQuery q(d);
            ok = q.exec(QStringLiteral("PRAGMA quick_check")) && q.next() && q.value(0).toString() == QLatin1String("ok");
            q.finish();
            d.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok || fail(error, QStringLiteral("A cópia \"%1\" está danificada.").arg(file));
}

bool backupSqlite(const ServerSpec& server, const QString& database, const QString& login, const QString& password,
                  const QString& file, DbError* error)
{
    Connection c;
    DbError e;
    OpenOptions options;
    options.openTimeoutSeconds = 0;
    options.statementTimeoutSeconds = 0;
    if (!c.open(server, database, login, password, options, &e))
        return fail(error, e);
    const QString part = file + QStringLiteral(".part-") + uniqueSuffix();
    if (!c.execute(QStringLiteral("VACUUM INTO ?"), {part})) {
        QFile::remove(part);
        return fail(error, c.lastError());
    }
    c.close();
    return replaceFile(part, file, error);
}

bool restoreSqlite(const ServerSpec& server, const QString& database, const QString& login, const QString& password,
                   const QString& file, DbError* error)
{
    if (!sqliteFileLooksValid(file, error))
        return false;
    const QString target = Connection::sqliteFile(server, database);
    if (!QFileInfo::exists(target))
        return fail(error, QStringLiteral("A base de dados \"%1\" não existe.").arg(database));
    const QString part = target + QStringLiteral(".restore-") + uniqueSuffix();
    if (!QFile::copy(file, part))
        return fail(error, QStringLiteral("Não foi possível copiar \"%1\".").arg(file));
    {
        // What the journal still holds goes into the file first, so that the
        // journal left behind is empty and cannot be applied to the copy.
        Connection c;
        DbError e;
        if (!c.open(server, database, login, password, {}, &e) || !c.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"))) {
            QFile::remove(part);
            return fail(error, e.isError() ? e : c.lastError());
        }
    }
    if (!replaceFile(part, target, error))
        return false;
    QFile::remove(target + QStringLiteral("-wal"));
    QFile::remove(target + QStringLiteral("-shm"));
    return true;
}

bool backupPostgres(const ServerSpec& server, const QString& database, const QString& login, const QString& password,
                    const QString& file, DbError* error)
{
    Connection c;
    DbError e;
    if (!c.open(server, database, login, password, {}, &e))
        return fail(error, e);
    c.close();
    const QString part = file + QStringLiteral(".part-") + uniqueSuffix();
    if (!runClient(QStringLiteral("pg_dump"), server, login, password,
                   {QStringLiteral("--dbname"), server.database, QStringLiteral("--schema"), Connection::schemaName(database),
                    QStringLiteral("--format=custom"), QStringLiteral("--file"), part},
                   error)) {
        QFile::remove(part);
        return false;
    }
    return replaceFile(part, file, error);
}

bool restorePostgres(const ServerSpec& server, const QString& database, const QString& login,
                     const QString& password, const QString& file, DbError* error)
{
    if (!QFileInfo::exists(file))
        return fail(error, QStringLiteral("A cópia \"%1\" não existe.").arg(file));
    const QString schema = Connection::schemaName(database);
    // The copy must be one of this database.
    QByteArray listing;
    if (!runClient(QStringLiteral("pg_restore"), server, login, password, {QStringLiteral("--list"), file}, error, &listing))
        return false;
    bool holdsSchema = false;
    for (const QByteArray& line : listing.split('\n'))
        if (line.contains(" SCHEMA - ") && QString::fromUtf8(line).section(QStringLiteral(" SCHEMA - "), 1).section(QLatin1Char(' '), 0, 0) == schema)
            holdsSchema = true;
    if (!holdsSchema)
        return fail(error, QStringLiteral("O ficheiro \"%1\" não é uma cópia da base de dados \"%2\".").arg(file, database));

    Connection c;
    DbError e;
    if (!c.openServer(server, login, password, {}, &e))
        return fail(error, e);
    bool exists = false;
    c.scalar(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"), {schema}, &exists);
    if (!exists)
        return fail(error, QStringLiteral("A base de dados \"%1\" não existe.").arg(database));
    // The current contents step aside under another name until the copy is in.
    const QString aside = (schema.left(40) + QStringLiteral("_prev_") + uniqueSuffix()).toLower();
    if (!c.execute(QStringLiteral("ALTER SCHEMA %1 RENAME TO %2").arg(Dialect::quoteIdentifier(schema), Dialect::quoteIdentifier(aside))))
        return fail(error, c.lastError());
    DbError restoreError;
    const bool restored = runClient(QStringLiteral("pg_restore"), server, login, password,
                                    {QStringLiteral("--dbname"), server.database, QStringLiteral("--single-transaction"),
                                     QStringLiteral("--exit-on-error"), file},
                                    &restoreError);
    if (!restored) {
        c.execute(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(Dialect::quoteIdentifier(schema)));
        c.execute(QStringLiteral("ALTER SCHEMA %1 RENAME TO %2").arg(Dialect::quoteIdentifier(aside), Dialect::quoteIdentifier(schema)));
        return fail(error, restoreError);
    }
    if (!c.execute(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(Dialect::quoteIdentifier(aside))))
        return fail(error, c.lastError());
    return true;
}

}  // namespace

QString postgresClientFolder()
{
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("pg_dump"));
    if (!onPath.isEmpty())
        return QFileInfo(onPath).absolutePath();
    QDir root(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versions.begin(), versions.end(), [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& v : versions) {
        const QString folder = root.filePath(v + QStringLiteral("/bin"));
        if (QFileInfo(QDir(folder).filePath(QStringLiteral("pg_dump"))).isExecutable())
            return folder;
    }
    return QString();
}

bool backupDatabase(const ServerSpec& server, const QString& database, const QString& login, const QString& password,
                    const QString& file, DbError* error)
{
    if (!Dialect::isValidIdentifier(database))
        return fail(error, QStringLiteral("Nome de base de dados inválido: ") + database);
    if (!ensureFolderOf(file, error))
        return false;
    return server.engine == Engine::SQLite ? backupSqlite(server, database, login, password, file, error)
                                           : backupPostgres(server, database, login, password, file, error);
}

bool restoreDatabase(const ServerSpec& server, const QString& database, const QString& login,
                     const QString& password, const QString& file, DbError* error)
{
    if (!Dialect::isValidIdentifier(database))
        return fail(error, QStringLiteral("Nome de base de dados inválido: ") + database);
    return server.engine == Engine::SQLite ? restoreSqlite(server, database, login, password, file, error)
                                           : restorePostgres(server, database, login, password, file, error);
}

}  // namespace db
