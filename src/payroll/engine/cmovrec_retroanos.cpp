#include "payroll/engine/cmovrec.h"

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "payroll/engine/engine_values.h"

#include <exception>

using namespace engine;

namespace {

const QString kTitulo = QStringLiteral("LoadDescontosRetroAnos");

// Treatment and origin, each padded to two characters, then ";".
QString chaveCodigo(qint32 trata, qint32 origem)
{
    return gEDiv().Zerar(QString::number(trata), qint16(2)) + gEDiv().Zerar(QString::number(origem), qint16(2))
           + QLatin1Char(';');
}

}  // namespace

QString CMovRec::LoadDescontosRetroAnos(qint16 SeparaTrataAutonomo)
{
    const auto remuneracoes = m_clsRemuneracoes ? m_clsRemuneracoes : std::make_shared<CCRemuneracoes>();
    if (ResultadoDeVersaoAntiga())
        return LoadDescontosRetroAnos_Ant(SeparaTrataAutonomo);
    // The company must be reachable, as for every pass of the engine.
    if (!LigacaoEmpresa())
        return QString();

    const SessionValues& s = gSession();
    auto anos = std::make_shared<CCDescontosAgrupados>();
    const auto vazio = std::make_shared<CCDescontosAgrupados>();
    const CCDescontosAgrupados& empregado = m_clsDescontosAgrupadosEmpregado ? *m_clsDescontosAgrupadosEmpregado : *vazio;
    QString codigos;
    QString listaAnos;
    try {
        const auto procura = [&](qint32 trata, qint32 origem, const QString& ano) {
            return SeparaTrataAutonomo != 0 ? anos->Find_TrataDesc_TrataRemOrigem_AnoRefere(trata, origem, ano)
                                            : anos->Find_TrataDescAnoRefere(trata, ano);
        };
        for (const auto& r : *remuneracoes) {
            if (r->TrataRemune() < 50 || !r->Descontos())
                continue;
            for (const auto& d : *r->Descontos()) {
                const QString ano = r->AnoRefere();
                const qint32 trata = d->TrataDesconto();
                const qint32 origem = r->TrataAutonomo() == 1 ? r->TrataRemune() : -1;
                const auto g = procura(trata, origem, ano);
                if (!g) {
                    QString descricao = d->DescricaoTrataDesconto();
                    if (r->TrataAutonomo() == 1)
                        descricao += QStringLiteral(" ( ") + r->DescricaoTrataRemune() + QStringLiteral(")");
                    anos->add(trata, origem, descricao, d->IncidenciaEmpregado(), Currency(), d->ValorEmpregado(),
                              Currency(), Currency(), 0, r->TrataAutonomo(), 0, ano);
                    const QString chave = chaveCodigo(trata, origem);
                    if (!codigos.contains(chave))
                        codigos += chave;
                } else {
                    g->setIncidencia(g->Incidencia() + d->IncidenciaEmpregado());
                    g->setValor(g->Valor() + d->ValorEmpregado());
                }
            }
        }
        for (const auto& e : empregado) {
            if (e->TrataDesconto() < 50)
                continue;
            const QString ano = e->AnoRefere().isEmpty() ? AnoProc : e->AnoRefere();
            if (procura(e->TrataDesconto(), e->TrataRemOrigem(), ano))
                continue;
            const QString chave = chaveCodigo(e->TrataDesconto(), e->TrataRemOrigem());
            if (codigos.contains(chave))
                continue;
            const auto g = anos->add(e->TrataDesconto(), e->TrataRemOrigem(), e->Descricao(), Currency(), Currency(),
                                     Currency(), Currency(), Currency(), 0, e->TrataAutonomo(), 0, ano);
            g->setInterno_NaoExisteNasRemune(1);
            codigos += chave;
        }
        anos->Sort();
        for (const auto& g : *anos) {
            qint32 tipo = 1, parc = 1;
            TipoArredDescontoMes(g->TrataDesconto(), AnoProc, qint16(MesProc), CodigoEmpregado, tipo, parc);
            g->setValor(gEDiv().ArredondaVal(g->Valor(), s.NumDecDescontos, tipo));
            if (!listaAnos.contains(g->AnoRefere() + QLatin1Char(';')))
                listaAnos += g->AnoRefere() + QLatin1Char(';');
        }

        if (SeparaTrataAutonomo == 1) {
            for (const auto& e : empregado) {
                const bool estrito = e->TrataDesconto() == 50 || e->TrataDesconto() == 81;
                qint32 tipo = 1, parc = 1;
                TipoArredDescontoMes(e->TrataDesconto(), AnoProc, qint16(MesProc), QString(), tipo, parc);
                const Currency incE = e->Incidencia();
                const Currency valE = e->Valor();
                Currency somaInc, somaVal;
                const auto mesmo = [&](const CDescontosAgrupados& g) {
                    return g.TrataAutonomo() == e->TrataAutonomo() && g.TrataRemOrigem() == e->TrataRemOrigem();
                };
                for (const auto& g : *anos) {
                    if (g->TrataDesconto() != e->TrataDesconto() || (estrito && !mesmo(*g)))
                        continue;
                    somaInc += g->Incidencia();
                    somaVal += g->Valor();
                }
                const Currency difInc = incE - somaInc;
                const Currency difVal = valE - somaVal;
                if (difInc == Currency() && difVal == Currency())
                    continue;
                for (const auto& g : *anos) {
                    if (g->TrataDesconto() != e->TrataDesconto() || !mesmo(*g))
                        continue;
                    if (incE != Currency()) {
                        const Currency parte = Currency(g->Incidencia().toDouble() / incE.toDouble());
                        g->setIncidencia(g->Incidencia() + gEDiv().ArredondaVal(difInc * parte, s.NumDecRemune, 1));
                    }
                    if (valE != Currency()) {
                        Currency parte;
                        if (g->Valor() == Currency() || g->Interno_NaoExisteNasRemune() == 1)
                            parte = valE;
                        else
                            parte = gEDiv().ArredondaVal(difVal * Currency(g->Valor().toDouble() / valE.toDouble()),
                                                         s.NumDecDescontos, tipo);
                        g->setValor(g->Valor() + parte);
                    }
                }
            }
        } else {
            // Keys with an origin read back as four-digit numbers that name
            // no treatment: such groups are not reconciled.
            for (const QString& chave : codigos.split(QLatin1Char(';'))) {
                if (chave.trimmed().isEmpty())
                    continue;
                const qint32 trata = valorNumerico(chave);
                const Currency incE = empregado.GetTotalIncidencia(trata);
                const Currency valE = empregado.GetTotalDesconto(trata, false);
                Currency somaInc, somaVal;
                std::shared_ptr<CDescontosAgrupados> alvo;
                for (const auto& g : *anos) {
                    if (g->TrataDesconto() != trata)
                        continue;
                    somaInc += g->Incidencia();
                    somaVal += g->Valor();
                    if ((g->Valor() != Currency() && g->Incidencia() != Currency()) || g->Interno_NaoExisteNasRemune() == 1)
                        alvo = g;
                }
                if (!alvo)
                    continue;
                if (incE - somaInc != Currency())
                    alvo->setIncidencia(alvo->Incidencia() + (incE - somaInc));
                if (valE - somaVal != Currency())
                    alvo->setValor(alvo->Valor() + (valE - somaVal));
            }
        }
    } catch (const std::exception& e) {
        UserPrompt::current().message(QString::fromUtf8(e.what()), kTitulo, UserPrompt::Icon::Critical);
        return QString();
    }
    m_clsDescontosAgrupadosAnos = anos;
    return listaAnos;
}
