#include "payroll/engine/cmovrec.h"

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "payroll/engine/engine_values.h"
#include "platform/db/dialect.h"

using namespace engine;

namespace {

// The session's origin condition names MovRec's columns; the count reads the
// run's table under the alias M.
db::Filter comAliasM(const db::Filter& f)
{
    if (f.matchesNothing())
        return db::Filter::none();
    db::Filter out(f.join());
    for (const db::Filter::Term& t : f.terms()) {
        const qsizetype ponto = t.column.lastIndexOf(QLatin1Char('.'));
        out.where(QStringLiteral("M.") + t.column.mid(ponto + 1), t.op, t.value);
    }
    return out;
}

}  // namespace

bool CMovRec::VerificaIncidenciaDesconto(const QString& ListaProcessamentos, const QString& Processamento,
                                         const QString& TipoDesconto, const QString& TipoIncidencia,
                                         const QString& TrataIncidencia)
{
    if (ListaProcessamentos.isEmpty())
        return true;
    db::Connection* c = LigacaoMovimentos();
    if (!c)
        return false;
    QVariantList partesV;
    gEDiv().StripString(ListaProcessamentos, QStringLiteral(";"), partesV);
    QStringList partes;
    for (const QVariant& v : partesV)
        partes << v.toString();
    const bool naLista = partes.contains(Processamento);
    if (TipoDesconto == QLatin1String("V"))
        return naLista;
    const bool porCadastro = TipoIncidencia == QLatin1String("C");
    if (!porCadastro && TipoIncidencia != QLatin1String("U"))
        return true;

    QVariantList params{CodigoEmpregado};
    QString sql = QStringLiteral("SELECT COALESCE(M.TrataRemunDesconto, '') AS Trata, COUNT(M.NumRegisto) AS Contagem FROM ")
                  + TabelaMovRec + QStringLiteral(" M WHERE ")
                  + c->dialect().textEquals(QStringLiteral("M.Empregado"), QStringLiteral("?"))
                  + QStringLiteral(" AND M.IDRemunDesconto = 'R'");
    if (porCadastro) {
        sql += QStringLiteral(" AND M.Proveniencia = 13");
    } else {
        db::Filter processamentos(db::Filter::Join::Any);
        for (const QString& p : partes)
            if (!p.isEmpty())
                processamentos.where(QStringLiteral("Processamento"), db::Filter::Op::Equal, p);
        sql += CondicaoMovimento(processamentos, *c, &params);
    }
    sql += CondicaoMovimento(comAliasM(gSession().gstrWhereProvenienciaRecibos), *c, &params);
    sql += PeriodoSql(*c, &params);
    sql += QStringLiteral(" GROUP BY M.TrataRemunDesconto");
    db::Recordset rs = c->query(sql, params);
    bool ha = false;
    // A count that cannot be made counts as no line; the run notes the failure.
    if (!rs.ok())
        ++FalhasLeitura;
    for (; rs.ok() && !rs.eof() && !ha; rs.moveNext()) {
        if (inteiro(rs, "Contagem") <= 0)
            continue;
        ha = porCadastro
             || TrataIncidencia.contains(gEDiv().Zerar(texto(rs, "Trata").trimmed(), qint16(2), QStringLiteral("0"))
                                         + QLatin1Char(';'));
    }
    if (porCadastro)
        return ha || naLista;
    return ha;
}
