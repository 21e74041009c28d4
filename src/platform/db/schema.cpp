#include "platform/db/schema.h"

#include "platform/db/connection_pool.h"
#include "platform/db/dialect.h"

#include <QFile>
#include <QFileInfo>

namespace db {

std::optional<DatabaseKind> kindOfDatabase(const QString& database)
{
    const QString name = database.trimmed();
    if (name.compare(QLatin1String(kConfigDatabase), Qt::CaseInsensitive) == 0)
        return DatabaseKind::Config;
    if (name.startsWith(QLatin1String("Tovrana"), Qt::CaseInsensitive))
        return DatabaseKind::Company;
    if (name.startsWith(QLatin1String("Dravelo"), Qt::CaseInsensitive))
        return DatabaseKind::Accounting;
    return std::nullopt;
}

QStringList identifyingTables(DatabaseKind kind)
{
    switch (kind) {
    case DatabaseKind::Config:
        return {QStringLiteral("Empresas"), QStringLiteral("UserManagement")};
    case DatabaseKind::Company:
        return {QStringLiteral("Actualiza"), QStringLiteral("Empregados")};
    case DatabaseKind::Accounting:
        return {QStringLiteral("Contas"), QStringLiteral("CodigosIva")};
    }
    return {};
}

QString schemaText(DatabaseKind kind)
{
    const char* name = kind == DatabaseKind::Config    ? ":/schema/config.sql"
                       : kind == DatabaseKind::Company ? ":/schema/company.sql"
                       : kind == DatabaseKind::Accounting ? ":/schema/accounting.sql"
                                                          : ":/schema/accounting_config.sql";
    QFile f(QString::fromLatin1(name));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

QStringList splitStatements(const QString& script)
{
    QStringList out;
    QString current;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (QString line : lines) {
        const qsizetype comment = line.indexOf(QLatin1String("--"));
        if (comment >= 0)
            line.truncate(comment);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (trimmed.endsWith(QLatin1Char(';'))) {
            current += trimmed.chopped(1);
            if (!current.trimmed().isEmpty())
                out << current.trimmed();
            current.clear();
        } else {
            current += trimmed + QLatin1Char('\n');
        }
    }
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

bool applySchema(Connection& c, DatabaseKind kind, SchemaError* error)
{
    const QString text = schemaText(kind);
    if (text.isEmpty()) {
        if (error)
            error->error = DbError::other(kOpenFailedNumber, QStringLiteral("Esquema da base de dados não encontrado"));
        return false;
    }
    const QStringList statements = splitStatements(c.dialect().expandDdl(text));
    Transaction t(c);
    if (!t.active()) {
        if (error)
            error->error = c.lastError();
        return false;
    }
    for (int i = 0; i < statements.size(); ++i) {
        if (!c.execute(statements[i])) {
            if (error) {
                error->error = c.lastError();
                error->statementIndex = i;
                error->statement = statements[i];
            }
            return false;
        }
    }
    if (!t.commit()) {
        if (error)
            error->error = c.lastError();
        return false;
    }
    return true;
}

bool createDatabase(const ServerSpec& server, const QString& database, DatabaseKind kind,
                    const QString& login, const QString& password, SchemaError* error)
{
    if (!Dialect::isValidIdentifier(database)) {
        if (error)
            error->error = DbError::other(kOpenFailedNumber, QStringLiteral("Nome de base de dados inválido: ") + database);
        return false;
    }
    if (server.engine == Engine::SQLite && QFileInfo::exists(Connection::sqliteFile(server, database))) {
        if (error)
            error->error = DbError::other(1801, QStringLiteral("A base de dados \"%1\" já existe.").arg(database));
        return false;
    }
    Connection c;
    OpenOptions options;
    options.createIfMissing = true;
    DbError e;
    if (!c.open(server, database, login, password, options, &e)) {
        if (error)
            error->error = e;
        return false;
    }
    bool hasTables = false;
    if (server.engine == Engine::PostgreSQL)
        c.scalar(QStringLiteral("SELECT 1 FROM pg_tables WHERE schemaname = ? LIMIT 1"), {Connection::schemaName(database)}, &hasTables);
    if (hasTables) {
        if (error)
            error->error = DbError::other(1801, QStringLiteral("A base de dados \"%1\" já existe.").arg(database));
        return false;
    }
    const bool ok = applySchema(c, kind, error);
    if (!ok) {
        c.close();
        dropDatabase(server, database, login, password);
    }
    return ok;
}

bool dropDatabase(const ServerSpec& server, const QString& database, const QString& login,
                  const QString& password, DbError* error)
{
    if (!Dialect::isValidIdentifier(database)) {
        if (error)
            *error = DbError::other(kOpenFailedNumber, QStringLiteral("Nome de base de dados inválido: ") + database);
        return false;
    }
    // Kept connections would hold the file, or see a schema that is gone.
    discardIdleConnections(database);
    if (server.engine == Engine::SQLite) {
        const QString file = Connection::sqliteFile(server, database);
        bool ok = true;
        for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm"), QString()})
            if (QFileInfo::exists(file + suffix) && !QFile::remove(file + suffix))
                ok = false;
        if (!ok && error)
            *error = DbError::other(kOpenFailedNumber, QStringLiteral("Não foi possível apagar a base de dados \"%1\".").arg(database));
        return ok;
    }
    Connection c;
    DbError e;
    if (!c.open(server, database, login, password, {}, &e)) {
        if (error)
            *error = e;
        return false;
    }
    if (!c.execute(QStringLiteral("DROP SCHEMA ") + Connection::schemaName(database) + QStringLiteral(" CASCADE"))) {
        if (error)
            *error = c.lastError();
        return false;
    }
    return true;
}

}  // namespace db
