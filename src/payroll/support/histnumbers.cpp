#include "payroll/support/histnumbers.h"

#include "common/session/session_values.h"
#include "payroll/support/company_procedures.h"
#include "platform/db/procedures.h"

std::optional<qint32> InsertHistDocEmpregado(db::Connection& company, const QString& modo, const QString& empregado,
                                             const QString& data, const QString& assunto, const QString& observacoes,
                                             qint32 numRegisto, qint32& numeroMov, db::DbError* error)
{
    RegisterCompanyProcedures();
    const db::ProcedureResult r = db::callProcedure(company, QStringLiteral("InsertUpdateHistDocEmpregado"),
                                                    {{QStringLiteral("@Modo"), modo},
                                                     {QStringLiteral("@Empregado"), empregado},
                                                     {QStringLiteral("@Data"), data},
                                                     {QStringLiteral("@Assunto"), assunto},
                                                     {QStringLiteral("@Observacoes"), observacoes},
                                                     {QStringLiteral("@Utilizador"), gSession().UserLogin},
                                                     {QStringLiteral("@NumRegisto"), numRegisto},
                                                     {QStringLiteral("@NumeroMov"), numeroMov}});
    if (!r.ok) {
        db::fail(error, r.error);
        return std::nullopt;
    }
    numeroMov = r.outputs.value(QStringLiteral("@NumeroMov"), numeroMov).toInt();
    return r.returnValue;
}

std::optional<qint32> GetProxNumHistPromo(db::Connection& company, db::DbError* error)
{
    RegisterCompanyProcedures();
    const db::ProcedureResult r = db::callProcedure(company, QStringLiteral("GetNextNumHistPromo"));
    if (!r.ok) {
        db::fail(error, r.error);
        return std::nullopt;
    }
    return r.returnValue;
}
