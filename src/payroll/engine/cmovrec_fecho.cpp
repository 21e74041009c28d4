#include "payroll/engine/cmovrec.h"

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "session/shared/text_helpers.h"

bool CMovRec::PassosFinais(bool blnSimulacao)
{
    bool retencaoFixa = false;
    for (const LinhaRetencaoFixa& e : RetencoesEmpregado)
        retencaoFixa = retencaoFixa || (e.Activa && e.TipoDesconto == 0 && e.Dinamico == 0);
    // Another period mode has no month whose rule could be asked: nothing is
    // recomputed then.
    if (!retencaoFixa && ListaProcessamentos.trimmed().isEmpty() && RegularizaIRS == 1
        && (TipoPeriodo == 0 || TipoPeriodo == 1) && !RecalculaGruposIRS(QStringLiteral("ProcessaEmpregadinho")))
        return false;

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
