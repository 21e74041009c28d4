#include "platform/db/backup.h"

#include "platform/db/connection.h"
#include "platform/db/connection_pool.h"
#include "platform/db/dialect.h"
#include "platform/db/schema.h"
#include "platform/files/private_files.h"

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
    if (files::makePrivateFolder(folder))
        return true;
    return fail(error, QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(folder));
}

QString program(const QString& name)
{
    const QString folder = postgresClientFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}

// Starts a client program with the server's address and login; the password
// travels in the environment, never on the command line.
bool startClient(QProcess& p, const QString& name, const ServerSpec& server, const QString& login,
                 const QString& password, const QStringList& args, DbError* error)
{
    const QString exe = program(name);
    if (exe.isEmpty())
        return fail(error, QStringLiteral("O programa %1 não está instalado.").arg(name));
    QStringList common{QStringLiteral("--host"), server.host, QStringLiteral("--port"), QString::number(server.port)};
    if (!login.isEmpty())
        common << QStringLiteral("--username") << login;
    common << QStringLiteral("--no-password");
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
    return true;
}

bool clientFailed(QProcess& p, const QString& name, DbError* error)
{
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return false;
    const QString why = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    fail(error, QStringLiteral("%1 falhou: %2").arg(name, why.isEmpty() ? QStringLiteral("erro %1").arg(p.exitCode()) : why));
    return true;
}

bool runClient(const QString& name, const ServerSpec& server, const QString& login, const QString& password,
               QStringList args, DbError* error, QByteArray* output = nullptr)
{
    QProcess p;
    if (!startClient(p, name, server, login, password, args, error))
        return false;
    p.closeWriteChannel();
    // A whole database may take long: no time limit, as the original backup had none.
    p.waitForFinished(-1);
    const QByteArray out = p.readAllStandardOutput();
    if (output)
        *output = out;
    return !clientFailed(p, name, error);
}

// A sound SQLite file; its tables by name in lower case.
bool readSqliteCopy(const QString& file, QStringList* tables, DbError* error)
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
            ok = ok && q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
            while (ok && q.next())
                *tables << q.value(0).toString().toLower();
            q.finish();
            d.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok || fail(error, QStringLiteral("A cópia \"%1\" está danificada.").arg(file));
}

// The tables a copy of the database must hold: those of its kind, or, for a
// database of no known kind, every table it holds now.
QStringList requiredTables(Connection& current, const QString& database)
{
    const std::optional<DatabaseKind> kind = kindOfDatabase(database);
    return kind ? identifyingTables(*kind) : current.dialect().tables(current);
}

