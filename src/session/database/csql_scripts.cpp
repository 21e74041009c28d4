#include "session/database/csql.h"

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "platform/db/dialect.h"
#include "session/database/csql_support.h"

#include <QRegularExpression>

using namespace csqlsupport;

namespace {

bool startsWithWord(const QString& text, qsizetype at, QLatin1String word)
{
    if (text.size() - at < word.size() || QStringView(text).mid(at, word.size()).compare(word, Qt::CaseInsensitive) != 0)
        return false;
    const auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    const bool before = at == 0 || !isWordChar(text.at(at - 1));
    const bool after = at + word.size() >= text.size() || !isWordChar(text.at(at + word.size()));
    return before && after;
}

bool isTrigger(const QString& statement)
{
    static const QRegularExpression re(QStringLiteral("^\\s*create\\s+(temp\\s+|temporary\\s+)?trigger\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(statement).hasMatch();
}

}  // namespace

QStringList SplitScriptBatches(const QString& script)
{
    QStringList batches;
    QString current;
    const QStringList lines = QString(script).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.trimmed().compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0) {
            if (!current.trimmed().isEmpty())
                batches << current.trimmed();
            current.clear();
        } else {
            current += line + QLatin1Char('\n');
        }
    }
    if (!current.trimmed().isEmpty())
        batches << current.trimmed();
    return batches;
}

// The statements of a batch, split at ";" outside texts, quoted names,
// comments and dollar-quoted bodies; a trigger's body ends at "END;".
QStringList SplitScriptStatements(const QString& batch)
{
    QStringList out;
    QString current;
    qsizetype i = 0;
    const qsizetype n = batch.size();
    auto flush = [&]() {
        if (!current.trimmed().isEmpty())
            out << current.trimmed();
        current.clear();
    };
    while (i < n) {
        const QChar c = batch.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            qsizetype j = i + 1;
            while (j < n && batch.at(j) != close)
                ++j;
            current += QStringView(batch).mid(i, qMin(j + 1, n) - i);
            i = j + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && batch.at(i + 1) == QLatin1Char('-')) {
            qsizetype j = batch.indexOf(QLatin1Char('\n'), i);
            if (j < 0)
                j = n;
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && batch.at(i + 1) == QLatin1Char('*')) {
            const qsizetype j = batch.indexOf(QLatin1String("*/"), i + 2);
            i = j < 0 ? n : j + 2;
        } else if (c == QLatin1Char('$')) {
            static const QRegularExpression tag(QStringLiteral("\\G\\$[A-Za-z_]*\\$"));
            const auto m = tag.match(batch, i);
            if (m.hasMatch()) {
                const qsizetype end = batch.indexOf(m.captured(0), i + m.capturedLength());
                const qsizetype stop = end < 0 ? n : end + m.capturedLength();
                current += QStringView(batch).mid(i, stop - i);
                i = stop;
            } else {
                current += c;
                ++i;
            }
        } else if (c == QLatin1Char(';')) {
            if (isTrigger(current)) {
                const QString trimmed = current.trimmed();
                if (!trimmed.endsWith(QLatin1String("END"), Qt::CaseInsensitive)
                    || !startsWithWord(trimmed, trimmed.size() - 3, QLatin1String("END"))) {
                    current += c;
                    ++i;
                    continue;
                }
            }
            flush();
            ++i;
        } else {
            current += c;
            ++i;
        }
    }
    flush();
    return out;
}

bool RunScriptBatches(db::Connection& conn, const QString& script, db::DbError* error)
{
    db::Transaction t(conn);
    auto fail = [&](const db::DbError& e) {
        if (error)
            *error = e;
        return false;
    };
    if (!t.active())
        return fail(conn.lastError());
    for (const QString& batch : SplitScriptBatches(script))
        for (const QString& statement : SplitScriptStatements(conn.dialect().expandDdl(batch)))
            if (!conn.execute(statement))
                return fail(conn.lastError());
    if (!t.commit())
        return fail(conn.lastError());
    return true;
}

QString CSql::CreateFieldList(const db::Recordset& rstRecordset, const QString& strFieldSep, const QString& ExcludeFields)
{
    QStringList excluded;
    for (const QString& word : ExcludeFields.split(QRegularExpression(QStringLiteral("[\\s,;]+")), Qt::SkipEmptyParts))
        excluded << word.toUpper();
    QStringList names;
    for (int i = 0; i < rstRecordset.fieldCount(); ++i) {
        const QString name = rstRecordset.fieldName(i);
        if (!excluded.contains(name.toUpper()))
            names << name;
    }
    return names.join(strFieldSep);
}

