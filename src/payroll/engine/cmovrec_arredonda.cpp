#include "payroll/engine/cmovrec.h"

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"

#include <exception>
#include <functional>

namespace {

const QString kTitulo = QStringLiteral("ArredondaDescontosNasRemuneracoesMpCont");

bool impostoRendimento(qint32 td) { return td == 0 || td == 50 || td == 31 || td == 81; }

using Regra = std::function<void(qint32 trata, qint32& tipo, qint32& parc)>;

// Which end of the lines takes what rounding lost: the last line (current
// rule) or the first (results of older versions).
enum class Sentido { DoFim, DoInicio };

bool haAutonomos(const CCDescontosAgrupados& empregado)
{
    for (const auto& g : empregado)
        if (g->TrataAutonomo() == 1 && impostoRendimento(g->TrataDesconto()))
            return true;
    return false;
}

// Independent workers' income tax: one entry per treatment,
// independent-worker flag and origin, over every processing, its
// difference on one line. Employer shares are not touched.
void arredondaIRS(CCRemuneracoes& remuneracoes, const CCDescontosAgrupados& empregado, const Regra& regra,
                  qint16 casas, Sentido sentido)
{
    struct Entrada {
        qint32 TrataDesconto;
        qint16 TrataAutonomo;
        qint32 TrataRemOrigem;
        Currency Valor;
    };
    std::vector<Entrada> entradas;
    for (const auto& g : empregado) {
        if (!impostoRendimento(g->TrataDesconto()))
            continue;
        auto it = std::find_if(entradas.begin(), entradas.end(), [&](const Entrada& e) {
            return e.TrataDesconto == g->TrataDesconto() && e.TrataAutonomo == g->TrataAutonomo()
                   && e.TrataRemOrigem == g->TrataRemOrigem();
        });
        if (it != entradas.end())
            it->Valor += g->Valor();
        else
            entradas.push_back({g->TrataDesconto(), g->TrataAutonomo(), g->TrataRemOrigem(), g->Valor()});
    }
    for (const Entrada& e : entradas) {
        qint32 tipo = 1, parc = 1;
        regra(e.TrataDesconto, tipo, parc);
        const auto corresponde = [&](const CRemuneracao& r) {
            return r.Descontos() && r.TrataAutonomo() == e.TrataAutonomo
                   && (e.TrataAutonomo != 1 || r.TrataRemune() == e.TrataRemOrigem);
        };
        // Only a line's first share of the treatment is rounded and counted.
        Currency soma;
        for (const auto& r : remuneracoes) {
            if (!corresponde(*r))
                continue;
            const qint32 i = r->Descontos()->FindTrataDesconto(e.TrataDesconto);
            if (i <= 0)
                continue;
            const auto d = r->Descontos()->Item(i);
            if (parc == 1)
                d->setValorEmpregado(gEDiv().ArredondaVal(d->ValorEmpregado(), casas, tipo));
            soma += d->ValorEmpregado();
        }
        if (soma == e.Valor)
            continue;
        const Currency diferenca = e.Valor - soma;
        const qint32 n = remuneracoes.Count();
        bool feito = false;
        for (qint32 k = 0; k < n && !feito; ++k) {
            const auto r = remuneracoes.Item(sentido == Sentido::DoFim ? n - k : k + 1);
            if (!corresponde(*r))
                continue;
            const qint32 m = r->Descontos()->Count();
            for (qint32 j = 0; j < m && !feito; ++j) {
                const auto d = r->Descontos()->Item(sentido == Sentido::DoFim ? m - j : j + 1);
                if (d->TrataDesconto() != e.TrataDesconto)
                    continue;
                d->setValorEmpregado(d->ValorEmpregado() + diferenca);
                feito = true;
            }
        }
    }
}

// Every share rounded by its treatment's rule, then each processing's
// shares of a rounded treatment brought to that processing's groups.
void arredondaLinhas(CCRemuneracoes& remuneracoes, const CCDescontosAgrupados& empregado,
                     const CCDescontosAgrupados& empresa, const Regra& regra, qint16 casas, bool contaIRS,
                     bool autonomos, Sentido sentido)
{
    std::vector<qint32> arredondados;
    for (const auto& r : remuneracoes) {
        if (!r->Descontos())
            continue;
        for (const auto& d : *r->Descontos()) {
            const qint32 td = d->TrataDesconto();
            if ((!contaIRS && (td == 0 || td == 50)) || (autonomos && impostoRendimento(td)))
                continue;
            qint32 tipo = 1, parc = 1;
            regra(td, tipo, parc);
            if (parc != 1 && parc != 2)
                continue;
            d->setValorEmpregado(gEDiv().ArredondaVal(d->ValorEmpregado(), casas, tipo));
            d->setValorEmpresa(gEDiv().ArredondaVal(d->ValorEmpresa(), casas, tipo));
            if (std::find(arredondados.begin(), arredondados.end(), td) == arredondados.end())
                arredondados.push_back(td);
        }
    }

    std::vector<qint32> numeros;
    const auto junta = [&](qint32 p) {
        if (std::find(numeros.begin(), numeros.end(), p) == numeros.end())
            numeros.push_back(p);
    };
    for (const auto& r : remuneracoes)
        junta(r->ProcessamentoNumero());
    for (const auto& g : empregado)
        junta(g->Processamento_Numero());
    for (const auto& g : empresa)
        junta(g->Processamento_Numero());

    const qint32 n = remuneracoes.Count();
    for (qint32 p : numeros) {
        for (qint32 td : arredondados) {
            if (autonomos && impostoRendimento(td))
                continue;
            // A pair with no group has a total of 0: its shares are brought to 0.
            Currency difEmpregado, difEmpresa;
            for (const auto& g : empregado)
                if (g->TrataDesconto() == td && g->Processamento_Numero() == p)
                    difEmpregado += g->Valor();
            for (const auto& g : empresa)
                if (g->TrataDesconto() == td && g->Processamento_Numero() == p)
                    difEmpresa += g->Valor();
            for (const auto& r : remuneracoes) {
                if (r->ProcessamentoNumero() != p || !r->Descontos())
                    continue;
                for (const auto& d : *r->Descontos()) {
                    if (d->TrataDesconto() != td)
                        continue;
                    difEmpregado -= d->ValorEmpregado();
                    difEmpresa -= d->ValorEmpresa();
                }
            }
            for (qint32 k = 0; k < n; ++k) {
                const auto r = remuneracoes.Item(sentido == Sentido::DoFim ? n - k : k + 1);
                if (r->ProcessamentoNumero() != p)
                    continue;
                const qint32 j = r->Descontos() ? r->Descontos()->FindTrataDesconto(td) : -1;
                if (j > 0) {
                    const auto d = r->Descontos()->Item(j);
                    d->setValorEmpregado(d->ValorEmpregado() + difEmpregado);
                    d->setValorEmpresa(d->ValorEmpresa() + difEmpresa);
                    difEmpregado = Currency();
                    difEmpresa = Currency();
                }
                if (difEmpregado == Currency() && difEmpresa == Currency())
                    break;
            }
        }
    }
}

}  // namespace

