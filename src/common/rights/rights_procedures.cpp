#include "common/rights/rights_procedures.h"

#include "common/rights/same_identity.h"
#include "platform/db/procedures.h"

#include <mutex>

namespace {

// @Empresa (output): the code of the principal company; Null when none.
db::ProcedureResult getAcessoPrincipal(db::Connection& c, const QVariantMap&)
{
    db::Recordset rs = c.query(QStringLiteral("SELECT Codigo FROM TovranaConfig.Empresas WHERE AcessoPrincipal = 1 "
                                              "ORDER BY Codigo, NumRegisto"));
    if (!rs.ok())
        return db::ProcedureResult::failure(rs.error());
    db::ProcedureResult r;
    if (rs.eof())
        r.outputs.insert(QStringLiteral("@Empresa"), QVariant());
    else
        r.outputs.insert(QStringLiteral("@Empresa"), rs.field(0).toString());
    return r;
}

// Return value: the company's AcessoIndependente, 0 when Null or unknown.
db::ProcedureResult getAcessoIndependente(db::Connection& c, const QVariantMap& p)
{
    QString empresa;
    db::DbError e;
    if (!db::textParam(p, QStringLiteral("@Empresa"), 4, &empresa, &e))
        return db::ProcedureResult::failure(e);
    db::Recordset rs = c.query(QStringLiteral("SELECT AcessoIndependente FROM TovranaConfig.Empresas WHERE ")
                                   + SameCompanySql(c.dialect(), QStringLiteral("Codigo"))
                                   + QStringLiteral(" ORDER BY NumRegisto"),
                               {empresa});
    if (!rs.ok())
        return db::ProcedureResult::failure(rs.error());
    db::ProcedureResult r;
    r.returnValue = rs.eof() ? 0 : rs.field(0).toInt();
    return r;
}

// @Chave and @Form (outputs) of the user's row for that key and company;
// @Form stays Null when there is none.
db::ProcedureResult verSeExisteCopiaAcessosBase(db::Connection& c, const QVariantMap& p)
{
    QString chave;
    QString utilizador;
    QString empresa;
    db::DbError e;
    if (!db::textParam(p, QStringLiteral("@Chave"), 100, &chave, &e)
        || !db::textParam(p, QStringLiteral("@Utilizador"), 128, &utilizador, &e)
        || !db::textParam(p, QStringLiteral("@Empresa"), 4, &empresa, &e))
        return db::ProcedureResult::failure(e);
    db::Recordset rs = c.query(QStringLiteral("SELECT Chave, Form FROM TovranaConfig.acessos WHERE Chave = ? AND ")
                                   + SameLoginSql(c.dialect(), QStringLiteral("Utilizador")) + QStringLiteral(" AND ")
                                   + SameCompanySql(c.dialect(), QStringLiteral("Empresa"))
                                   + QStringLiteral(" ORDER BY NumRegisto"),
                               {chave, utilizador, empresa});
    if (!rs.ok())
        return db::ProcedureResult::failure(rs.error());
    db::ProcedureResult r;
    if (rs.eof()) {
        r.outputs.insert(QStringLiteral("@Chave"), chave);
        r.outputs.insert(QStringLiteral("@Form"), QVariant());
    } else {
        r.outputs.insert(QStringLiteral("@Chave"), rs.field(QStringLiteral("Chave")).value());
        const db::Field form = rs.field(QStringLiteral("Form"));
        r.outputs.insert(QStringLiteral("@Form"), form.isNull() ? QVariant() : QVariant(form.toString()));
    }
    return r;
}

}  // namespace

void registerRightsProcedures()
{
    static std::once_flag once;
    std::call_once(once, [] {
        db::registerProcedure(QStringLiteral("GetAcessoPrincipal"), getAcessoPrincipal);
        db::registerProcedure(QStringLiteral("GetAcessoIndependente"), getAcessoIndependente);
        db::registerProcedure(QStringLiteral("VerSeExisteCopiaAcessosBase"), verSeExisteCopiaAcessosBase);
    });
}
