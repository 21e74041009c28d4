#include "platform/db/engine_session.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace db::detail {

namespace {

// PostgreSQL type numbers of the columns the suite reads.
enum : Oid {
    kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700, kFloat8 = 701,
    kDate = 1082, kTime = 1083, kTimestamp = 1114, kTimestampTz = 1184, kNumeric = 1700
};

// A null text, byte array or date goes as Null, as Qt's drivers bound it.
bool isNullValue(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return true;
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDate:
        return static_cast<const QDate*>(v.constData())->isNull();
    case QMetaType::QTime:
        return static_cast<const QTime*>(v.constData())->isNull();
    case QMetaType::QDateTime:
        return static_cast<const QDateTime*>(v.constData())->isNull();
    default:
        return false;
    }
}

QVariant toEngineValue(const QVariant& v, Engine engine)
{
    if (isNullValue(v))
        return QVariant();
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    default:
        break;
    }
    if (v.metaType().id() >= QMetaType::User) {
        // Money travels exactly as decimal text to NUMERIC columns; SQLite keeps
        // it as REAL, and a double compares as a number where text would not.
        if (engine == Engine::PostgreSQL && v.canConvert<QString>())
            return v.toString();
        if (v.canConvert<double>())
            return v.toDouble();
        return v.toString();
    }
    return v;
}

const QString& closedText()
{
    static const QString t = QStringLiteral("A ligação não está aberta");
    return t;
}

DbError closedError() { return DbError::other(kOpenFailedNumber, closedText()); }

DbError liteError(sqlite3* db)
{
    return DbError::fromEngine(false, QString::number(sqlite3_extended_errcode(db)),
                               QString::fromUtf8(sqlite3_errmsg(db)), false);
}

bool blankTail(const char* tail)
{
    for (; tail && *tail; ++tail) {
        if (*tail == '-' && tail[1] == '-') {
            while (*tail && *tail != '\n')
                ++tail;
            if (!*tail)
                break;
        } else if (!std::isspace(static_cast<unsigned char>(*tail)) && *tail != ';') {
            return false;
        }
    }
    return true;
}

QDateTime pgTimestamp(const char* text, bool withZone)
{
    QString s = QString::fromLatin1(text);
    s.replace(QLatin1Char(' '), QLatin1Char('T'));
    if (withZone) {
        // "+01" is not ISO's "+01:00".
        const qsizetype sign = qMax(s.lastIndexOf(QLatin1Char('+')), s.lastIndexOf(QLatin1Char('-')));
        if (sign > 10 && s.size() - sign == 3)
            s += QStringLiteral(":00");
        return QDateTime::fromString(s, Qt::ISODateWithMs).toLocalTime();
    }
    return QDateTime::fromString(s, Qt::ISODateWithMs);
}

// Values sent to PostgreSQL: text, except bytes, which go as they are.
struct PgParams {
    std::vector<QByteArray> data;
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;

    explicit PgParams(const QVariantList& params)
    {
        const qsizetype n = params.size();
        data.resize(n);
        values.resize(n);
        lengths.resize(n);
        formats.resize(n);
        for (qsizetype i = 0; i < n; ++i) {
            const QVariant v = toEngineValue(params.at(i), Engine::PostgreSQL);
            formats[i] = 0;
            if (v.isNull()) {
                values[i] = nullptr;
                lengths[i] = 0;
                continue;
            }
            switch (v.metaType().id()) {
            case QMetaType::QByteArray:
                data[i] = v.toByteArray();
                formats[i] = 1;
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                data[i] = QByteArray::number(v.toDouble(), 'g', 17);
                break;
            default:
                data[i] = v.toString().toUtf8();
                break;
            }
            values[i] = data[i].constData();
            lengths[i] = int(data[i].size());
        }
    }
    int count() const { return int(values.size()); }
};

}  // namespace

Handle::~Handle() { unregister(); }

void Handle::attach(Session* s)
{
    m_session = s;
    s->m_handles.push_back(this);
}

void Handle::unregister()
{
    if (!m_session)
        return;
    auto& hs = m_session->m_handles;
    const auto it = std::find(hs.rbegin(), hs.rend(), this);
    if (it != hs.rend())
        hs.erase(std::next(it).base());
    m_session = nullptr;
}

LiteStatement::~LiteStatement()
{
    if (stmt)
        sqlite3_finalize(stmt);
}

// --- SQLite rows -----------------------------------------------------------

