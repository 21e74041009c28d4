#include "payroll/engine/cmovrec.h"

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"

#include <exception>

namespace {

const QString kTitulo = QStringLiteral("ArredondaDescontosNasRemuneracoesMpCont");

bool impostoRendimento(qint32 td) { return td == 0 || td == 50 || td == 31 || td == 81; }

}  // namespace

bool CMovRec::ArredondaDescontosNasRemuneracoesMpCont(const QString& Ano, qint16 Mes, bool& ContaIRS)
{
    const auto remuneracoes = m_clsRemuneracoes ? m_clsRemuneracoes : std::make_shared<CCRemuneracoes>();
    if (remuneracoes->Count() > 0) {
        const QString versao = remuneracoes->Item(1)->vSave();
        if (!versao.isEmpty() && versao < QLatin1String("000400000214")) {
            UserPrompt::current().message(QStringLiteral("O arredondamento de resultados gravados por versões "
                                                         "anteriores à 4.0.214 não está disponível."),
                                          kTitulo, UserPrompt::Icon::Critical);
            return false;
        }
    }
    const auto vazio = std::make_shared<CCDescontosAgrupados>();
    const CCDescontosAgrupados& empregado = m_clsDescontosAgrupadosEmpregado ? *m_clsDescontosAgrupadosEmpregado : *vazio;
    const CCDescontosAgrupados& empresa = m_clsDescontosAgrupadosEmpresa ? *m_clsDescontosAgrupadosEmpresa : *vazio;
    const qint16 casas = gSession().NumDecDescontos;
    const auto regra = [&](qint32 td, qint32& tipo, qint32& parc) {
        tipo = 1;
        parc = 1;
        TipoArredDescontoMes(td, Ano, Mes, CodigoEmpregado, tipo, parc);
    };

    try {
        bool autonomos = false;
        for (const auto& g : empregado)
            autonomos = autonomos || (g->TrataAutonomo() == 1 && impostoRendimento(g->TrataDesconto()));

        if (autonomos && ContaIRS) {
            // Independent workers' income tax: one entry per treatment,
            // independent-worker flag and origin, its difference on one line.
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
                    return r.TrataAutonomo() == e.TrataAutonomo
                           && (e.TrataAutonomo != 1 || r.TrataRemune() == e.TrataRemOrigem);
                };
                Currency soma;
                for (const auto& r : *remuneracoes) {
                    if (!corresponde(*r) || !r->Descontos())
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
                bool feito = false;
                for (qint32 i = remuneracoes->Count(); i >= 1 && !feito; --i) {
                    const auto r = remuneracoes->Item(i);
                    if (!corresponde(*r) || !r->Descontos())
                        continue;
                    for (qint32 j = r->Descontos()->Count(); j >= 1 && !feito; --j) {
                        const auto d = r->Descontos()->Item(j);
                        if (d->TrataDesconto() != e.TrataDesconto)
                            continue;
                        d->setValorEmpregado(d->ValorEmpregado() + diferenca);
                        feito = true;
                    }
                }
            }
            ContaIRS = false;
        }

        std::vector<qint32> arredondados;
        for (const auto& r : *remuneracoes) {
            if (!r->Descontos())
                continue;
            for (const auto& d : *r->Descontos()) {
                const qint32 td = d->TrataDesconto();
                if ((!ContaIRS && (td == 0 || td == 50)) || (autonomos && impostoRendimento(td)))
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
        for (const auto& r : *remuneracoes)
            junta(r->ProcessamentoNumero());
        for (const auto& g : empregado)
            junta(g->Processamento_Numero());
        for (const auto& g : empresa)
            junta(g->Processamento_Numero());

        for (qint32 p : numeros) {
            for (qint32 td : arredondados) {
                if (autonomos && impostoRendimento(td))
                    continue;
                Currency difEmpregado, difEmpresa;
                for (const auto& g : empregado)
                    if (g->TrataDesconto() == td && g->Processamento_Numero() == p)
                        difEmpregado += g->Valor();
                for (const auto& g : empresa)
                    if (g->TrataDesconto() == td && g->Processamento_Numero() == p)
                        difEmpresa += g->Valor();
                for (const auto& r : *remuneracoes) {
                    if (r->ProcessamentoNumero() != p || !r->Descontos())
                        continue;
                    for (const auto& d : *r->Descontos()) {
                        if (d->TrataDesconto() != td)
                            continue;
                        difEmpregado -= d->ValorEmpregado();
                        difEmpresa -= d->ValorEmpresa();
                    }
                }
                for (qint32 i = remuneracoes->Count(); i >= 1; --i) {
                    const auto r = remuneracoes->Item(i);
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
    } catch (const std::exception& e) {
        UserPrompt::current().message(QString::fromUtf8(e.what()), kTitulo, UserPrompt::Icon::Critical);
        return false;
    }
    return true;
}
