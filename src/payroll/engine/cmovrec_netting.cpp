#include "payroll/engine/cmovrec.h"

#include "common/session/session_values.h"
#include "payroll/engine/engine_values.h"

using namespace engine;

namespace {

using Grupos = std::shared_ptr<CCDescontosAgrupados>;

qint32 contaGruposIRS(const CCDescontosAgrupados& g)
{
    qint32 n = 0;
    for (const auto& x : g)
        if (x->TrataDesconto() == 0)
            ++n;
    return n;
}

}  // namespace

void CMovRec::AcertaRetencaoIRS()
{
    const bool separa = gSession().gblnMantemRemOrigem;
    // The merged copies the differences are read from; the collections
    // themselves stay as they are.
    const auto junta = [&](const Grupos& g) {
        Grupos copia = g ? g : std::make_shared<CCDescontosAgrupados>();
        ReagrupaDescontosIRS(copia);
        return copia;
    };
    if (!m_clsDescontosAgrupadosEmpregado)
        m_clsDescontosAgrupadosEmpregado = std::make_shared<CCDescontosAgrupados>();
    if (!m_clsDescontosAgrupadosEmpresa)
        m_clsDescontosAgrupadosEmpresa = std::make_shared<CCDescontosAgrupados>();
    const Grupos empregado = junta(m_clsDescontosAgrupadosEmpregado);
    const Grupos empregadoIRS = junta(DescontosEmpregadoIRS);
    const Grupos empregadoMenos = junta(DescontosEmpregadoIRSTodosMenos);
    const Grupos empresa = junta(m_clsDescontosAgrupadosEmpresa);
    const Grupos empresaIRS = junta(DescontosEmpresaIRS);
    const Grupos empresaMenos = junta(DescontosEmpresaIRSTodosMenos);

    const auto diferencas = [&](const CCDescontosAgrupados& actual, const CCDescontosAgrupados& irs,
                                const CCDescontosAgrupados& menos, bool ladoEmpresa) {
        auto d = std::make_shared<CCDescontosAgrupados>();
        const qint32 n = contaGruposIRS(actual);
        for (const auto& g : actual) {
            if (g->TrataDesconto() != 0)
                continue;
            Currency x;
            Currency y;
            qint32 a = -1;
            if (separa) {
                qint32 origem = g->TrataRemOrigem();
                a = irs.FindSemiCompleto(0, origem, g->TrataAutonomo());
                origem = g->TrataRemOrigem();
                const qint32 b = menos.FindSemiCompleto(0, origem, g->TrataAutonomo());
                if (a > 0)
                    x = irs.Item(a)->Valor();
                if (b > 0)
                    y = menos.Item(b)->Valor();
            } else {
                x = irs.GetTotalDesconto(0, false);
                y = menos.GetTotalDesconto(0, false);
            }
            const Currency diferenca = x - y;
            if (diferenca == Currency())
                continue;
            Currency taxa;
            if (a > 0)
                taxa = irs.Item(a)->Taxa();
            else if (ladoEmpresa && n == 1)
                taxa = actual.Item(1)->Taxa();
            const auto novo = d->add(0, g->TrataRemOrigem(), g->Descricao(), Currency(), taxa, diferenca, Currency(),
                                     Currency(), 0, g->TrataAutonomo(), 0, QString(), 0, QString(),
                                     g->Penhora_TipoLim(), g->Natureza());
            if (!separa && n > 1) {
                // Netted on the totals: one difference over the whole month.
                novo->setIncidencia(actual.GetTotalIncidencia(0));
                if (!ladoEmpresa && novo->Taxa() == Currency()) {
                    qint32 sujeito = 1;
                    novo->setTaxa(GetTaxaIRS(TipoMapaIRS, AnoProc, sujeito, TabelaIRS, novo->Incidencia(),
                                             NumeroDepend, TitulRendim, EstadoCivil, MediaRendimentosAnuais));
                }
                break;
            }
        }
        return d;
    };
    const Grupos difEmpregado = diferencas(*empregado, *empregadoIRS, *empregadoMenos, false);
    const Grupos difEmpresa = diferencas(*empresa, *empresaIRS, *empresaMenos, true);

    const auto escreve = [&](CCDescontosAgrupados& grupos, CCDescontosAgrupados& d) {
        const qint32 n = contaGruposIRS(grupos);
        CCDescontosAgrupados movidas;
        for (const auto& g : grupos) {
            if (g->TrataDesconto() != 0)
                continue;
            qint32 origem = g->TrataRemOrigem();
            const qint32 k = d.FindSemiCompleto(0, origem, g->TrataAutonomo());
            if (k > 0) {
                g->setValor(d.Item(k)->Valor());
                g->setTaxa(d.Item(k)->Taxa());
                if (n == 1)
                    g->setIncidencia(grupos.GetTotalIncidencia(0));
                if (!separa && n > 1 && d.Item(k)->Incidencia() != Currency())
                    g->setIncidencia(d.Item(k)->Incidencia());
                d.Remove(k);
            } else if (ProcIRS != ProcIRSTodosMenos) {
                g->setValor(Currency());
                if (n > 1) {
                    const qint32 chave = g->TrataAutonomo() != 0 ? g->TrataRemOrigem() : -1;
                    const qint32 m = movidas.Find(g->TrataDesconto(), chave);
                    if (m > 0)
                        movidas.Item(m)->setIncidencia(movidas.Item(m)->Incidencia() + g->Incidencia());
                    else
                        movidas.add(g->TrataDesconto(), chave, QString(), g->Incidencia(), Currency(), Currency(),
                                    Currency(), Currency(), 0, g->TrataAutonomo());
                    g->setIncidencia(Currency());
                }
            }
        }
        if (!separa || n <= 1)
            return;
        for (const auto& m : movidas) {
            for (const auto& g : grupos) {
                if (g->TrataDesconto() == m->TrataDesconto() && g->TrataRemOrigem() == m->TrataRemOrigem()) {
                    g->setIncidencia(m->Incidencia() + g->Incidencia());
                    break;
                }
            }
        }
    };
    escreve(*m_clsDescontosAgrupadosEmpregado, *difEmpregado);
    escreve(*m_clsDescontosAgrupadosEmpresa, *difEmpresa);
}