class LiteRows : public RowSource {
public:
    LiteRows(Session* s, std::shared_ptr<LiteStatement> st) : m_st(std::move(st))
    {
        attach(s);
        m_run = m_st->run;
        m_st->busy = true;
        m_columns = sqlite3_column_count(m_st->stmt);
    }
    ~LiteRows() override { finish(); }

    void detach() override
    {
        finish();
        m_st.reset();
        unregister();
    }

    bool next(DbError* error) override
    {
        if (!current())
            return false;
        const int rc = sqlite3_step(m_st->stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE && error)
            *error = liteError(sqlite3_db_handle(m_st->stmt));
        finish();
        return false;
    }

    int columnCount() const override { return m_columns; }
    QString columnName(int i) const override
    {
        return m_st && m_st->stmt ? QString::fromUtf8(sqlite3_column_name(m_st->stmt, i)) : QString();
    }

    bool isNull(int i) const override
    {
        return !current() || sqlite3_column_type(m_st->stmt, i) == SQLITE_NULL;
    }

    bool text(int i, QString* out) const override
    {
        if (!current())
            return false;
        switch (sqlite3_column_type(m_st->stmt, i)) {
        case SQLITE_NULL:
            *out = QString();
            return true;
        case SQLITE_TEXT:
            *out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_st->stmt, i)),
                                     sqlite3_column_bytes(m_st->stmt, i));
            return true;
        default:
            return false;
        }
    }

    std::shared_ptr<ColumnNames> knownNames() override
    {
        if (!m_st || !m_st->stmt)
            return nullptr;
        const int reprepared = sqlite3_stmt_status(m_st->stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
        if (!m_st->names || m_st->reprepared != reprepared) {
            m_st->names = std::make_shared<ColumnNames>();
            m_st->reprepared = reprepared;
        }
        return m_st->names;
    }

    QVariant value(int i) const override
    {
        if (!current())
            return QVariant();
        sqlite3_stmt* st = m_st->stmt;
        switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER:
            return QVariant(qint64(sqlite3_column_int64(st, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(st, i));
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(st, i)));
        }
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(st, i));
            return QVariant(QByteArray(bytes, sqlite3_column_bytes(st, i)));
        }
        default:
            return QVariant();
        }
    }

private:
    bool current() const { return m_live && m_st && m_st->run == m_run; }

    void finish()
    {
        if (current()) {
            sqlite3_reset(m_st->stmt);
            m_st->busy = false;
        }
        m_live = false;
    }

    std::shared_ptr<LiteStatement> m_st;
    quint64 m_run = 0;
    int m_columns = 0;
    bool m_live = true;
};

// --- PostgreSQL rows -------------------------------------------------------

class PgRows : public RowSource {
public:
    explicit PgRows(Session* s) { attach(s); }
    ~PgRows() override
    {
        discardWire();
        clearRows();
    }

    void detach() override
    {
        discardWire();
        clearRows();
        unregister();
    }

    bool next(DbError* error) override
    {
        if (m_cur && m_row + 1 < PQntuples(m_cur)) {
            ++m_row;
            return true;
        }
        clearCurrent();
        while (!m_queued.empty()) {
            m_cur = m_queued.front();
            m_queued.pop_front();
            m_row = 0;
            if (PQntuples(m_cur) > 0)
                return true;
            clearCurrent();
        }
        if (!m_onWire) {
            if (m_pending.isError() && error)
                *error = m_pending;
            m_pending = DbError();
            return false;
        }
        PGresult* res = PQgetResult(m_session->pg());
        if (res && !m_started)
            takeColumns(res);
        m_started = true;
        return take(res, error);
    }

    // Another statement must run: the rows still on the wire are read now.
    void bufferRest()
    {
        if (!m_onWire)
            return;
        while (PGresult* res = PQgetResult(m_session->pg())) {
            const ExecStatusType st = PQresultStatus(res);
            if (!m_started) {
                takeColumns(res);
                m_started = true;
            }
            if (st == PGRES_SINGLE_TUPLE) {
                m_queued.push_back(res);
                continue;
            }
            if (st == PGRES_FATAL_ERROR && !m_pending.isError())
                m_pending = m_session->pgError(res);
            PQclear(res);
        }
        endWire();
    }

    int columnCount() const override { return int(m_types.size()); }
    QString columnName(int i) const override { return i >= 0 && i < m_names.size() ? m_names.at(i) : QString(); }

