#include "reportpages/scopedemployees.h"

#include "common/rights/cuseracessos.h"
#include "common/rights/scope_condition.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"

namespace {

// Codes bound per statement: well under what either engine takes, with room
// for the scope's own values.
constexpr int kCodesPerStatement = 500;

// The user's data scope on the employee table; nothing when it is unknown.
QString scopeSql(const db::Dialect& d, QVariantList* values)
{
    const cUserAcessos* u = gobjUserAcessos();
    if (!u)
        return ScopeCondition::noRow().sql(d, values);
    const QString t = QStringLiteral("Empregados");
    QString sql = u->BuildWhereQuadros(t, QStringLiteral("Quadro")).sql(d, values);
    sql += u->BuildWhereEstabelecimentos(t, QStringLiteral("Estabelec")).sql(d, values);
    sql += u->BuildWhereDepartamentos(t, QStringLiteral("Departamento")).sql(d, values);
    sql += u->BuildWhereSeccoes(t, QStringLiteral("Seccao")).sql(d, values);
    sql += u->BuildWhereEmpregados(t, QStringLiteral("Codigo")).sql(d, values);
    return sql;
}

bool readEmployees(db::Connection& c, const QStringList* codes, QList<ScopedEmployee>* out, db::DbError* error)
{
    QVariantList values;
    QString sql = QStringLiteral("SELECT Codigo, Nome, Sexo, NumRegisto FROM Empregados WHERE NumRegisto >= 0");
    if (codes)
        sql += ScopeCondition::anyOf(QStringLiteral("Codigo"), *codes).sql(c.dialect(), &values);
    sql += scopeSql(c.dialect(), &values);
    db::Recordset rs = c.query(sql, values);
    for (; rs.ok() && !rs.eof(); rs.moveNext())
        *out << ScopedEmployee{rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(),
                               rs.field(3).toLongLong()};
    if (!rs.ok() && error)
        *error = rs.error();
    return rs.ok();
}

}  // namespace

QString EmployeeCodeKey(const QString& code)
{
    QString k = code;
    while (!k.isEmpty() && k.back().isSpace())
        k.chop(1);
    return k.toLower();
}

bool ReadAllScopedEmployees(db::Connection& c, QList<ScopedEmployee>* out, db::DbError* error)
{
    return readEmployees(c, nullptr, out, error);
}

bool ReadScopedEmployees(db::Connection& c, const QStringList& codes, QList<ScopedEmployee>* out, db::DbError* error)
{
    for (int from = 0; from < codes.size(); from += kCodesPerStatement) {
        const QStringList chunk = codes.mid(from, kCodesPerStatement);
        if (!readEmployees(c, &chunk, out, error))
            return false;
    }
    return true;
}
