#include "common/ediv.h"

#include "platform/db/dialect.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>

namespace {

enum class ValueKind { Number, Text, Other };

ValueKind valueKind(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return ValueKind::Other;
    switch (v.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return ValueKind::Number;
    case QMetaType::QString:
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return ValueKind::Text;
    default:
        break;
    }
    if (v.metaType() == QMetaType::fromType<Currency>())
        return ValueKind::Number;
    return ValueKind::Other;
}

// The caller's True/False values become -1/0 before they are written.
bool prepareValues(QVariantList& values)
{
    for (QVariant& v : values) {
        if (valueKind(v) == ValueKind::Other)
            return false;
        if (v.metaType().id() == QMetaType::Bool)
            v = v.toBool() ? -1 : 0;
    }
    return true;
}

bool validNames(const QString& table, const QStringList& fields)
{
    const QStringList parts = table.trimmed().split(QLatin1Char('.'));
    if (parts.size() > 2)
        return false;
    for (const QString& p : parts)
        if (!db::Dialect::isValidIdentifier(p))
            return false;
    for (const QString& f : fields)
        if (!db::Dialect::isValidIdentifier(f))
            return false;
    return !fields.isEmpty();
}

}  // namespace

QVariant EDiv::GetFieldValue(db::Connection& connTemp, const QString& strSQL, const QString& strField,
                             const QVariantList& params)
{
    QCoreApplication::processEvents();
    db::Recordset rs = connTemp.query(strSQL, params);
    if (!rs.ok())
        return nullValue();
    QVariant result;
    if (!IsVazio(rs)) {
        if (!rs.hasField(strField))
            return nullValue();
        result = rs.value(strField);
        if (result.isNull())
            result = nullValue();
    }
    rs.close();
    return result;
}

bool EDiv::IsVazio(const db::Recordset& rstRecordset)
{
    return rstRecordset.isOpen() && rstRecordset.bof() && rstRecordset.eof();
}

bool EDiv::RunSQL(db::Connection& conn, const QString& strSQL, const QVariantList& params)
{
    return conn.execute(strSQL, params);
}

bool EDiv::VerSeExiste(db::Connection& conn, const QString& strSQL, const QVariantList& params)
{
    db::Recordset rs = conn.query(strSQL, params);
    if (!rs.ok())
        return false;
    const bool found = !IsVazio(rs);
    rs.close();
    return found;
}

EDiv::Statement EDiv::InsertSQL(const QString& Tabela, const QStringList& aCampos, QVariantList& aValores)
{
    if (!validNames(Tabela, aCampos) || aCampos.size() != aValores.size() || !prepareValues(aValores))
        return Statement();
    QStringList marks;
    for (qsizetype i = 0; i < aValores.size(); ++i)
        marks << QStringLiteral("?");
    return Statement{QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(Tabela.trimmed(), aCampos.join(QLatin1Char(',')), marks.join(QStringLiteral(", "))),
                     aValores};
}

EDiv::Statement EDiv::InsertSQL(const QString& Tabela, const QStringList& aCampos, const QVariantList& aValores)
{
    QVariantList copy = aValores;
    return InsertSQL(Tabela, aCampos, copy);
}

EDiv::Statement EDiv::UpdateSQL(const QString& Tabela, const QStringList& aCampos, QVariantList& aValores,
                                const db::Filter& sWhere)
{
    if (!validNames(Tabela, aCampos) || aCampos.size() != aValores.size() || !prepareValues(aValores))
        return Statement();
    QStringList assignments;
    for (const QString& f : aCampos)
        assignments << f + QStringLiteral("=?");
    QString where;
    QVariantList params = aValores;
    // Without a condition the statement would change every row of the table.
    if (!sWhere.toSql(&where, &params) || where.isEmpty())
        return Statement();
    return Statement{QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(Tabela.trimmed(), assignments.join(QLatin1Char(',')), where),
                     params};
}

EDiv::Statement EDiv::UpdateSQL(const QString& Tabela, const QStringList& aCampos, const QVariantList& aValores,
                                const db::Filter& sWhere)
{
    QVariantList copy = aValores;
    return UpdateSQL(Tabela, aCampos, copy, sWhere);
}