    bool isNull(int i) const override { return !m_cur || PQgetisnull(m_cur, m_row, i); }

    QVariant value(int i) const override
    {
        if (!m_cur || PQgetisnull(m_cur, m_row, i))
            return QVariant();
        const char* v = PQgetvalue(m_cur, m_row, i);
        switch (m_types[i]) {
        case kBool:
            return QVariant(v[0] == 't');
        case kInt8:
            return QVariant(qint64(std::strtoll(v, nullptr, 10)));
        case kInt2:
        case kInt4:
        case kOid:
            return QVariant(int(std::strtol(v, nullptr, 10)));
        case kFloat4:
        case kFloat8:
            return QVariant(std::strtod(v, nullptr));
        case kNumeric:
            // Exact: read as an amount by the caller, never through a double.
            return QVariant(QString::fromLatin1(v, PQgetlength(m_cur, m_row, i)));
        case kDate:
            return QVariant(QDate::fromString(QString::fromLatin1(v), Qt::ISODate));
        case kTime:
            return QVariant(QTime::fromString(QString::fromLatin1(v), Qt::ISODateWithMs));
        case kTimestamp:
            return QVariant(pgTimestamp(v, false));
        case kTimestampTz:
            return QVariant(pgTimestamp(v, true));
        case kBytea: {
            size_t n = 0;
            unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &n);
            QByteArray bytes(reinterpret_cast<const char*>(raw), qsizetype(n));
            PQfreemem(raw);
            return QVariant(bytes);
        }
        default:
            return QVariant(QString::fromUtf8(v, PQgetlength(m_cur, m_row, i)));
        }
    }

private:
    void takeColumns(const PGresult* res)
    {
        const int n = PQnfields(res);
        m_types.resize(n);
        m_names.reserve(n);
        for (int i = 0; i < n; ++i) {
            m_types[i] = PQftype(res, i);
            m_names << QString::fromUtf8(PQfname(res, i));
        }
    }

    bool take(PGresult* res, DbError* error)
    {
        if (!res) {
            endWire();
            return false;
        }
        switch (PQresultStatus(res)) {
        case PGRES_SINGLE_TUPLE:
            m_cur = res;
            m_row = 0;
            return true;
        case PGRES_FATAL_ERROR:
        case PGRES_BAD_RESPONSE:
        case PGRES_NONFATAL_ERROR:
            if (error)
                *error = m_session->pgError(res);
            break;
        default:
            break;
        }
        PQclear(res);
        discardWire();
        return false;
    }

    void discardWire()
    {
        if (!m_onWire || !m_session)
            return;
        while (PGresult* res = PQgetResult(m_session->pg()))
            PQclear(res);
        endWire();
    }

    void endWire()
    {
        m_onWire = false;
        if (m_session && m_session->m_streaming == this)
            m_session->m_streaming = nullptr;
    }

    void clearCurrent()
    {
        if (m_cur)
            PQclear(m_cur);
        m_cur = nullptr;
    }

    void clearRows()
    {
        clearCurrent();
        for (PGresult* r : m_queued)
            PQclear(r);
        m_queued.clear();
    }

    friend class Session;
    PGresult* m_cur = nullptr;
    int m_row = 0;
    std::deque<PGresult*> m_queued;
    std::vector<Oid> m_types;
    QStringList m_names;
    DbError m_pending;
    bool m_onWire = true;
    bool m_started = false;
};

// --- Session ---------------------------------------------------------------

Session::~Session()
{
    releaseAll();
    m_noted.clear();
}

void Session::releaseAll()
{
    while (!m_handles.empty())
        m_handles.back()->detach();
    m_streaming = nullptr;
}

void Session::settle()
{
    if (m_streaming)
        m_streaming->bufferRest();
}

