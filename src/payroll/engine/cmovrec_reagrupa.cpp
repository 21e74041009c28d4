#include "payroll/engine/cmovrec.h"

#include "common/ediv.h"
#include "common/session/session_values.h"

void CMovRec::ReagrupaDescontosIRS(std::shared_ptr<CCDescontosAgrupados>& grupos)
{
    if (!grupos)
        return;
    const bool separa = gSession().gblnMantemRemOrigem;
    auto novos = std::make_shared<CCDescontosAgrupados>();
    for (const auto& g : *grupos) {
        if (g->TrataDesconto() != 0) {
            novos->add(g->TrataDesconto(), g->TrataRemOrigem(), g->Descricao(), g->Incidencia(), g->Taxa(), g->Valor(),
                       Currency(), Currency(), 0, 0, 0, QString(), 0, QString(), g->Penhora_TipoLim(), g->Natureza());
            continue;
        }
        qint32 origem = g->TrataRemOrigem();
        const qint32 i = separa ? novos->FindSemiCompleto(0, origem, g->TrataAutonomo()) : novos->Find(0, -1, g->Taxa());
        if (i < 1) {
            novos->add(0, g->TrataRemOrigem(), g->Descricao(), g->Incidencia(), g->Taxa(), g->Valor(), Currency(),
                       Currency(), 0, g->TrataAutonomo(), 0, QString(), 0, QString(), g->Penhora_TipoLim(),
                       g->Natureza());
            continue;
        }
        // A group's Incidencia already holds its independent-worker part.
        const auto h = novos->Item(i);
        h->setIncidencia(h->Incidencia() + g->Incidencia());
        h->setValor(h->Valor() + g->Valor());
    }
    bool lido = false;
    qint32 tipoArred = 1;
    qint32 parcTot = 0;
    for (const auto& h : *novos) {
        if (h->TrataDesconto() != 0)
            continue;
        if (!lido) {
            TipoArredDescontoPeriodo(0, tipoArred, parcTot, nullptr);
            lido = true;
        }
        if (parcTot == 1)
            h->setValor(gEDiv().ArredondaVal(h->Valor(), gSession().NumDecDescontos, tipoArred));
    }
    grupos = std::move(novos);
}

Currency CMovRec::GetIncidenciaTrataDesconto(qint32 Sujeito, qint32 TrataDesconto) const
{
    Currency total;
    if (!m_clsRemuneracoes)
        return total;
    for (const auto& l : *m_clsRemuneracoes) {
        if ((TrataDesconto == 0 && l->TrataAutonomo() == 1) || !l->Descontos())
            continue;
        for (const auto& d : *l->Descontos()) {
            if (d->TrataDesconto() != TrataDesconto)
                continue;
            total += Sujeito == 1 ? d->IncidenciaEmpregado() : d->IncidenciaEmpresa();
            break;
        }
    }
    return total;
}

Currency CMovRec::GetIncidenciaRectroIRS(qint16 TrataAutonomo, qint32 TrataRemune) const
{
    Currency total;
    if (!m_clsRemuneracoes)
        return total;
    for (const auto& l : *m_clsRemuneracoes) {
        if (l->TrataAutonomo() != TrataAutonomo || (TrataAutonomo == 1 && l->TrataRemune() != TrataRemune)
            || !l->Descontos())
            continue;
        for (const auto& d : *l->Descontos()) {
            if (d->TrataDesconto() == 50 && d->IncidenciaEmpregado() != Currency()) {
                total += d->IncidenciaEmpregado();
                break;
            }
        }
    }
    return total;
}
