#include "platform/db/recordset.h"

#include <QSqlError>
#include <QSqlQuery>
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

Recordset Recordset::fromQuery(std::unique_ptr<QSqlQuery> query, bool postgres)
{
    Recordset rs;
    rs.m_postgres = postgres;
    rs.m_query = std::move(query);
    rs.m_record = rs.m_query->record();
    rs.m_row = 0;
    rs.m_eof = true;
    if (rs.m_query->isSelect() && rs.m_query->next()) {
        rs.m_eof = false;
        rs.m_row = 1;
        rs.m_record = rs.m_query->record();
    } else if (rs.m_query->lastError().type() != QSqlError::NoError) {
        rs.m_error = DbError::fromSql(rs.m_query->lastError(), postgres);
    }
    return rs;
}

void Recordset::moveNext()
{
    if (m_eof || !m_query)
        return;
    if (m_query->next()) {
        ++m_row;
        m_record = m_query->record();
    } else {
        m_eof = true;
        if (m_query->lastError().type() != QSqlError::NoError)
            m_error = DbError::fromSql(m_query->lastError(), m_postgres);
    }
}

bool Recordset::hasField(const QString& name) const
{
    return m_record.indexOf(name) >= 0;
}

Field Recordset::field(const QString& name) const
{
    const int i = m_record.indexOf(name);
    if (i < 0) {
        qCWarning(lcRecordset) << "no column" << name;
        return Field();
    }
    return field(i);
}

Field Recordset::field(int index) const
{
    if (index < 0 || index >= m_record.count())
        return Field();
    if (m_eof)
        return Field(QVariant(), true);
    return Field(m_record.value(index), true);
}

int Recordset::fieldCount() const { return m_record.count(); }
QString Recordset::fieldName(int index) const { return m_record.fieldName(index); }

void Recordset::close()
{
    if (m_query)
        m_query->finish();
    m_query.reset();
    m_eof = true;
}

}  // namespace db