Session::Noted* Session::noteStatement(const QString& sql)
{
    ++m_statements;
    enum : quint8 { Temporaries = 1, SessionLocks = 2, ChangesConnection = 4, ChangesSchema = 8 };
    // Most texts come again and again: each is searched once.
    quint8 marks = 0;
    auto it = m_noted.find(sql);
    if (it != m_noted.end()) {
        marks = it.value().marks;
    } else {
        if (sql.contains(QLatin1String("temp"), Qt::CaseInsensitive))
            marks |= Temporaries;
        if (sql.contains(QLatin1String("advisory"), Qt::CaseInsensitive))
            marks |= SessionLocks;
        if (sql.contains(QLatin1String("locking_mode"), Qt::CaseInsensitive)
            || sql.contains(QLatin1String("attach"), Qt::CaseInsensitive))
            marks |= ChangesConnection;
        const QStringView head = QStringView(sql).trimmed();
        for (const char* word : {"CREATE", "ALTER", "DROP"})
            if (head.startsWith(QLatin1String(word), Qt::CaseInsensitive))
                marks |= ChangesSchema;
        if (m_noted.size() >= 512) {
            m_noted.clear();
            m_liteCached = 0;
        }
        it = m_noted.insert(sql, Noted{marks, nullptr});
    }
    Noted* noted = &it.value();
    if (marks & Temporaries)
        m_mayHoldTemporaries = true;
    if ((marks & SessionLocks) && m_pg)
        m_mayHoldSessionLocks = true;
    // A changed locking mode or set of attached files is not handed on.
    if ((marks & ChangesConnection) && m_lite)
        m_changedConnection = true;
    // A read prepared before a table changed could answer in its old shape:
    // the reads are prepared again (the old ones go with the connection).
    if (marks & ChangesSchema)
        m_pgQueries.clear();
    return noted;
}

QByteArray Session::pgQueryName(const QString& sql, DbError* error)
{
    const auto it = m_pgQueries.constFind(sql);
    if (it != m_pgQueries.constEnd())
        return it.value();
    settle();
    const QByteArray name = "qv_q" + QByteArray::number(++m_nextQuery);
    PGresult* res = PQprepare(m_pg, name.constData(), pgText(sql, true).constData(), 0, nullptr);
    const bool ok = res && PQresultStatus(res) == PGRES_COMMAND_OK;
    if (!ok)
        *error = fail(res ? pgError(res) : lastEngineError());
    PQclear(res);
    if (!ok)
        return QByteArray();
    // A prepared read holds nothing for the next user of a pooled
    // connection: it is kept when the connection goes back to the pool.
    // Texts built from data must not pile up: the forgotten ones stay on the
    // server until the connection ends.
    if (m_pgQueries.size() >= 256)
        m_pgQueries.clear();
    m_pgQueries.insert(sql, name);
    return name;
}

DbError Session::fail(DbError e)
{
    if (e.kind == DbError::Kind::Connection)
        m_broken = true;
    return e;
}

DbError Session::lastEngineError() const
{
    if (m_pg)
        return DbError::fromEngine(true, QString(), QString::fromUtf8(PQerrorMessage(m_pg)).trimmed(),
                                   PQstatus(m_pg) == CONNECTION_BAD);
    return liteError(m_lite);
}

DbError Session::pgError(const PGresult* result) const
{
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    QString text = QString::fromUtf8(PQresultErrorMessage(result));
    if (text.isEmpty())
        text = QString::fromUtf8(PQerrorMessage(m_pg));
    const QString code = state ? QString::fromLatin1(state) : QString();
    if (!code.isEmpty())
        text += QLatin1Char('(') + code + QLatin1Char(')');
    DbError e = DbError::fromEngine(true, code, text.trimmed(), PQstatus(m_pg) == CONNECTION_BAD);
    if (e.kind == DbError::Kind::Connection)
        m_broken = true;
    return e;
}

std::shared_ptr<LiteStatement> Session::liteStatement(const QString& sql, bool cached, DbError* error, Noted* noted)
{
    // The cache lives in the noted texts: a text is looked up once per run.
    if (!noted)
        cached = false;
    if (cached && noted->lite && !noted->lite->busy)
        return noted->lite;
    const QByteArray text = sql.toUtf8();
    auto st = std::make_shared<LiteStatement>();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(m_lite, text.constData(), int(text.size()), cached ? SQLITE_PREPARE_PERSISTENT : 0,
                                      &st->stmt, &tail);
    if (rc != SQLITE_OK) {
        *error = fail(liteError(m_lite));
        return nullptr;
    }
    if (!st->stmt) {
        *error = DbError::other(kOpenFailedNumber, QStringLiteral("Instrução vazia"));
        return nullptr;
    }
    if (!blankTail(tail)) {
        *error = DbError::fromEngine(false, QString::number(SQLITE_MISUSE),
                                     QStringLiteral("Não é possível executar várias instruções de uma vez"), false);
        return nullptr;
    }
    if (cached && !noted->lite) {
        // Statements made from data-built text must not pile up.
        if (m_liteCached >= 128) {
            m_liteCached = 0;
            for (Noted& n : m_noted) {
                if (n.lite && !n.lite->busy)
                    n.lite.reset();
                if (n.lite)
                    ++m_liteCached;
            }
        }
        noted->lite = st;
        ++m_liteCached;
    }
    return st;
}