void CMovRec::DistribuiRetencaoIRS(bool TemRemuneracoesDoCadastro)
{
    if (!m_clsRemuneracoes)
        return;
    const bool separa = gSession().gblnMantemRemOrigem;
    for (const auto& r : *m_clsRemuneracoes) {
        if (!r->Descontos())
            continue;
        for (const auto& l : *r->Descontos()) {
            const qint32 codigo = l->TrataDesconto();
            const Currency base = GetIncidenciaTrataDesconto(1, codigo);
            for (qint32 sujeito : {1, 0}) {
                const Grupos& grupos = sujeito == 1 ? m_clsDescontosAgrupadosEmpregado : m_clsDescontosAgrupadosEmpresa;
                if (!grupos)
                    continue;
                const qint32 origem = r->TrataAutonomo() != 0 && separa ? r->TrataRemune() : -1;
                const qint32 k = grupos->Find(codigo, origem);
                const Currency total = grupos->GetTotalDesconto(codigo, true);
                // The company's share too is divided by the employee's base.
                const Currency parte =
                    base == Currency() ? Currency() : produtoDividido(total, r->Valor(), base.toDouble());
                if (r->TrataAutonomo() != 1 && codigo == 0) {
                    if (sujeito == 1) {
                        l->setValorEmpregado(parte);
                        if (k > 0)
                            l->setTaxaEmpregado(grupos->Item(k)->Taxa());
                    } else {
                        l->setValorEmpresa(parte);
                        if (k > 0)
                            l->setTaxaEmpresa(grupos->Item(k)->Taxa());
                    }
                }
                const qint32 i = FindRetencaoDesconto(codigo, sujeito);
                if (i < 0 || TemRemuneracoesDoCadastro)
                    continue;
                const LinhaRetencaoFixa& e = (sujeito == 1 ? RetencoesEmpregado : RetencoesInstituicao)[std::size_t(i)];
                if (!e.Activa || e.Dinamico != 0)
                    continue;
                if (sujeito == 1) {
                    l->setValorEmpregado(Currency());
                    l->setIncidenciaEmpregado(Currency());
                    l->setTaxaEmpregado(Currency());
                } else {
                    l->setValorEmpresa(Currency());
                    l->setIncidenciaEmpresa(Currency());
                    l->setTaxaEmpresa(Currency());
                }
            }
        }
    }
}
