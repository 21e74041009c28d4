#include "payroll/engine/cmovrec.h"

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "session/shared/text_helpers.h"

bool CMovRec::PassosFinais(bool blnSimulacao)
{
    const SessionValues& s = gSession();
    bool retencaoFixa = false;
    for (const LinhaRetencaoFixa& e : RetencoesEmpregado)
        retencaoFixa = retencaoFixa || (e.Activa && e.TipoDesconto == 0 && e.Dinamico == 0);
    // Another period mode has no month whose rule could be asked: nothing is
    // recomputed then.
    if (!retencaoFixa && ListaProcessamentos.trimmed().isEmpty() && RegularizaIRS == 1
        && (TipoPeriodo == 0 || TipoPeriodo == 1)) {
        qint32 tipoArred = 1;
        qint32 parcTot = 1;
        TipoArredDescontoPeriodo(0, tipoArred, parcTot, nullptr);
        if (parcTot == 1) {
            for (const auto& grupos : {m_clsDescontosAgrupadosEmpregado, m_clsDescontosAgrupadosEmpresa}) {
                if (!grupos)
                    continue;
                for (const auto& g : *grupos) {
                    if (g->TrataDesconto() != 0)
                        continue;
                    bool ok = true;
                    const Currency v =
                        CalcValorPercentagem(g->Incidencia(), g->Taxa(), s.NumDecDescontos, qint16(tipoArred), &ok);
                    if (!ok) {
                        UserPrompt::current().message(QStringLiteral("Valor fora dos limites."),
                                                      QStringLiteral("ProcessaEmpregadinho"),
                                                      UserPrompt::Icon::Critical);
                        return false;
                    }
                    g->setValor(v);
                }
            }
        }
    }

    const Currency salarioMinimo = SalarioMinimoSobreTaxa();
    if (!CalculaSobreTaxaIRS(EmSetEmpregado, salarioMinimo, blnSimulacao) || !CalculaPenhoras(EmSetEmpregado))
        return false;
    RemoveDescontosAgrupadosVazios();
    return true;
}

Currency CMovRec::SalarioMinimoSobreTaxa() const
{
    if (m_STIRS_ValSalMin != Currency())
        return m_STIRS_ValSalMin;
    const QString periodo = AnoProc + gEDiv().Zerar(QString::number(MesProc), qint16(2));
    if (periodo < QLatin1String("201410"))
        return Currency(485);
    if (periodo <= QLatin1String("201512"))
        return Currency(505);
    return gSession().SalMinimoSTIRS;
}
