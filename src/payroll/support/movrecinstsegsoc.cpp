#include "payroll/support/movrecinstsegsoc.h"

#include "common/numbers/currency_db.h"
#include "payroll/support/company_procedures.h"

std::optional<qint16> UpdateMovRecInstSegSoc(db::Connection& company, const QString& instSegSocial, qint32 numeroMov,
                                             qint32 numRegisto, db::DbError* error, bool copias)
{
    RegisterCompanyProcedures();
    const db::ProcedureResult r = db::callProcedure(company,
                                                    copias ? QLatin1String(kTemporaryUpdateInstSegSocProcedure)
                                                           : QLatin1String("UpdateMovRec_InstSegSoc"),
                                                    {{QStringLiteral("@NumeroMov"), numeroMov},
                                                     {QStringLiteral("@NumRegisto"), numRegisto},
                                                     {QStringLiteral("@InstSegSoc"), instSegSocial}});
    if (!r.ok) {
        db::fail(error, r.error);
        return std::nullopt;
    }
    return qint16(r.returnValue);
}

bool InsertMovRecSubsRefeicao(db::Connection& company, qint32 numRegisto, const QString& ano, qint16 mes,
                              Currency valorDia, qint16 numeroDias, qint16 sinal, db::DbError* error)
{
    RegisterCompanyProcedures();
    const db::ProcedureResult r = db::callProcedure(company, QStringLiteral("InsertMovRec_SubsRefeicao"),
                                                    {{QStringLiteral("@NumRegisto"), numRegisto},
                                                     {QStringLiteral("@Ano"), ano},
                                                     {QStringLiteral("@Mes"), mes},
                                                     {QStringLiteral("@ValDiaSubsRefeicao"), toVariant(valorDia)},
                                                     {QStringLiteral("@NumDiasSubsRefeicao"),
                                                      toVariant(Currency(numeroDias))},
                                                     {QStringLiteral("@SinalSubsRefeicao"), sinal}});
    return r.ok || db::fail(error, r.error);
}