Regra CMovRec::RegraArredMes(const QString& Ano, qint16 Mes)
{
    return [this, Ano, Mes](qint32 td, qint32& tipo, qint32& parc) {
        tipo = 1;
        parc = 1;
        TipoArredDescontoMes(td, Ano, Mes, CodigoEmpregado, tipo, parc);
    };
}

bool CMovRec::ArredondaDescontosNasRemuneracoesMpCont(const QString& Ano, qint16 Mes, bool& ContaIRS)
{
    if (ResultadoDeVersaoAntiga())
        return ArredondaDescontosNasRemuneracoesMpCont_Ant(Ano, Mes, ContaIRS);
    if (!m_clsRemuneracoes || m_clsRemuneracoes->Count() == 0)
        return true;
    if (!DefinicoesLidas(kTitulo, true, false))
        return false;
    const auto vazio = std::make_shared<CCDescontosAgrupados>();
    const CCDescontosAgrupados& empregado = m_clsDescontosAgrupadosEmpregado ? *m_clsDescontosAgrupadosEmpregado : *vazio;
    const CCDescontosAgrupados& empresa = m_clsDescontosAgrupadosEmpresa ? *m_clsDescontosAgrupadosEmpresa : *vazio;
    const Regra regra = RegraArredMes(Ano, Mes);
    try {
        const bool autonomos = haAutonomos(empregado);
        if (autonomos && ContaIRS) {
            ArredondaIRSNasRemuneracoes(Ano, Mes);
            ContaIRS = false;
        }
        arredondaLinhas(*m_clsRemuneracoes, empregado, empresa, regra, gSession().NumDecDescontos, ContaIRS,
                        autonomos, Sentido::DoFim);
    } catch (const std::exception& e) {
        UserPrompt::current().message(QString::fromUtf8(e.what()), kTitulo, UserPrompt::Icon::Critical);
        return false;
    }
    return true;
}

void CMovRec::ArredondaIRSNasRemuneracoes(const QString& Ano, qint16 Mes)
{
    if (!m_clsRemuneracoes || !m_clsDescontosAgrupadosEmpregado)
        return;
    arredondaIRS(
        *m_clsRemuneracoes, *m_clsDescontosAgrupadosEmpregado,
        RegraArredMes(Ano, Mes),
        gSession().NumDecDescontos, Sentido::DoFim);
}

bool CMovRec::ArredondaDescontosNasRemuneracoesMpCont_Ant(const QString& Ano, qint16 Mes, bool& ContaIRS)
{
    if (!m_clsRemuneracoes || m_clsRemuneracoes->Count() == 0)
        return true;
    if (!DefinicoesLidas(kTitulo, true, false))
        return false;
    const auto vazio = std::make_shared<CCDescontosAgrupados>();
    const CCDescontosAgrupados& empregado = m_clsDescontosAgrupadosEmpregado ? *m_clsDescontosAgrupadosEmpregado : *vazio;
    const CCDescontosAgrupados& empresa = m_clsDescontosAgrupadosEmpresa ? *m_clsDescontosAgrupadosEmpresa : *vazio;
    const Regra regra = RegraArredMes(Ano, Mes);
    const bool autonomos = haAutonomos(empregado);
    // The old rule leaves the caller's flag as it was.
    if (autonomos && ContaIRS) {
        try {
            ArredondaIRSNasRemuneracoes_Ant(Ano, Mes);
        } catch (const std::exception&) {
            // A failure ends only the independent-worker pass.
        }
    }
    try {
        arredondaLinhas(*m_clsRemuneracoes, empregado, empresa, regra, gSession().NumDecDescontos, ContaIRS,
                        autonomos, Sentido::DoInicio);
    } catch (const std::exception& e) {
        UserPrompt::current().message(QString::fromUtf8(e.what()), kTitulo, UserPrompt::Icon::Critical);
        return false;
    }
    return true;
}

void CMovRec::ArredondaIRSNasRemuneracoes_Ant(const QString& Ano, qint16 Mes)
{
    if (!m_clsRemuneracoes || !m_clsDescontosAgrupadosEmpregado)
        return;
    arredondaIRS(
        *m_clsRemuneracoes, *m_clsDescontosAgrupadosEmpregado,
        RegraArredMes(Ano, Mes),
        gSession().NumDecDescontos, Sentido::DoInicio);
}