bool Session::bindLite(sqlite3_stmt* stmt, const QVariantList& params, DbError* error)
{
    const int n = sqlite3_bind_parameter_count(stmt);
    if (n != params.size()) {
        *error = DbError::fromEngine(false, QString::number(SQLITE_RANGE),
                                     QStringLiteral("O número de valores não corresponde à instrução"), false);
        return false;
    }
    for (int i = 0; i < n; ++i) {
        const QVariant v = toEngineValue(params.at(i), Engine::SQLite);
        int rc;
        if (v.isNull()) {
            rc = sqlite3_bind_null(stmt, i + 1);
        } else {
            switch (v.metaType().id()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::LongLong:
            case QMetaType::Long:
                rc = sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
                break;
            case QMetaType::ULongLong:
            case QMetaType::ULong:
                rc = sqlite3_bind_int64(stmt, i + 1, qint64(v.toULongLong()));
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(stmt, i + 1, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                rc = sqlite3_bind_blob(stmt, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QString s = v.toString();
                rc = sqlite3_bind_text16(stmt, i + 1, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK) {
            *error = liteError(m_lite);
            return false;
        }
    }
    return true;
}

QByteArray Session::pgText(const QString& sql, bool numbered) const
{
    if (!numbered)
        return sql.toUtf8();
    // "?" places become $1, $2, ... outside quoted text and comments.
    QString out;
    out.reserve(sql.size() + 16);
    int n = 0;
    const qsizetype len = sql.size();
    for (qsizetype i = 0; i < len; ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = sql.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? len - 1 : end;
            out += QStringView(sql).mid(i, stop - i + 1);
            i = stop;
        } else if (c == QLatin1Char('-') && i + 1 < len && sql.at(i + 1) == QLatin1Char('-')) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            const qsizetype stop = end < 0 ? len - 1 : end;
            out += QStringView(sql).mid(i, stop - i + 1);
            i = stop;
        } else if (c == QLatin1Char('?')) {
            out += QLatin1Char('$') + QString::number(++n);
        } else {
            out += c;
        }
    }
    return out.toUtf8();
}

bool Session::sendPg(const QByteArray& text, const QVariantList& params, const QByteArray& prepared, DbError* error)
{
    settle();
    int sent;
    if (!prepared.isEmpty()) {
        const PgParams p(params);
        sent = PQsendQueryPrepared(m_pg, prepared.constData(), p.count(), p.values.data(), p.lengths.data(),
                                   p.formats.data(), 0);
    } else if (params.isEmpty()) {
        sent = PQsendQuery(m_pg, text.constData());
    } else {
        const PgParams p(params);
        sent = PQsendQueryParams(m_pg, text.constData(), p.count(), nullptr, p.values.data(), p.lengths.data(),
                                 p.formats.data(), 0);
    }
    if (!sent) {
        *error = fail(lastEngineError());
        return false;
    }
    return true;
}

bool Session::drainPg(qint64* rowsAffected, DbError* error)
{
    DbError first;
    while (PGresult* res = PQgetResult(m_pg)) {
        switch (PQresultStatus(res)) {
        case PGRES_FATAL_ERROR:
        case PGRES_BAD_RESPONSE:
            if (!first.isError())
                first = pgError(res);
            break;
        default:
            if (rowsAffected)
                *rowsAffected = std::strtoll(PQcmdTuples(res), nullptr, 10);
            break;
        }
        PQclear(res);
    }
    if (first.isError()) {
        *error = fail(first);
        return false;
    }
    return true;
}

bool Session::execute(const QString& sql, const QVariantList& params, qint64* rowsAffected, DbError* error)
{
    Noted* noted = noteStatement(sql);
    if (rowsAffected)
        *rowsAffected = 0;
    if (m_pg) {
        if (!sendPg(pgText(sql, !params.isEmpty()), params, QByteArray(), error))
            return false;
        return drainPg(rowsAffected, error);
    }
    std::shared_ptr<LiteStatement> st = liteStatement(sql, true, error, noted);
    if (!st || !bindLite(st->stmt, params, error))
        return false;
    int rc;
    do
        rc = sqlite3_step(st->stmt);
    while (rc == SQLITE_ROW);
    const bool ok = rc == SQLITE_DONE;
    if (!ok)
        *error = fail(liteError(m_lite));
    else if (rowsAffected)
        *rowsAffected = sqlite3_changes64(m_lite);
    sqlite3_reset(st->stmt);
    return ok;
}

std::unique_ptr<RowSource> Session::query(const QString& sql, const QVariantList& params, DbError* error)
{
    Noted* noted = noteStatement(sql);
    if (m_pg) {
        // A read with values is parsed and planned once per connection: the
        // same texts come again with other values.
        QByteArray prepared;
        if (!params.isEmpty()) {
            prepared = pgQueryName(sql, error);
            if (prepared.isEmpty())
                return nullptr;
        }
        if (!sendPg(prepared.isEmpty() ? pgText(sql, false) : QByteArray(), params, prepared, error))
            return nullptr;
        PQsetSingleRowMode(m_pg);
        auto rows = std::make_unique<PgRows>(this);
        m_streaming = rows.get();
        return rows;
    }
    std::shared_ptr<LiteStatement> st = liteStatement(sql, true, error, noted);
    if (!st || !bindLite(st->stmt, params, error))
        return nullptr;
    return std::make_unique<LiteRows>(this, std::move(st));
}

std::unique_ptr<Session::Prepared> Session::prepare(const QString& sql, DbError* error)
{
    noteStatement(sql);
    auto p = std::unique_ptr<Prepared>(new Prepared);
    if (m_pg) {
        settle();
        p->m_pgName = "qv_st" + QByteArray::number(++m_nextPrepared);
        PGresult* res = PQprepare(m_pg, p->m_pgName.constData(), pgText(sql, true).constData(), 0, nullptr);
        const bool ok = res && PQresultStatus(res) == PGRES_COMMAND_OK;
        if (!ok)
            *error = fail(res ? pgError(res) : lastEngineError());
        PQclear(res);
        if (!ok)
            return nullptr;
        m_preparedOnServer = true;
    } else {
        p->m_lite = liteStatement(sql, false, error);
        if (!p->m_lite)
            return nullptr;
    }
    p->attach(this);
    return p;
}

Session::Prepared::~Prepared()
{
    if (m_session && m_session->pg() && !m_session->broken()) {
        m_session->settle();
        PQclear(PQexec(m_session->pg(), ("DEALLOCATE " + m_pgName).constData()));
    }
}

void Session::Prepared::detach()
{
    m_lite.reset();
    unregister();
}

bool Session::Prepared::exec(const QVariantList& params, qint64* rowsAffected, DbError* error)
{
    if (rowsAffected)
        *rowsAffected = 0;
    if (!m_session) {
        *error = closedError();
        return false;
    }
    ++m_session->m_statements;
    if (m_session->pg()) {
        if (!m_session->sendPg(QByteArray(), params, m_pgName, error))
            return false;
        return m_session->drainPg(rowsAffected, error);
    }
    sqlite3_stmt* st = m_lite->stmt;
    ++m_lite->run;  // rows still read from an earlier run end here
    m_lite->busy = false;
    sqlite3_reset(st);
    if (!m_session->bindLite(st, params, error))
        return false;
    int rc;
    do
        rc = sqlite3_step(st);
    while (rc == SQLITE_ROW);
    const bool ok = rc == SQLITE_DONE;
    if (!ok)
        *error = m_session->fail(liteError(m_session->lite()));
    else if (rowsAffected)
        *rowsAffected = sqlite3_changes64(m_session->lite());
    sqlite3_reset(st);
    return ok;
}

std::unique_ptr<RowSource> Session::Prepared::query(const QVariantList& params, DbError* error)
{
    if (!m_session) {
        *error = closedError();
        return nullptr;
    }
    Session* s = m_session;
    ++s->m_statements;
    if (s->pg()) {
        if (!s->sendPg(QByteArray(), params, m_pgName, error))
            return nullptr;
        PQsetSingleRowMode(s->pg());
        auto rows = std::make_unique<PgRows>(s);
        s->m_streaming = rows.get();
        return rows;
    }
    ++m_lite->run;
    m_lite->busy = false;
    sqlite3_reset(m_lite->stmt);
    if (!s->bindLite(m_lite->stmt, params, error))
        return nullptr;
    return std::make_unique<LiteRows>(s, m_lite);
}

}  // namespace db::detail
