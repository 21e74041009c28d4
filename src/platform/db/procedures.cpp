#include "platform/db/procedures.h"

#include <QHash>
#include <QTime>
#include <mutex>

namespace db {

namespace {

QHash<QString, Procedure>& registry()
{
    static QHash<QString, Procedure> r;
    return r;
}

// InsertLog: one row of the suite's audit trail in the configuration database.
ProcedureResult insertLog(Connection& c, const QVariantMap& p)
{
    struct Spec { const char* name; int size; };
    static const Spec texts[] = {
        {"@CodEmpresa", 4}, {"@Modulo", 2}, {"@Accao", 1}, {"@Registo", -1},
        {"@FormCaption", 100}, {"@UID", 128}, {"@DataMov", 10}, {"@Hora", 5},
    };
    QVariantList values;
    for (const Spec& s : texts) {
        QString v;
        DbError e;
        if (!textParam(p, QLatin1String(s.name), s.size, &v, &e))
            return ProcedureResult::failure(e);
        values << v;
    }
    // @Valor sits between @FormCaption and @UID in the table's column order.
    values.insert(5, p.value(QStringLiteral("@Valor")));
    values << QDateTime::currentDateTime();
    if (!c.execute(QStringLiteral("INSERT INTO TovranaConfig.RegistoAuditoria "
                                  "(CodEmpresa, Modulo, Accao, Registo, FormCaption, Valor, UID, DataMov, Hora, DataSys) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   values))
        return ProcedureResult::failure(c.lastError());
    return ProcedureResult();
}

void registerBuiltIns()
{
    static std::once_flag once;
    std::call_once(once, [] { registry().insert(QStringLiteral("insertlog"), insertLog); });
}

}  // namespace

void registerProcedure(const QString& name, Procedure procedure)
{
    registerBuiltIns();
    registry().insert(name.toLower(), std::move(procedure));
}

bool hasProcedure(const QString& name)
{
    registerBuiltIns();
    return registry().contains(name.toLower());
}

ProcedureResult callProcedure(Connection& connection, const QString& name, const QVariantMap& params)
{
    registerBuiltIns();
    const auto it = registry().constFind(name.toLower());
    if (it == registry().constEnd())
        return ProcedureResult::failure(
            DbError::other(2812, QStringLiteral("Could not find stored procedure '%1'.").arg(name)));
    if (!connection.isOpen())
        return ProcedureResult::failure(
            DbError::other(kOpenFailedNumber, QStringLiteral("A ligação não está aberta")));
    return (*it)(connection, params);
}

bool textParam(const QVariantMap& params, const QString& name, int maxLength, QString* out, DbError* error)
{
    const QString v = params.value(name).toString();
    if (maxLength >= 0 && v.size() > maxLength) {
        if (error)
            *error = DbError::other(8152, QStringLiteral("O valor do parâmetro %1 excede %2 caracteres.").arg(name).arg(maxLength));
        return false;
    }
    *out = v;
    return true;
}

}  // namespace db
