#include "common/obs_recibo.h"

#include "common/session/session_values.h"
#include "platform/db/dialect.h"
#include "platform/db/procedures.h"

#include <mutex>

namespace {

db::ProcedureResult getObsRecibo(db::Connection& c, const QVariantMap& p)
{
    QString empregado, ano, mesText, processamento, utilizador;
    db::DbError e;
    if (!db::textParam(p, QStringLiteral("@Empregado"), 5, &empregado, &e)
        || !db::textParam(p, QStringLiteral("@Ano"), 4, &ano, &e)
        || !db::textParam(p, QStringLiteral("@Mes"), 2, &mesText, &e)
        || !db::textParam(p, QStringLiteral("@Processamento"), 2, &processamento, &e)
        || !db::textParam(p, QStringLiteral("@Utilizador"), 20, &utilizador, &e))
        return db::ProcedureResult::failure(e);
    bool ok = false;
    const int mes = mesText.trimmed().toInt(&ok);
    if (!ok)
        return db::ProcedureResult::failure(db::DbError::other(245, QStringLiteral("Mês inválido: ") + mesText));
    const db::Dialect& d = c.dialect();
    const QString run = QStringLiteral("COALESCE(TRIM(Processamento), '')");
    // The run's own row first, then the one that serves every run.
    db::Recordset rs = c.query(
        QStringLiteral("SELECT Observacoes, TipoObs, Processamento FROM HistObsRecibo WHERE ")
            + d.textEquals(QStringLiteral("Empregado"), QStringLiteral("?"))
            + QStringLiteral(" AND Ano = ? AND Mes = ? AND (") + d.textEquals(run, QStringLiteral("?"))
            + QStringLiteral(" OR ") + run + QStringLiteral(" = '') ORDER BY CASE WHEN ") + run
            + QStringLiteral(" = '' THEN 1 ELSE 0 END, NumRegisto") + d.limit(1),
        {empregado, ano, mes, processamento.trimmed()});
    if (!rs.ok())
        return db::ProcedureResult::failure(rs.error());
    db::ProcedureResult r;
    const bool found = !rs.eof();
    r.outputs.insert(QStringLiteral("@Observacoes"), found ? rs.field(0).toString() : QString());
    r.outputs.insert(QStringLiteral("@TipoObs"), found ? rs.field(1).toString() : QString());
    r.outputs.insert(QStringLiteral("@ProcOut"), found ? rs.field(2).toString() : QString());
    return r;
}

}  // namespace

void RegisterObsReciboProcedure()
{
    static std::once_flag once;
    std::call_once(once, [] { db::registerProcedure(QStringLiteral("GetObsRecibo"), getObsRecibo); });
}

QString GetObsReciboEmpregado(db::Connection& conn, const QString& empregado, const QString& ano, const QString& mes,
                              const QString& processamento, QString& tipoObs, QString& procOut, db::DbError* error)
{
    RegisterObsReciboProcedure();
    const db::ProcedureResult r = db::callProcedure(conn, QStringLiteral("GetObsRecibo"),
                                                    {{QStringLiteral("@Empregado"), empregado},
                                                     {QStringLiteral("@Ano"), ano},
                                                     {QStringLiteral("@Mes"), mes},
                                                     {QStringLiteral("@Processamento"), processamento},
                                                     {QStringLiteral("@Utilizador"), gSession().UserLogin}});
    if (!r.ok) {
        db::fail(error, r.error);
        return QString();
    }
    // A Null output is no remark, not a conversion error.
    tipoObs = r.outputs.value(QStringLiteral("@TipoObs")).toString();
    procOut = r.outputs.value(QStringLiteral("@ProcOut")).toString();
    return r.outputs.value(QStringLiteral("@Observacoes")).toString();
}
