#include "payroll/results/ccdescontosagrupados.h"

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "payroll/results/result_keys.h"

#include <utility>

namespace {

using Grupo = CCDescontosAgrupados::Grupo;

bool separaAutonomoPorOrigem()
{
    return gSession().gblnMantemRemOrigem;
}

// Withholding, surcharge and retroactive groups keep their origin only under
// autonomous withholding with the split switched on; the others only for a
// garnishment with both an autonomous setting and a limit type.
qint32 origemGuardada(qint32 trataDesconto, qint32 origem, qint16 trataAutonomo, qint16 penhoraTrataAutonomo,
                      qint16 penhoraTipoLim)
{
    if (trataDesconto == 0 || trataDesconto == 31 || trataDesconto >= 50)
        return trataAutonomo == 1 && separaAutonomoPorOrigem() ? origem : -1;
    return penhoraTrataAutonomo >= 1 && penhoraTipoLim >= 1 ? origem : -1;
}

// The origin a search must look for, so that it finds what add stored.
void ajustaOrigem(qint32& origem, qint16 trataAutonomo)
{
    if (trataAutonomo == 1 && !separaAutonomoPorOrigem())
        origem = -1;
}

auto doTratamento(qint32 trata)
{
    return [trata](const CDescontosAgrupados& g) { return g.TrataDesconto() == trata; };
}

auto doTratamentoAno(qint32 trata, const QString& ano)
{
    return [trata, ano](const CDescontosAgrupados& g) { return g.TrataDesconto() == trata && g.AnoRefere() == ano; };
}

auto doTratamentoAnoOrigem(qint32 trata, const QString& ano, qint32 origem)
{
    return [trata, ano, origem](const CDescontosAgrupados& g) {
        return g.TrataDesconto() == trata && g.AnoRefere() == ano && g.TrataRemOrigem() == origem;
    };
}

}  // namespace

Grupo CCDescontosAgrupados::Find_TrataDescAnoRefere(qint32 TrataDesconto, const QString& AnoRefere) const
{
    return findObject(doTratamentoAno(TrataDesconto, AnoRefere));
}

Grupo CCDescontosAgrupados::Find_TrataDesc_TrataRemOrigem_AnoRefere(qint32 TrataDesconto, qint32 TrataRemOrigem,
                                                                    const QString& AnoRefere) const
{
    return findObject(doTratamentoAnoOrigem(TrataDesconto, AnoRefere, TrataRemOrigem));
}

Grupo CCDescontosAgrupados::Find_SobreTaxaIRS(qint32 TrataDesconto, const QString& CategRendim, qint16 TrataAutonomo,
                                              qint32 TrataRemOrigem, qint16 IRSProp) const
{
    return findObject([&](const CDescontosAgrupados& g) {
        if (g.CategRendim() != CategRendim || g.TrataDesconto() != TrataDesconto || g.Interno_IRSProp() != IRSProp)
            return false;
        if (TrataAutonomo != 0)
            return g.TrataRemOrigem() == TrataRemOrigem && g.TrataAutonomo() == TrataAutonomo;
        return g.TrataAutonomo() == 0;
    });
}

Grupo CCDescontosAgrupados::Find_TrataAutonomo(qint32 TrataDesconto, qint16 TrataAutonomo, qint32 TrataRemOrigem,
                                               qint16 IRSProp) const
{
    return findObject([&](const CDescontosAgrupados& g) {
        if (g.TrataDesconto() != TrataDesconto)
            return false;
        if (TrataAutonomo == 0)
            return g.TrataAutonomo() == 0;
        return g.TrataRemOrigem() == TrataRemOrigem && g.Interno_IRSProp() == IRSProp;
    });
}

qint32 CCDescontosAgrupados::Find(qint32 TrataDesconto, qint32 TrataRemuneOrigem, std::optional<Currency> Taxa,
                                  qint32& IndexLastFind) const
{
    if (IndexLastFind < 1)
        IndexLastFind = 1;
    return findPosition(
        [&](const CDescontosAgrupados& g) {
            return g.TrataDesconto() == TrataDesconto && g.TrataRemOrigem() == TrataRemuneOrigem
                && (!Taxa || g.Taxa() == *Taxa);
        },
        IndexLastFind);
}

qint32 CCDescontosAgrupados::Find(qint32 TrataDesconto, qint32 TrataRemuneOrigem, std::optional<Currency> Taxa) const
{
    qint32 desdeInicio = 0;
    return Find(TrataDesconto, TrataRemuneOrigem, Taxa, desdeInicio);
}

