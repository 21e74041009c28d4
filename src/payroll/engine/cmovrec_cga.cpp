#include "payroll/engine/cmovrec.h"

#include "common/ediv.h"
#include "common/lists/coded_lists.h"
#include "common/session/session_values.h"
#include "payroll/engine/engine_values.h"

using namespace engine;

namespace {

bool ehCGA(qint32 trata) { return trata == 5 || trata == 55; }

}  // namespace

void CMovRec::ReagrupaCGA()
{
    qint32 tipoArred = 1;
    qint32 parcTot = 1;
    TipoArredDescontoPeriodo(5, tipoArred, parcTot, LigacaoEmpresa());
    if (parcTot != 2)
        return;
    if (!m_clsDescontosAgrupadosEmpregado)
        m_clsDescontosAgrupadosEmpregado = std::make_shared<CCDescontosAgrupados>();
    if (!m_clsDescontosAgrupadosEmpresa)
        m_clsDescontosAgrupadosEmpresa = std::make_shared<CCDescontosAgrupados>();
    const qint16 casas = gSession().NumDecDescontos;

    const auto refaz = [&](CCDescontosAgrupados& grupos, bool ladoEmpregado) {
        for (qint32 i = grupos.Count(); i >= 1; --i)
            if (ehCGA(grupos.Item(i)->TrataDesconto()))
                grupos.Remove(i);
        if (m_clsRemuneracoes) {
            for (const auto& r : *m_clsRemuneracoes) {
                if (!r->Descontos())
                    continue;
                for (const auto& x : *r->Descontos()) {
                    if (!ehCGA(x->TrataDesconto()))
                        continue;
                    const Currency incidencia = ladoEmpregado ? x->IncidenciaEmpregado() : x->IncidenciaEmpresa();
                    const Currency valor = ladoEmpregado ? x->ValorEmpregado() : x->ValorEmpresa();
                    const qint32 pos = grupos.FindDescontosCGA(x->TrataDesconto(), r->TrataRemune(),
                                                               r->TipoGratificacaoCGA(), r->AnoRefere(), r->MesRefere());
                    if (pos >= 1) {
                        const auto g = grupos.Item(pos);
                        g->setIncidencia(g->Incidencia() + incidencia);
                        g->setValor(g->Valor() + valor);
                        continue;
                    }
                    const qint16 gratificacao = r->TipoGratificacaoCGA();
                    const qint32 origem = gratificacao != 0 ? -1 : r->TrataRemune();
                    const auto g = grupos.add(
                        x->TrataDesconto(), origem, nomeTratamento(QString::number(x->TrataDesconto()), OpcTrataDescontos),
                        incidencia, ladoEmpregado ? x->TaxaEmpregado() : x->TaxaEmpresa(), valor, {}, {}, 0, 0,
                        gratificacao, r->AnoRefere(), r->MesRefere(), QString(), x->Penhora_TipoLim(), x->Natureza());
                    // add keeps no origin for these treatments; the regrouping needs it.
                    g->setTrataRemOrigem(origem);
                }
            }
        }
        for (const LinhaDescontoFixo& l : m_run->gmvDescontosFixos) {
            if (!ehCGA(l.TrataDesconto) || !l.ChaveRectro.isEmpty())
                continue;
            grupos.add(l.TrataDesconto, -1, nomeTratamento(QString::number(l.TrataDesconto), OpcTrataDescontos),
                       ladoEmpregado ? l.Incidencia : l.IncidenciaEmpresa, ladoEmpregado ? l.Taxa : l.TaxaEmpresa,
                       ladoEmpregado ? l.Valor : l.ValorEmpresa, {}, {}, 0, 0, -1, QString(), 0, QString(),
                       l.Penhora_TipoLim, l.Natureza);
        }
        for (const auto& g : grupos)
            if (ehCGA(g->TrataDesconto()))
                g->setValor(gEDiv().ArredondaVal(g->Valor(), casas, tipoArred));
    };
    refaz(*m_clsDescontosAgrupadosEmpregado, true);
    refaz(*m_clsDescontosAgrupadosEmpresa, false);
    m_clsDescontosAgrupadosEmpregado->Sort();
    m_clsDescontosAgrupadosEmpresa->Sort();
}
