#include "payroll/engine/cmovrec.h"

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "payroll/engine/engine_values.h"

#include <exception>

namespace {

const QString kTitulo = QStringLiteral("EncavaDescontosFixosNasRemuneracoes_Ant");

// tax% of a base, as those versions took it: in floating point, kept to
// four places.
Currency valorPelaTaxa(Currency taxa, Currency incidencia)
{
    return Currency::fromDouble(taxa.toDouble() / 100.0 * incidencia.toDouble()).value_or(Currency());
}

// A part of a total, as a percentage kept to four places, then divided by 100.
Currency parteDe(Currency parte, Currency total)
{
    return engine::produtoDividido(Currency(100), parte, total.toDouble()) / 100;
}

}  // namespace

void CMovRec::EncavaDescontosFixosNasRemuneracoes_Ant()
{
    m_UltimoErro.clear();
    const auto passo = [this](auto&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            if (m_UltimoErro.isEmpty())
                m_UltimoErro = kTitulo + QStringLiteral(": ") + QString::fromUtf8(e.what());
        }
    };
    // Those versions kept no record numbers and dropped no empty deduction,
    // knew no origin treatment, and left the lines in their order.
    db::Connection* c = LigacaoEncava();
    if (c) {
        passo([&] { IncidenciaDescontosFixos(*c); });
        passo([&] { DescontosFixosRectroactivos(*c); });
        passo([&] { TrataAutonomoLinhasRectroactivas(*c); });
    } else if (m_UltimoErro.isEmpty()) {
        m_UltimoErro = kTitulo + QStringLiteral(": sem ligação à empresa.");
    }
    passo([&] { ListasTrataRectroactivos(); });
    passo([&] { EncavaDescontosPercentagem(); });
    passo([&] {
        qint32 tipoArred = 1;
        qint32 parcTot = 1;
        TipoArredDescontoMes(31, AnoProc, qint16(MesProc), QString(), tipoArred, parcTot);
        ResetFaltas(false);
        EncavaSobreTaxaRectro_Ant(tipoArred);
    });
    passo([&] { AcertaDescontosEncavados_Ant(); });
}

void CMovRec::EncavaSobreTaxaRectro_Ant(qint32 tipoArred)
{
    if (!m_clsRemuneracoes)
        return;
    const SessionValues& s = gSession();
    const auto doPeriodo = [](const CRemuneracao& r, const LinhaDescontoFixo& e) {
        return r.AnoRefere() == e.AnoRefere && r.MesRefere() == e.MesRefere && r.Descontos();
    };
    for (const LinhaDescontoFixo& e : m_run->gmvDescontosFixos) {
        if (e.TrataDesconto != 81)
            continue;
        Currency somaEmpregado;
        Currency somaEmpresa;
        for (const auto& r : *m_clsRemuneracoes) {
            if (!doPeriodo(*r, e))
                continue;
            for (const auto& d : *r->Descontos())
                if (d->TrataDesconto() == 81) {
                    somaEmpregado += d->IncidenciaEmpregado();
                    somaEmpresa += d->IncidenciaEmpresa();
                }
        }
        if (somaEmpregado <= e.Incidencia)
            continue;
        for (const auto& r : *m_clsRemuneracoes) {
            if (!doPeriodo(*r, e))
                continue;
            qint32 dias = 0;
            const Currency liquido = r->Valor()
                                     - GetValorFaltas(r->Remuneracao(), false, -1, true, dias, false, 1, false, false,
                                                      false, e.TrataDesconto);
            for (const auto& d : *r->Descontos()) {
                if (d->TrataDesconto() != 81)
                    continue;
                if (somaEmpregado != Currency()) {
                    d->setIncidenciaEmpregado(e.Incidencia * parteDe(liquido, somaEmpregado));
                    d->setValorEmpregado(gEDiv().ArredondaVal(valorPelaTaxa(d->TaxaEmpregado(), d->IncidenciaEmpregado()),
                                                              s.NumDecDescontos, tipoArred));
                }
                if (somaEmpresa != Currency()) {
                    d->setIncidenciaEmpresa(e.IncidenciaEmpresa * parteDe(liquido, somaEmpresa));
                    d->setValorEmpresa(gEDiv().ArredondaVal(valorPelaTaxa(d->TaxaEmpresa(), d->IncidenciaEmpresa()),
                                                            s.NumDecDescontos, tipoArred));
                }
            }
        }
    }
}

void CMovRec::AcertaDescontosEncavados_Ant()
{
    if (!m_clsDescontosAgrupadosEmpregado || !m_clsRemuneracoes)
        return;
    const SessionValues& s = gSession();
    for (const auto& g : *m_clsDescontosAgrupadosEmpregado) {
        const Currency valorGrupo = g->Valor();
        Currency soma;
        qint32 contados = 0;
        for (const auto& r : *m_clsRemuneracoes) {
            if (r->ProcessamentoNumero() != g->Processamento_Numero() || !r->Descontos())
                continue;
            const bool conta = g->TrataAutonomo() == 1
                                   ? r->TrataAutonomo() == 1 && r->TrataRemune() == g->TrataRemOrigem()
                                   : r->TrataAutonomo() == 0;
            if (!conta)
                continue;
            for (const auto& d : *r->Descontos())
                if (d->TrataDesconto() == g->TrataDesconto()) {
                    soma += d->ValorEmpregado();
                    ++contados;
                }
        }
        if (soma == valorGrupo || contados == 0)
            continue;
        // The first deduction takes the difference; the others what its
        // rounding left.
        Currency resto = valorGrupo - soma;
        for (const auto& r : *m_clsRemuneracoes) {
            if (r->ProcessamentoNumero() != g->Processamento_Numero() || !r->Descontos())
                continue;
            for (const auto& d : *r->Descontos()) {
                if (d->TrataDesconto() != g->TrataDesconto())
                    continue;
                const Currency parte = gEDiv().ArredondaVal(resto, s.NumDecDescontos, 1);
                d->setValorEmpregado(d->ValorEmpregado() + parte);
                resto -= parte;
            }
        }
    }
}