qint32 CCDescontosAgrupados::FindCompleto(qint32 TrataDesconto, qint32& TrataRemuneOrigem,
                                          std::optional<Currency> Taxa, std::optional<qint16> TrataAutonomo,
                                          std::optional<qint16> RetFixada) const
{
    if (TrataAutonomo)
        ajustaOrigem(TrataRemuneOrigem, *TrataAutonomo);
    // The groups hold true as -1, so a group stored with 1 never matches.
    std::optional<qint16> retFixada;
    if (RetFixada)
        retFixada = gEDiv().IntToBool(*RetFixada) ? qint16(-1) : qint16(0);
    const qint32 origem = TrataRemuneOrigem;
    return findPosition([&](const CDescontosAgrupados& g) {
        return g.TrataDesconto() == TrataDesconto && (!Taxa || g.Taxa() == *Taxa)
            && (!TrataAutonomo || g.TrataAutonomo() == *TrataAutonomo)
            && (!retFixada || g.RetFixada() == *retFixada) && g.TrataRemOrigem() == origem;
    });
}

qint32 CCDescontosAgrupados::FindSemiCompleto(qint32 TrataDesconto, qint32& TrataRemuneOrigem,
                                              qint16 TrataAutonomo) const
{
    ajustaOrigem(TrataRemuneOrigem, TrataAutonomo);
    const qint32 origem = TrataRemuneOrigem;
    return findPosition([&](const CDescontosAgrupados& g) {
        return g.TrataDesconto() == TrataDesconto && g.TrataAutonomo() == TrataAutonomo
            && g.TrataRemOrigem() == origem;
    });
}

Currency CCDescontosAgrupados::GetTotalIncidencia(qint32 TrataDesconto) const
{
    return total(doTratamento(TrataDesconto), &CDescontosAgrupados::Incidencia);
}

Currency CCDescontosAgrupados::GetTotalDesconto(qint32 TrataDesconto, bool ExcluiTrataAutonomo) const
{
    if (!ExcluiTrataAutonomo)
        return total(doTratamento(TrataDesconto), &CDescontosAgrupados::Valor);
    return total(doTratamento(TrataDesconto), [](const CDescontosAgrupados& g) {
        const std::optional<Currency> semAutonomo = Currency::checkedSub(g.Valor(), g.ValorAutonomo());
        if (!semAutonomo)
            throw overflow();
        return *semAutonomo;
    });
}

Currency CCDescontosAgrupados::GetTotalIncidenciaAno(qint32 TrataDesconto, const QString& AnoRefere) const
{
    return total(doTratamentoAno(TrataDesconto, AnoRefere), &CDescontosAgrupados::Incidencia);
}

Currency CCDescontosAgrupados::GetTotalIncidenciaAno_TrataRemOrigem(qint32 TrataDesconto, qint32 TrataRemOrigem,
                                                                    const QString& AnoRefere) const
{
    return total(doTratamentoAnoOrigem(TrataDesconto, AnoRefere, TrataRemOrigem), &CDescontosAgrupados::Incidencia);
}

Currency CCDescontosAgrupados::GetTotalDescontoAno(qint32 TrataDesconto, const QString& AnoRefere) const
{
    return total(doTratamentoAno(TrataDesconto, AnoRefere), &CDescontosAgrupados::Valor);
}

Currency CCDescontosAgrupados::GetTotalDescontoAno_TrataRemOrigem(qint32 TrataDesconto, qint32 TrataRemOrigem,
                                                                  const QString& AnoRefere) const
{
    return total(doTratamentoAnoOrigem(TrataDesconto, AnoRefere, TrataRemOrigem), &CDescontosAgrupados::Valor);
}