bool holdsTables(const QStringList& lowerCaseTables, const QStringList& required, const QString& file,
                 const QString& database, DbError* error)
{
    for (const QString& t : required)
        if (!lowerCaseTables.contains(t.toLower()))
            return fail(error, QStringLiteral("O ficheiro \"%1\" não é uma cópia da base de dados \"%2\": falta a tabela %3.")
                                   .arg(file, database, t));
    return true;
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
    // VACUUM INTO fills an empty file as it finds it, so the copy is private from its first byte.
    if (!files::createPrivateFile(part))
        return fail(error, QStringLiteral("Não foi possível escrever \"%1\".").arg(part));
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
    QStringList copyTables;
    if (!readSqliteCopy(file, &copyTables, error))
        return false;
    const QString target = Connection::sqliteFile(server, database);
    if (!QFileInfo::exists(target))
        return fail(error, QStringLiteral("A base de dados \"%1\" não existe.").arg(database));

    // Sole use first: a connection left open would go on writing into the
    // replaced file and report success.
    Connection guard;
    DbError e;
    if (!guard.open(server, database, login, password, {}, &e))
        return fail(error, e);
    if (!guard.dialect().setExclusiveUse(guard, database, true, &e))
        return fail(error, e);
    const QStringList required = requiredTables(guard, database);
    if (!holdsTables(copyTables, required, file, database, error))
        return false;
    // What the journal holds goes into the file and the file leaves WAL
    // mode, so that no journal is left to be applied to the copy.
    if (!guard.execute(QStringLiteral("PRAGMA main.journal_mode = DELETE")))
        return fail(error, guard.lastError());

    const QString part = target + QStringLiteral(".restore-") + uniqueSuffix();
    if (!QFile::copy(file, part) || !files::makePrivate(part)) {
        QFile::remove(part);
        return fail(error, QStringLiteral("Não foi possível copiar \"%1\".").arg(file));
    }
    // The replaced file is kept until the restored one has opened.
    const QString prev = target + QStringLiteral(".prev");
    QFile::remove(prev);
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(target).toStdString(), QFile::encodeName(prev).toStdString(), ec);
    if (ec) {
        QFile::remove(part);
        return fail(error, QStringLiteral("Não foi possível substituir \"%1\": %2").arg(target, QString::fromStdString(ec.message())));
    }
    for (const char* side : {"-wal", "-shm", "-journal"})
        QFile::remove(target + QLatin1String(side));
    guard.close();
    auto putBack = [&] {
        std::error_code ignored;
        std::filesystem::rename(QFile::encodeName(prev).toStdString(), QFile::encodeName(target).toStdString(), ignored);
    };
    if (!replaceFile(part, target, error)) {
        putBack();
        return false;
    }
    Connection check;
    bool opened = check.open(server, database, login, password, {}, &e);
    if (opened) {
        for (const QString& t : required)
            opened = opened && check.dialect().tableExists(check, t);
        if (!opened)
            e = DbError::other(kOpenFailedNumber, QStringLiteral("A cópia reposta não abre como \"%1\".").arg(database));
    }
    check.close();
    if (!opened) {
        for (const char* side : {"-wal", "-shm"})
            QFile::remove(target + QLatin1String(side));
        putBack();
        return fail(error, e);
    }
    QFile::remove(prev);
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
    // pg_dump writes into the file it finds, keeping its rights.
    if (!files::createPrivateFile(part))
        return fail(error, QStringLiteral("Não foi possível escrever \"%1\".").arg(part));
    if (!runClient(QStringLiteral("pg_dump"), server, login, password,
                   {QStringLiteral("--dbname"), server.database, QStringLiteral("--schema"), Connection::schemaName(database),
                    QStringLiteral("--format=custom"), QStringLiteral("--file"), part},
                   error)) {
        QFile::remove(part);
        return false;
    }
    return replaceFile(part, file, error);
}

