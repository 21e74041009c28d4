#include "platform/db/recordset.h"

#include "platform/db/engine_session.h"

#include <QLoggingCategory>
#include <cmath>

Q_LOGGING_CATEGORY(lcRecordset, "quorvath.db.recordset")

namespace db {

QString Field::toString() const
{
    if (isNull())
        return QString();
    switch (m_value.metaType().id()) {
    case QMetaType::QDate:
        return m_value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return m_value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
        return m_value.toString();
    }
}

int Field::toInt(bool* ok) const
{
    if (isNull()) {
        if (ok)
            *ok = false;
        return 0;
    }
    bool good = false;
    int v = m_value.toInt(&good);
    if (!good) {
        // PostgreSQL numerics and SQLite reals arrive as text or double.
        const double d = m_value.toDouble(&good);
        if (good && d >= -2147483648.0 && d <= 2147483647.0)
            v = int(d);
        else
            good = false;
    }
    if (ok)
        *ok = good;
    return good ? v : 0;
}

qint64 Field::toLongLong(bool* ok) const
{
    if (isNull()) {
        if (ok)
            *ok = false;
        return 0;
    }
    bool good = false;
    qint64 v = m_value.toLongLong(&good);
    if (!good) {
        const double d = m_value.toDouble(&good);
        if (good && d >= -9.2e18 && d <= 9.2e18)
            v = qint64(d);
        else
            good = false;
    }
    if (ok)
        *ok = good;
    return good ? v : 0;
}

double Field::toDouble(bool* ok) const
{
    if (isNull()) {
        if (ok)
            *ok = false;
        return 0.0;
    }
    return m_value.toDouble(ok);
}

bool Field::toBool() const
{
    if (isNull())
        return false;
    if (m_value.metaType().id() == QMetaType::Bool)
        return m_value.toBool();
    bool ok = false;
    const double d = m_value.toDouble(&ok);
    if (ok)
        return d != 0.0;
    const QString s = m_value.toString().trimmed().toLower();
    return s == QLatin1String("true") || s == QLatin1String("t");
}

std::optional<qint16> Field::parseSmallInt(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    const double r = std::nearbyint(d);
    if (r < -32768.0 || r > 32767.0)
        return std::nullopt;
    return qint16(r);
}

QDate Field::parseDate(const QVariant& v)
{
    if (v.isNull())
        return QDate();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString s = v.toString().trimmed();
    return QDate::fromString(s.left(10), Qt::ISODate);
}

QDateTime Field::parseDateTime(const QVariant& v)
{
    if (v.isNull())
        return QDateTime();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().startOfDay();
    QString s = v.toString().trimmed();
    if (s.size() == 10)
        return QDate::fromString(s, Qt::ISODate).startOfDay();
    s.replace(QLatin1Char(' '), QLatin1Char('T'));
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, Qt::ISODate);
    return dt;
}

QDate Field::toDate() const { return isNull() ? QDate() : parseDate(m_value); }
QDateTime Field::toDateTime() const { return isNull() ? QDateTime() : parseDateTime(m_value); }

Recordset::Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset() = default;

Recordset Recordset::failed(DbError error)
{
    Recordset rs;
    rs.m_error = std::move(error);
    return rs;
}

Recordset Recordset::fromSource(std::unique_ptr<detail::RowSource> rows)
{
    Recordset rs;
    rs.m_rows = std::move(rows);
    rs.m_row = 0;
    rs.m_eof = !rs.m_rows->next(&rs.m_error);
    if (!rs.m_eof)
        rs.m_row = 1;
    rs.m_columns = rs.m_rows->columnCount();
    return rs;
}

void Recordset::moveNext()
{
    if (m_eof || !m_rows)
        return;
    if (m_rows->next(&m_error))
        ++m_row;
    else
        m_eof = true;
}

namespace {

// Case-blind hash of a column name, so that most names are told apart
// without a full comparison.
quint32 foldHash(QStringView name)
{
    quint32 h = 2166136261u;
    for (const QChar c : name) {
        char16_t u = c.unicode();
        if (u < 128) {
            if (u >= 'A' && u <= 'Z')
                u += 'a' - 'A';
        } else {
            u = QChar::toCaseFolded(u);
        }
        h = (h ^ u) * 16777619u;
    }
    return h;
}

}  // namespace

void Recordset::loadNames() const
{
    if (m_names || !m_rows)
        return;
    // A statement run again has the same columns: what an earlier run
    // learnt of them serves.
    m_names = m_rows->knownNames();
    if (m_names && int(m_names->columns.size()) == m_columns)
        return;
    if (!m_names)
        m_names = std::make_shared<detail::ColumnNames>();
    m_names->hits.clear();
    m_names->columns.resize(m_columns);
    for (int i = 0; i < m_columns; ++i) {
        m_names->columns[i].name = m_rows->columnName(i);
        m_names->columns[i].fold = foldHash(m_names->columns[i].name);
    }
}

int Recordset::indexOf(const QString& name) const
{
    loadNames();
    if (!m_names)
        return -1;
    // Names written in the code as literals keep their address: remember
    // where each one was found.
    const bool literal = !name.data_ptr().isMutable() && !name.isEmpty();
    auto& hits = m_names->hits;
    if (literal) {
        const auto h = hits.find(name.constData());
        if (h != hits.end() && h->second.size == name.size())
            return h->second.index;
    }
    const quint32 fold = foldHash(name);
    int found = -1;
    for (int i = 0; i < int(m_names->columns.size()); ++i) {
        const detail::ColumnNames::Column& c = m_names->columns[i];
        if (c.fold == fold && QString::compare(c.name, name, Qt::CaseInsensitive) == 0) {
            found = i;
            break;
        }
    }
    if (literal && hits.size() < 512)
        hits[name.constData()] = {name.size(), found};
    return found;
}

Field Recordset::field(const QString& name) const
{
    const int i = indexOf(name);
    if (i < 0) {
        qCWarning(lcRecordset) << "no column" << name;
        return Field();
    }
    return field(i);
}

Field Recordset::field(int index) const
{
    if (index < 0 || index >= m_columns)
        return Field();
    if (m_eof || !m_rows)
        return Field(QVariant(), true);
    return Field(m_rows->value(index), true);
}

QString Recordset::fieldText(int index) const
{
    if (index >= 0 && index < m_columns && !m_eof && m_rows) {
        QString text;
        if (m_rows->text(index, &text))
            return text;
    }
    return field(index).toString();
}

QString Recordset::fieldName(int index) const
{
    if (index < 0 || index >= m_columns)
        return QString();
    loadNames();
    return m_names && index < int(m_names->columns.size()) ? m_names->columns[index].name : QString();
}

void Recordset::close()
{
    loadNames();
    m_rows.reset();
    m_eof = true;
}

}  // namespace db