Grupo CCDescontosAgrupados::add(qint32 TrataDesconto, qint32 TrataRemuneOrigem, const QString& Descricao,
                                Currency Incidencia, Currency Taxa, Currency Valor, Currency ValorAutonomo,
                                Currency IncidenciaAutonomo, qint16 RetFixada, qint16 TrataAutonomo,
                                qint16 CGATipoGratificacao, const QString& AnoRefere, qint16 MesRefere,
                                const QString& CategRendim, qint16 Penhora_TipoLim, qint16 Natureza,
                                qint16 Penhora_TrataAutonomo, qint16 Interno_IRSProp,
                                Currency Interno_IncidenciaRemunDesconto, Currency Interno_ValDescObrig,
                                const QString& sKey)
{
    auto g = std::make_shared<CDescontosAgrupados>();
    g->setTrataDesconto(TrataDesconto);
    g->setTrataRemOrigem(
        origemGuardada(TrataDesconto, TrataRemuneOrigem, TrataAutonomo, Penhora_TrataAutonomo, Penhora_TipoLim));
    g->setDescricao(Descricao);
    g->setIncidencia(Incidencia);
    g->setTaxa(Taxa);
    g->setValor(Valor);
    g->setValorAutonomo(ValorAutonomo);
    g->setIncidenciaAutonomo(IncidenciaAutonomo);
    g->setRetFixada(RetFixada);
    g->setTrataAutonomo(TrataAutonomo);
    g->setCGATipoGratificacao(CGATipoGratificacao);
    g->setAnoRefere(AnoRefere);
    g->setMesRefere(MesRefere);
    g->setCategRendim(CategRendim);
    g->setPenhora_TipoLim(Penhora_TipoLim);
    g->setNatureza(Natureza);
    g->setPenhora_TrataAutonomo(Penhora_TrataAutonomo);
    g->setInterno_IRSProp(Interno_IRSProp);
    g->setInterno_IncidenciaRemunDesconto(Interno_IncidenciaRemunDesconto);
    g->setInterno_ValDescObrig(Interno_ValDescObrig);
    return append(std::move(g), sKey);
}

void CCDescontosAgrupados::OldSort()
{
    bool trocou = true;
    while (trocou) {
        trocou = false;
        for (qint32 i = 1; i < Count(); ++i) {
            CDescontosAgrupados& a = *Item(i);
            CDescontosAgrupados& b = *Item(i + 1);
            if (b.TrataDesconto() >= a.TrataDesconto())
                continue;
            const CDescontosAgrupados antes = a;
            a.setTrataDesconto(b.TrataDesconto());
            a.setDescricao(b.Descricao());
            a.setIncidencia(b.Incidencia());
            a.setTaxa(b.Taxa());
            a.setValor(b.Valor());
            a.setValorAutonomo(b.ValorAutonomo());
            a.setIncidenciaAutonomo(b.IncidenciaAutonomo());
            a.setRetFixada(b.RetFixada());
            a.setTrataAutonomo(b.TrataAutonomo());
            b.setTrataDesconto(antes.TrataDesconto());
            b.setDescricao(antes.Descricao());
            b.setIncidencia(antes.Incidencia());
            b.setTaxa(antes.Taxa());
            b.setValor(antes.Valor());
            b.setValorAutonomo(antes.ValorAutonomo());
            b.setIncidenciaAutonomo(antes.IncidenciaAutonomo());
            b.setRetFixada(antes.RetFixada());
            b.setTrataAutonomo(antes.TrataAutonomo());
            trocou = true;
        }
    }
}

Currency CCDescontosAgrupados::SomaTodososDescontos() const
{
    return total([](const CDescontosAgrupados&) { return true; }, &CDescontosAgrupados::Valor);
}

void CCDescontosAgrupados::Sort()
{
    gappedInsertionSort([](const CDescontosAgrupados& g) {
        return zeroPadded(g.TrataDesconto(), 2) + zeroPadded(g.AnoRefere(), 4) + zeroPadded(g.MesRefere(), 2);
    });
}

qint32 CCDescontosAgrupados::FindDescontosCGA(qint32 TrataDesconto, qint32 TrataRemuneOrigem,
                                              qint16 TipoGratificacao, const QString& AnoRefere,
                                              qint16 MesRefere) const
{
    return findPosition([&](const CDescontosAgrupados& g) {
        if (g.TrataDesconto() != TrataDesconto || g.AnoRefere() != AnoRefere || g.MesRefere() != MesRefere)
            return false;
        if (TipoGratificacao != 0)
            return g.CGATipoGratificacao() == TipoGratificacao;
        return g.TrataRemOrigem() == TrataRemuneOrigem;
    });
}

Grupo CCDescontosAgrupados::FindSoTrataDesconto(qint32 TrataDesconto) const
{
    return findObject(doTratamento(TrataDesconto));
}

qint32 CCDescontosAgrupados::FindDescontoCategRendim(qint32 TrataDesconto, const QString& CategRendim) const
{
    return findPosition([&](const CDescontosAgrupados& g) {
        return g.TrataDesconto() == TrataDesconto && g.CategRendim() == CategRendim;
    });
}
