#include "payroll/engine/cmovrec.h"

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "session/shared/text_helpers.h"

bool CMovRec::ProcessaEmpregadoIRS(const QString& Empregado, qint32 TipoSelect, const QString& DataIniArg,
                                   const QString& DataFimArg, qint16 MesCalculo, const QString& AnoCalculo,
                                   const QList<qint32>& Proveniencias, const db::Filter& AndSQL,
                                   const QString& AnoTabelaIRSArg, bool blnSimulacao,
                                   const QString& TabelaMovRecArg, const QString& TabelaMovRecDescontosArg,
                                   qint32 TipodeIRS, const QString& ProcessamentosIncluir, bool& Concluido)
{
    Concluido = false;
    ResetEstado();
    EmSetEmpregado = true;
    TipoIRS = TipodeIRS;
    ListaProcessamentos = ProcessamentosIncluir;
    if (!DefineTabelasMovimento(TabelaMovRecArg, TabelaMovRecDescontosArg))
        return false;
    Simulacao = blnSimulacao;
    AnoIRSForcado = AnoTabelaIRSArg;
    if (TipoSelect == 0 && (DataIniArg.trimmed().isEmpty() || DataFimArg.trimmed().isEmpty())) {
        UserPrompt::current().message(QStringLiteral("Tem que Definir as datas de Inicio e Fim!"),
                                      QStringLiteral("SetEmpregado"), UserPrompt::Icon::Critical);
        return true;
    }
    // This run always takes the date range, also for dates of one month.
    if (!DefinePeriodo(TipoSelect, DataIniArg, DataFimArg, MesCalculo, AnoCalculo, AndSQL, true))
        return false;
    DefineProveniencias(Proveniencias);
    CodigoEmpregado = Empregado;
    if (!LoadDadosIRSEmpregado(true))
        return true;

    if (!LoadRetencoesFixas(gEDiv().Zerar(QString::number(MesProc), qint16(2)), AnoProc))
        return false;
    if (CarregaRemuneracoesEmpregado() < 0)
        return false;
    if (!CheckSubsidiosPeriodo() || !LoadFaltas() || !LoadDescontos())
        return false;

    if (!IncidenciasTaxasIRS())
        return false;

    ResetFaltas(false);
    if (!LoadRemuneracoes())
        return false;
    AgrupaDescontos(false, false);
    ResetFaltas(false);

    if (RegularizaIRS == 1 && (TipoSelect == 0 || TipoSelect == 1)
        && !RecalculaGruposIRS(QStringLiteral("ProcessaEmpregadoIRS")))
        return false;

    const SessionValues& s = gSession();
    for (const auto& grupos : {m_clsDescontosAgrupadosEmpresa, m_clsDescontosAgrupadosEmpregado}) {
        if (!grupos)
            continue;
        for (const auto& g : *grupos) {
            qint32 tipoArred = 1;
            qint32 parcTot = 1;
            TipoArredDescontoPeriodo(g->TrataDesconto(), tipoArred, parcTot, nullptr);
            if (parcTot == 1)
                g->setValor(gEDiv().ArredondaVal(g->Valor(), s.NumDecDescontos, tipoArred));
        }
    }

    if (!CalculaSobreTaxaIRS(false, Currency(), false) || !CalculaPenhoras(false))
        return false;
    Concluido = true;
    return true;
}

// The tax incidences of both sides (with and without the absences that do not
// change the rate) and the two table rates between them: the driver and the
// snapshot run compute them alike.
bool CMovRec::IncidenciasTaxasIRS()
{
    const auto incidencias = [&](bool ignoraFaltasNaoAfectaTaxa) {
        for (qint32 sujeito : {1, 0}) {
            PedidoBaseIncid p;
            p.TrataDesconto = 0;
            p.Sujeito = sujeito;
            p.Incidencia = sujeito == 1 ? IncidenciaIRSEmpregado : IncidenciaIRSEmpresa;
            p.IRSProporcional = true;
            p.IgnoraFaltasNaoAfectaTaxaIRS = ignoraFaltasNaoAfectaTaxa;
            BaseIncid r;
            r.Incidencia = p.Incidencia;
            if (!GetBaseIncidTrataDesconto(p, r))
                return false;
            (sujeito == 1 ? IncidenciaIRSEmpregado : IncidenciaIRSEmpresa) = r.Incidencia;
        }
        return true;
    };
    if (!incidencias(true))
        return false;
    qint32 sujeito = 1;
    TaxaIRSEmpregado = GetTaxaIRS(TipoMapaIRS, AnoTabelaIRS, sujeito, TabelaIRS, IncidenciaIRSEmpregado, NumeroDepend,
                                  TitulRendim, EstadoCivil, MediaRendimentosAnuais);
    sujeito = 0;
    TaxaIRSEmpresa = GetTaxaIRS(TipoMapaIRS, AnoTabelaIRS, sujeito, TabelaIRS, IncidenciaIRSEmpregado, NumeroDepend,
                                TitulRendim, EstadoCivil, MediaRendimentosAnuais);
    return incidencias(false);
}

// Group 0's value recomputed from its incidence and rate by treatment 0's
// rule, when that rule rounds the total; false on an amount out of range.
bool CMovRec::RecalculaGruposIRS(const QString& titulo)
{
    const SessionValues& s = gSession();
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
                    UserPrompt::current().message(QStringLiteral("Valor fora dos limites."), titulo,
                                                  UserPrompt::Icon::Critical);
                    return false;
                }
                g->setValor(v);
            }
        }
    }
    return true;
}