// Feeds pg_restore's statements to psql inside one transaction that also
// sets the current schema aside first and drops it last. When either program
// or this one stops half-way, psql never sees the COMMIT and the server rolls
// everything back: the company keeps its schema.
bool restoreInOneTransaction(const ServerSpec& server, const QString& login, const QString& password,
                             const QString& file, const QString& schema, const QByteArray& prologue,
                             const QByteArray& epilogue, DbError* error)
{
    QProcess psql;
    if (!startClient(psql, QStringLiteral("psql"), server, login, password,
                     {QStringLiteral("--dbname"), server.database, QStringLiteral("--no-psqlrc"), QStringLiteral("--quiet"),
                      QStringLiteral("--set"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("--output"),
                      QStringLiteral("/dev/null"), QStringLiteral("--file"), QStringLiteral("-")},
                     error))
        return false;
    QProcess restore;
    if (!startClient(restore, QStringLiteral("pg_restore"), server, login, password,
                     {QStringLiteral("--schema"), schema, QStringLiteral("--file"), QStringLiteral("-"), file}, error)) {
        psql.closeWriteChannel();
        psql.waitForFinished(-1);
        return false;
    }
    auto send = [&](const QByteArray& bytes) {
        if (psql.state() != QProcess::Running || psql.write(bytes) != bytes.size())
            return false;
        while (psql.bytesToWrite() > 0)
            if (!psql.waitForBytesWritten(-1))
                return false;
        return true;
    };
    bool sent = send(prologue);
    while (sent) {
        const QByteArray chunk = restore.readAllStandardOutput();
        if (!chunk.isEmpty()) {
            sent = send(chunk);
            continue;
        }
        if (restore.state() == QProcess::NotRunning)
            break;
        restore.waitForReadyRead(1000);
    }
    if (!sent) {
        restore.kill();
        restore.waitForFinished(-1);
    }
    restore.waitForFinished(-1);
    sent = sent && send(restore.readAllStandardOutput());
    DbError restoreError;
    const bool restored = sent && !clientFailed(restore, QStringLiteral("pg_restore"), &restoreError);
    if (restored)
        sent = send(epilogue);
    // Without the epilogue's COMMIT, psql's end rolls the transaction back.
    psql.closeWriteChannel();
    psql.waitForFinished(-1);
    if (restoreError.isError())
        return fail(error, restoreError);
    DbError psqlError;
    if (clientFailed(psql, QStringLiteral("psql"), &psqlError))
        return fail(error, psqlError);
    return restored && sent;
}

bool restorePostgres(const ServerSpec& server, const QString& database, const QString& login,
                     const QString& password, const QString& file, DbError* error)
{
    if (!QFileInfo::exists(file))
        return fail(error, QStringLiteral("A cópia \"%1\" não existe.").arg(file));
    const QString schema = Connection::schemaName(database);
    // The copy must be one of this database, with the tables of its kind.
    QByteArray listing;
    if (!runClient(QStringLiteral("pg_restore"), server, login, password, {QStringLiteral("--list"), file}, error, &listing))
        return false;
    bool holdsSchema = false;
    QStringList tables;
    for (const QByteArray& raw : listing.split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.contains(QLatin1String(" SCHEMA - ")) && line.section(QStringLiteral(" SCHEMA - "), 1).section(QLatin1Char(' '), 0, 0) == schema)
            holdsSchema = true;
        const QString tablePrefix = QStringLiteral(" TABLE ") + schema + QLatin1Char(' ');
        if (line.contains(tablePrefix))
            tables << line.section(tablePrefix, 1).section(QLatin1Char(' '), 0, 0).toLower();
    }
    if (!holdsSchema)
        return fail(error, QStringLiteral("O ficheiro \"%1\" não é uma cópia da base de dados \"%2\".").arg(file, database));
    if (const std::optional<DatabaseKind> kind = kindOfDatabase(database))
        if (!holdsTables(tables, identifyingTables(*kind), file, database, error))
            return false;

    Connection c;
    DbError e;
    if (!c.openServer(server, login, password, {}, &e))
        return fail(error, e);
    bool exists = false;
    c.scalar(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"), {schema}, &exists);
    if (!exists)
        return fail(error, QStringLiteral("A base de dados \"%1\" não existe.").arg(database));
    // The restored schema gets the owner and the rights of the one it replaces.
    QStringList setUp;
    Recordset rs = c.query(
        QStringLiteral("SELECT format('CREATE SCHEMA %I AUTHORIZATION %I', n.nspname, r.rolname) FROM pg_namespace n "
                       "JOIN pg_roles r ON r.oid = n.nspowner WHERE n.nspname = ? "
                       "UNION ALL SELECT format('GRANT %s ON SCHEMA %I TO %I', a.privilege_type, n.nspname, r.rolname) "
                       "FROM pg_namespace n CROSS JOIN LATERAL aclexplode(n.nspacl) a JOIN pg_roles r ON r.oid = a.grantee "
                       "WHERE n.nspname = ? AND a.grantee <> n.nspowner"),
        {schema, schema});
    if (!rs.ok())
        return fail(error, rs.error());
    for (; !rs.eof(); rs.moveNext())
        setUp << rs.field(0).toString();
    rs.close();
    c.close();
    if (setUp.isEmpty() || !setUp.first().startsWith(QLatin1String("CREATE SCHEMA ")))
        return fail(error, QStringLiteral("A base de dados \"%1\" não existe.").arg(database));

    const QString aside = (schema.left(40) + QStringLiteral("_prev_") + uniqueSuffix()).toLower();
    const QByteArray prologue =
        (QStringLiteral("BEGIN;\nALTER SCHEMA %1 RENAME TO %2;\n").arg(Dialect::quoteIdentifier(schema), Dialect::quoteIdentifier(aside))
         + setUp.join(QStringLiteral(";\n")) + QStringLiteral(";\n"))
            .toUtf8();
    const QByteArray epilogue =
        QStringLiteral("\nDROP SCHEMA %1 CASCADE;\nCOMMIT;\n").arg(Dialect::quoteIdentifier(aside)).toUtf8();
    return restoreInOneTransaction(server, login, password, file, schema, prologue, epilogue, error);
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
    // Connections this program keeps for reuse would count as other users of
    // the file, or keep what they knew of the replaced schema.
    discardIdleConnections(database);
    return server.engine == Engine::SQLite ? restoreSqlite(server, database, login, password, file, error)
                                           : restorePostgres(server, database, login, password, file, error);
}

}  // namespace db