QString CSql::DuplicateStructure(const QString& strServer, const QString& strLogin, const QString& strPwd,
                                 const QString& strDatabase, const QString& strTable, const QString& strDestinTable)
{
    db::Connection c;
    SessionValues& s = gSession();
    if (!CreateDBConnection(c, strServer, strDatabase, strLogin, strPwd, 90, s.LastErrNumber, s.LastErrDescription, 0)) {
        showError(s.LastErrNumber, s.LastErrDescription);
        return QString();
    }
    const db::Dialect& d = c.dialect();
    const bool temporary = strDestinTable.startsWith(QLatin1Char('#'));
    const QString base = temporary ? strDestinTable.mid(1) : strDestinTable;
    const QString name = temporary ? d.tempTableName(base) : base;
    const QString destination = db::Dialect::quoteIdentifier(c.engine() == db::Engine::PostgreSQL ? name.toLower() : name);
    if (destination.isEmpty())
        return QString();
    db::DbError e;
    const QList<db::Dialect::ColumnModel> columns = d.columnModel(c, strTable.trimmed(), &e);
    if (columns.isEmpty())
        return QString();
    QStringList parts;
    for (const db::Dialect::ColumnModel& m : columns) {
        QString part = db::Dialect::quoteIdentifier(c.engine() == db::Engine::PostgreSQL ? m.name.toLower() : m.name)
                       + QLatin1Char(' ');
        qint64 next = 1;
        if (m.identity) {
            // Rows copied across keep their numbers; new ones follow them.
            const QVariant last = c.scalar(QStringLiteral("SELECT MAX(%1) FROM %2")
                                               .arg(db::Dialect::quoteIdentifier(c.engine() == db::Engine::PostgreSQL
                                                                                     ? m.name.toLower()
                                                                                     : m.name),
                                                    db::Dialect::quoteIdentifier(c.engine() == db::Engine::PostgreSQL
                                                                                     ? strTable.trimmed().toLower()
                                                                                     : strTable.trimmed())));
            next = db::Field(last, true).toLongLong() + 1;
        }
        parts << part + d.copiedColumnType(m, next);
    }
    return (temporary ? d.createTempTable() : QStringLiteral("CREATE TABLE")) + QLatin1Char(' ') + destination
           + QStringLiteral(" (\n    ") + parts.join(QStringLiteral(",\n    ")) + QStringLiteral("\n)");
}

bool CSql::RunScript(const QString& DBName, const QString& rtfScript)
{
    BusyCursor busy;
    db::Connection c;
    db::DbError e;
    if (!isSuiteDatabase(DBName, &e) || !openSession(c, DBName, 600, &e) || !RunScriptBatches(c, rtfScript, &e)) {
        showError(e);
        return false;
    }
    return true;
}

bool CSql::CreateStoredProcedures(db::Connection& connActiva, const QString& strToCreate, db::DbError* error)
{
    if (!connActiva.isOpen())
        return db::fail(error, connActiva.lastError().isError() ? connActiva.lastError()
                                                                : db::DbError::other(db::kOpenFailedNumber, QStringLiteral("A ligação não está aberta")));
    // One transaction for every drop and create: an object whose new text
    // the server refuses keeps its old one.
    db::Transaction t(connActiva);
    if (!t.active())
        return db::fail(error, connActiva.lastError());
    static const QRegularExpression create(QStringLiteral("\\bcreate\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression object(
        QStringLiteral("^create\\s+(?:or\\s+replace\\s+)?(procedure|proc|function|view|trigger)\\s+"
                       "(?:\\[?dbo\\]?\\.)?\\[?([A-Za-z_][A-Za-z0-9_]*)\\]?"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& piece : SplitScriptBatches(strToCreate)) {
        const auto at = create.match(piece);
        if (!at.hasMatch())
            continue;
        const QString statement = piece.mid(at.capturedStart());
        // Only what the script makes again is dropped first.
        const auto m = object.match(statement);
        if (m.hasMatch()) {
            const QString drop = connActiva.dialect().dropObjectStatement(m.captured(1), m.captured(2));
            if (!drop.isEmpty() && !connActiva.execute(drop))
                return db::fail(error, connActiva.lastError());
        }
        if (!connActiva.execute(statement))
            return db::fail(error, connActiva.lastError());
    }
    return t.commit() || db::fail(error, connActiva.lastError());
}

bool CSql::OLD_CreateStoredProcedures(const QString& DBName, const QString& rtfScript)
{
    BusyCursor busy;
    db::Connection c;
    if (!isSuiteDatabase(DBName) || !openSession(c, DBName, 600))
        return false;
    db::Transaction t(c);
    if (!t.active() || !gEDiv().RunSQL(c, rtfScript))
        return false;
    return t.commit();
}
