#include "payroll/absences/parametrosfalta.h"

#include "common/numbers/currency_db.h"
#include "platform/db/dialect.h"
#include "platform/db/procedures.h"

#include <mutex>

QList<CampoParametro> camposParametrosFalta(ParametrosFalta& p)
{
    const auto c = [](const char* name, auto* field) {
        return CampoParametro{QLatin1Char('@') + QLatin1String(name), QLatin1String(name), field};
    };
    QList<CampoParametro> list{
        c("Tipo", &p.Tipo),
        c("Unidade", &p.Unidade),
        c("Pago", &p.Pago),
        c("Justificada", &p.Justificada),
        c("DescontaDiasTrabalho", &p.DescontaDiasTrabalho),
        c("PeriodosFerias", &p.PeriodosFerias),
        c("PeriodosFeriasTemLimite", &p.PeriodosFeriasTemLimite),
        c("PeriodosFeriasLimite", &p.PeriodosFeriasLimite),
        c("PeriodosFeriasTipoLimite", &p.PeriodosFeriasTipoLimite),
        c("PeriodosFeriasAnoDesconta", &p.PeriodosFeriasAnoDesconta),
        c("PeriodosFeriasFormaDesconta", &p.PeriodosFeriasFormaDesconta),
        c("SubsFerias", &p.SubsFerias),
        c("SubsFeriasTemLimite", &p.SubsFeriasTemLimite),
        c("SubsFeriasLimite", &p.SubsFeriasLimite),
        c("SubsFeriasTipoLimite", &p.SubsFeriasTipoLimite),
        c("SubsFeriasFormaDesconta", &p.SubsFeriasFormaDesconta),
        c("SubsNatal", &p.SubsNatal),
        c("SubsNatalTipoCalculo", &p.SubsNatalTipoCalculo),
        c("SubsNatalTemLimite", &p.SubsNatalTemLimite),
        c("SubsNatalLimite", &p.SubsNatalLimite),
        c("SubsNatalTipoLimite", &p.SubsNatalTipoLimite),
        c("SubsNatalFormaDesconta", &p.SubsNatalFormaDesconta),
        c("SubsRefeicao", &p.SubsRefeicao),
        c("SubsRefeicaoTemLimite", &p.SubsRefeicaoTemLimite),
        c("SubsRefeicaoLimite", &p.SubsRefeicaoLimite),
        c("SubsRefeicaoTipoLimite", &p.SubsRefeicaoTipoLimite),
        c("SubsRefeicaoFormaDesconta", &p.SubsRefeicaoFormaDesconta),
        c("SubsRefeicaoRemune", &p.SubsRefeicaoRemune),
    };
    const std::pair<const char*, GrupoAntiguidade*> grupos[] = {
        {"Carreira", &p.Carreira}, {"Aposentacao", &p.Aposentacao}, {"Sobrevivencia", &p.Sobrevivencia}, {"CGA", &p.CGA}};
    for (const auto& [name, g] : grupos) {
        const QString n = QLatin1String(name);
        const auto add = [&](const QString& suffix, auto* field) {
            list << CampoParametro{QLatin1Char('@') + n + suffix, n + suffix, field};
        };
        add(QString(), &g->Desconta);
        add(QStringLiteral("Unidade"), &g->Unidade);
        add(QStringLiteral("SeguidasInterpoladas"), &g->SeguidasInterpoladas);
        add(QStringLiteral("TemLimite"), &g->TemLimite);
        add(QStringLiteral("Limite"), &g->Limite);
        add(QStringLiteral("TipoLimite"), &g->TipoLimite);
        add(QStringLiteral("FormaDesconta"), &g->FormaDesconta);
    }
    list << c("FuncPubFactor1", &p.FuncPubFactor1) << c("FuncPubFactor2", &p.FuncPubFactor2)
         << c("ListaTrataDescontoIgnorar", &p.ListaTrataDescontoIgnorar)
         // The remuneration list is held under another name in the table.
         << CampoParametro{QStringLiteral("@ListaTrataRemune"), QStringLiteral("ListaTrataRemuneIgnorar"), &p.ListaTrataRemune}
         << c("ModoConfiguraTrataDescontos", &p.ModoConfiguraTrataDescontos) << c("NaoAfectaTaxaIRS", &p.NaoAfectaTaxaIRS)
         << c("TipoDeducaoRemQuantIndicada", &p.TipoDeducaoRemQuantIndicada)
         << c("FeriasPeriodoSuplementar", &p.FeriasPeriodoSuplementar)
         << c("FeriasPeriodoSuplementarFormaDesconta", &p.FeriasPeriodoSuplementarFormaDesconta)
         << c("MaxFaltasAno", &p.MaxFaltasAno) << c("MaxFaltasMes", &p.MaxFaltasMes) << c("MaxFaltasSeguidas", &p.MaxFaltasSeguidas)
         << c("FaltaAfectaOutras", &p.FaltaAfectaOutras) << c("SubsRefeicaoContaHistFerias", &p.SubsRefeicaoContaHistFerias)
         << c("TpDedRemDiasUt", &p.TpDedRemDiasUt) << c("RPIgnorada", &p.RPIgnorada) << c("NaoAfectaDiasPrev", &p.NaoAfectaDiasPrev);
    return list;
}

namespace {

// Outputs that the procedure reads through IsNull(..., 0).
bool zeroWhenNull(const QString& column)
{
    static const QStringList names{QStringLiteral("MaxFaltasAno"),    QStringLiteral("MaxFaltasMes"),
                                   QStringLiteral("MaxFaltasSeguidas"), QStringLiteral("FaltaAfectaOutras"),
                                   QStringLiteral("SubsRefeicaoContaHistFerias"), QStringLiteral("TpDedRemDiasUt"),
                                   QStringLiteral("RPIgnorada"),       QStringLiteral("NaoAfectaDiasPrev")};
    return names.contains(column);
}

// The absence type's row as output parameters; a code without a row leaves
// every output Null.
db::ProcedureResult getParametrosFalta(db::Connection& c, const QVariantMap& params)
{
    QString falta;
    db::DbError error;
    if (!db::textParam(params, QStringLiteral("@Falta"), 2, &falta, &error))
        return db::ProcedureResult::failure(error);
    ParametrosFalta scratch;
    const QList<CampoParametro> campos = camposParametrosFalta(scratch);
    QStringList columns;
    for (const CampoParametro& f : campos)
        columns << f.column;
    db::Recordset rs = c.query(QStringLiteral("SELECT %1 FROM Faltas WHERE %2 ORDER BY NumRegisto LIMIT 1")
                                   .arg(columns.join(QStringLiteral(", ")),
                                        c.dialect().textEquals(QStringLiteral("Codigo"), QStringLiteral("?"))),
                               {falta});
    if (!rs.ok())
        return db::ProcedureResult::failure(rs.error());
    db::ProcedureResult r;
    for (int i = 0; i < campos.size(); ++i) {
        QVariant v;
        if (!rs.eof()) {
            v = rs.field(i).value();
            if (v.isNull() && zeroWhenNull(campos.at(i).column))
                v = 0;
        }
        r.outputs.insert(campos.at(i).output, v);
    }
    return r;
}

}  // namespace

void RegisterParametrosFaltaProcedure()
{
    static std::once_flag once;
    std::call_once(once, [] { db::registerProcedure(QStringLiteral("GetParametrosFalta"), getParametrosFalta); });
}
