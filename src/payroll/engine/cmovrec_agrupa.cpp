#include "payroll/engine/cmovrec.h"

#include "common/ediv.h"
#include "common/lists/coded_lists.h"
#include "common/session/session_values.h"
#include "payroll/engine/engine_values.h"
#include "payroll/support/tipoarred.h"

using namespace engine;

namespace {

// A treatment whose groups take their rate on the total, not per line.
bool taxaPorTotal(qint32 trata) { return trata < 50 && trata != 0 && trata != 25 && trata != 26; }

}  // namespace

void CMovRec::AgrupaDescontos(bool soTotais, bool chaveCompleta)
{
    const bool separa = gSession().gblnMantemRemOrigem;
    if (!soTotais) {
        m_clsDescontosAgrupadosEmpregado = std::make_shared<CCDescontosAgrupados>();
        m_clsDescontosAgrupadosEmpresa = std::make_shared<CCDescontosAgrupados>();
        CCDescontosAgrupados& empregado = *m_clsDescontosAgrupadosEmpregado;
        CCDescontosAgrupados& empresa = *m_clsDescontosAgrupadosEmpresa;

        if (m_clsRemuneracoes) {
            for (const auto& l : *m_clsRemuneracoes) {
                if (!l->Descontos())
                    continue;
                for (const auto& d : *l->Descontos()) {
                    const QString descricao = nomeTratamento(QString::number(d->TrataDesconto()), OpcTrataDescontos);
                    const auto soma = [&](CCDescontosAgrupados& grupos, Currency inc, Currency taxa, Currency val,
                                          qint16 fixa) {
                        qint32 origem = -1;
                        qint32 i = -1;
                        if (chaveCompleta) {
                            origem = l->TrataAutonomo() != 0 && separa ? l->TrataRemune() : -1;
                            i = grupos.FindCompleto(d->TrataDesconto(), origem, taxa, l->TrataAutonomo(), fixa);
                        } else {
                            origem = separa && l->TrataAutonomo() == 1 ? l->TrataRemune() : -1;
                            i = grupos.Find(d->TrataDesconto(), origem, taxa);
                        }
                        if (i != -1 && l->TrataAutonomo() == 1 && grupos.Item(i)->TrataRemOrigem() != l->TrataRemune())
                            i = -1;
                        const bool autonomo = l->TrataAutonomo() == 1;
                        if (i == -1) {
                            if (inc + taxa + val != Currency())
                                grupos.add(d->TrataDesconto(), l->TrataRemune(), descricao, inc, taxa, val,
                                           autonomo ? val : Currency(), autonomo ? inc : Currency(), fixa,
                                           l->TrataAutonomo(), 0, QString(), 0, QString(), d->Penhora_TipoLim(),
                                           d->Natureza());
                            return;
                        }
                        const auto g = grupos.Item(i);
                        g->setIncidencia(g->Incidencia() + inc);
                        g->setValor(g->Valor() + val);
                        if (autonomo) {
                            g->setValorAutonomo(g->ValorAutonomo() + val);
                            g->setIncidenciaAutonomo(g->IncidenciaAutonomo() + inc);
                        }
                    };
                    soma(empregado, d->IncidenciaEmpregado(), d->TaxaEmpregado(), d->ValorEmpregado(),
                         d->RetencaoEmpregado() != 0 ? 1 : 0);
                    soma(empresa, d->IncidenciaEmpresa(), d->TaxaEmpresa(), d->ValorEmpresa(),
                         d->RetencaoEmpresa() != Currency() ? 1 : 0);
                }
            }
        }

        for (LinhaDescontoFixo& r : m_run->gmvDescontosFixos) {
            const qint32 td = r.TrataDesconto;
            const bool semTaxa = td >= 50 || td == 25 || td == 26;
            if (r.Valor != Currency() || r.Incidencia != Currency() || (r.Proveniencia == 9 && td >= 50)) {
                qint32 origem = -1;
                qint32 i = -1;
                if (r.Penhora_TipoLim > 0 && r.Penhora_TrataAutonomo == 1) {
                    origem = r.Penhora_TrataRemOrigem;
                    i = empregado.FindSemiCompleto(td, origem, 1);
                    origem = r.Penhora_TrataRemOrigem;
                } else if (r.RetroTrataAutonomo == 1 && (td == 50 || td == 81)) {
                    origem = r.RetroTrataRemOrigem;
                    i = empregado.FindSemiCompleto(td, origem, 1);
                    origem = r.RetroTrataRemOrigem;
                } else if (r.RetroTrataAutonomo == 0 && td == 50) {
                    std::shared_ptr<CRemuneracao> linha;
                    if (m_clsRemuneracoes)
                        for (const auto& l : *m_clsRemuneracoes)
                            if (!linha && l->ChaveRectro() == r.ChaveRectro.left(20))
                                linha = l;
                    if (linha && linha->TrataAutonomo() == 1) {
                        origem = linha->TrataRemune();
                        qint32 procurada = origem;
                        i = empregado.FindSemiCompleto(50, procurada, 1);
                        r.RetroTrataAutonomo = 1;
                        r.RetroTrataRemOrigem = origem;
                    } else {
                        i = empregado.Find(td, -1);
                    }
                } else {
                    i = semTaxa ? empregado.Find(td, -1) : empregado.Find(td, -1, r.Taxa);
                }
                if (r.Sujeito == 1 || r.Sujeito == 2) {
                    if (i == -1) {
                        const bool autonomo =
                            (r.Penhora_TipoLim > 0 && r.Penhora_TrataAutonomo == 1 && r.Penhora_TrataRemOrigem != -1)
                            || ((td == 50 || td == 81) && r.RetroTrataAutonomo > 0 && r.RetroTrataRemOrigem != -1);
                        empregado.add(td, origem, r.DescricaoTrataDesconto, r.Incidencia, r.Taxa, r.Valor, Currency(),
                                      Currency(), 0, autonomo ? 1 : 0, 0, QString(), 0, QString(), r.Penhora_TipoLim,
                                      r.Natureza, r.Penhora_TrataAutonomo, r.Penhora_ProcParc);
                    } else {
                        const auto g = empregado.Item(i);
                        g->setIncidencia(g->Incidencia() + r.Incidencia);
                        g->setValor(g->Valor() + r.Valor);
                    }
                }
            }
            if (r.IncidenciaEmpresa == Currency() && r.ValorEmpresa == Currency())
                continue;
            const qint32 i = semTaxa ? empresa.Find(td, -1) : empresa.Find(td, -1, r.TaxaEmpresa);
            if (r.Sujeito != 0 && r.Sujeito != 2)
                continue;
            if (i == -1) {
                empresa.add(td, -1, r.DescricaoTrataDesconto, r.IncidenciaEmpresa, r.TaxaEmpresa, r.ValorEmpresa,
                            Currency(), Currency(), 0, 0, 0, QString(), 0, QString(), r.Penhora_TipoLim, r.Natureza);
            } else {
                const auto g = empresa.Item(i);
                g->setIncidencia(g->Incidencia() + r.IncidenciaEmpresa);
                g->setValor(g->Valor() + r.ValorEmpresa);
            }
        }
    }

    for (const auto& grupos : {m_clsDescontosAgrupadosEmpresa, m_clsDescontosAgrupadosEmpregado}) {
        if (!grupos)
            continue;
        for (const auto& g : *grupos) {
            qint32 tipoArred = 1;
            qint32 parcTot = 0;
            TipoArredDescontoPeriodo(g->TrataDesconto(), tipoArred, parcTot, nullptr);
            if (parcTot == 1 && taxaPorTotal(g->TrataDesconto()) && g->Incidencia() != Currency()
                && g->Taxa() != Currency())
                g->setValor(produtoDividido(g->Incidencia(), g->Taxa(), 100));
        }
    }
    if (m_clsDescontosAgrupadosEmpregado)
        m_clsDescontosAgrupadosEmpregado->Sort();
    if (m_clsDescontosAgrupadosEmpresa)
        m_clsDescontosAgrupadosEmpresa->Sort();
}
