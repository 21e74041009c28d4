#include "payroll/engine/cmovrec.h"

#include "common/ediv.h"
#include "common/session/session_values.h"

namespace {

using Grupos = CCDescontosAgrupados;

// Folds the groups of one side into one per treatment, origin and rate.
// The employee side keeps the garnishment fields and the proportional mark.
std::shared_ptr<Grupos> consolida(const std::shared_ptr<Grupos>& origem, bool ladoEmpregado, bool comLista)
{
    auto destino = std::make_shared<Grupos>();
    if (!origem)
        return destino;
    for (const auto& g : *origem) {
        qint32 desde = 0;
        const qint32 k = destino->Find(g->TrataDesconto(), g->TrataRemOrigem(), g->Taxa(), desde);
        if (k == -1) {
            destino->add(g->TrataDesconto(), g->TrataRemOrigem(), g->Descricao(), g->Incidencia(), g->Taxa(),
                         g->Valor(), g->ValorAutonomo(), g->IncidenciaAutonomo(), g->RetFixada(), g->TrataAutonomo(),
                         0, QString(), 0, QString(), ladoEmpregado ? g->Penhora_TipoLim() : qint16(0),
                         ladoEmpregado ? g->Natureza() : qint16(0),
                         ladoEmpregado ? g->Penhora_TrataAutonomo() : qint16(0),
                         ladoEmpregado ? g->Interno_IRSProp() : qint16(0));
            continue;
        }
        const auto t = destino->Item(k);
        t->setValor(t->Valor() + g->Valor());
        t->setValorAutonomo(t->ValorAutonomo() + g->ValorAutonomo());
        // With a list of processings an income-tax group without value
        // brings no base: its base was taxed in another processing.
        const bool irs = g->TrataDesconto() == 0 || g->TrataDesconto() == 50;
        if (!irs || !comLista || g->Valor() != Currency())
            t->setIncidencia(t->Incidencia() + g->Incidencia());
        if (!irs || !comLista || g->ValorAutonomo() != Currency())
            t->setIncidenciaAutonomo(t->IncidenciaAutonomo() + g->IncidenciaAutonomo());
    }
    return destino;
}

}  // namespace

void CMovRec::ConsolidaDescontosAgrupados(std::shared_ptr<CCDescontosAgrupados>& empregado,
                                          std::shared_ptr<CCDescontosAgrupados>& empresa) const
{
    const bool comLista = !ListaProcessamentos.trimmed().isEmpty();
    empregado = consolida(m_clsDescontosAgrupadosEmpregado, true, comLista);
    empresa = consolida(m_clsDescontosAgrupadosEmpresa, false, comLista);
}

void CMovRec::EntregaDescontosAgrupados(const CCDescontosAgrupados& empregado, const CCDescontosAgrupados& empresa)
{
    const auto entrega = [](const CCDescontosAgrupados& origem, bool ladoEmpregado) {
        auto destino = std::make_shared<CCDescontosAgrupados>();
        for (const auto& g : origem)
            destino->add(g->TrataDesconto(), g->TrataRemOrigem(), g->Descricao(), g->Incidencia(), g->Taxa(),
                         g->Valor(), g->ValorAutonomo(), g->IncidenciaAutonomo(), g->RetFixada(), g->TrataAutonomo(),
                         0, QString(), 0, QString(), g->Penhora_TipoLim(), g->Natureza(),
                         ladoEmpregado ? g->Penhora_TrataAutonomo() : qint16(0),
                         ladoEmpregado ? g->Interno_IRSProp() : qint16(0));
        return destino;
    };
    m_clsDescontosAgrupadosEmpregado = entrega(empregado, true);
    m_clsDescontosAgrupadosEmpresa = entrega(empresa, false);

    // Company groups first; each group asks its treatment's rule.
    const qint16 casas = gSession().NumDecDescontos;
    db::Connection* c = LigacaoEmpresa();
    for (const auto& lado : {m_clsDescontosAgrupadosEmpresa, m_clsDescontosAgrupadosEmpregado}) {
        for (const auto& g : *lado) {
            qint32 tipoArred = 1;
            qint32 parcTot = 1;
            TipoArredDescontoPeriodo(g->TrataDesconto(), tipoArred, parcTot, c);
            if (parcTot == 1)
                g->setValor(gEDiv().ArredondaVal(g->Valor(), casas, tipoArred));
        }
    }
}
