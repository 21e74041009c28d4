#include "payroll/engine/cmovrec.h"

#include "common/ediv.h"
#include "common/lists/coded_lists.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "payroll/engine/engine_values.h"
#include "platform/db/dialect.h"

#include <exception>
#include <stdexcept>

using namespace engine;

namespace {

const QString kTitulo = QStringLiteral("LoadDescontosRetroAnos_Ant");
const QString kMarcaTabela = QStringLiteral("GMV");

// Closes, whatever the way out, the connections that were not open before.
class LigacoesDaChamada {
public:
    explicit LigacoesDaChamada(std::initializer_list<std::unique_ptr<db::Connection>*> ligacoes)
    {
        for (auto* l : ligacoes)
            if (!(*l && (*l)->isOpen()))
                m_fechar.push_back(l);
    }
    ~LigacoesDaChamada()
    {
        for (auto* l : m_fechar)
            if (*l) {
                (*l)->close();
                l->reset();
            }
    }
    LigacoesDaChamada(const LigacoesDaChamada&) = delete;
    LigacoesDaChamada& operator=(const LigacoesDaChamada&) = delete;

private:
    std::vector<std::unique_ptr<db::Connection>*> m_fechar;
};

}  // namespace

QString CMovRec::LoadDescontosRetroAnos_Ant(qint16 SeparaTrataAutonomo)
{
    const LigacoesDaChamada abertas{&m_connPropria, &m_connFora, &m_configPropria};
    db::Connection* c = LigacaoEmpresa();
    if (!c)
        return QString();
    // The run's copies are seen on its own connection only.
    const QString movimentos = c == ConnGeral && EmCopias() ? TabelaMovRec : QStringLiteral("MovRec");

    const SessionValues& s = gSession();
    auto anos = std::make_shared<CCDescontosAgrupados>();
    m_clsDescontosAgrupadosAnos = anos;
    QString tratamentos;
    QString listaAnos;
    const auto procura = [&](qint32 trata, qint32 origem, const QString& ano) {
        return SeparaTrataAutonomo != 0 ? anos->Find_TrataDesc_TrataRemOrigem_AnoRefere(trata, origem, ano)
                                        : anos->Find_TrataDescAnoRefere(trata, ano);
    };
    const auto novoTratamento = [&](qint32 trata) {
        const QString chave = gEDiv().Zerar(QString::number(trata), qint16(2)) + QLatin1Char(';');
        if (!tratamentos.contains(chave))
            tratamentos += chave;
    };
    try {
        const auto remuneracoes = m_clsRemuneracoes ? m_clsRemuneracoes : std::make_shared<CCRemuneracoes>();
        for (const auto& r : *remuneracoes) {
            if (r->TrataRemune() < 50 || !r->Descontos())
                continue;
            for (const auto& d : *r->Descontos()) {
                const qint32 trata = d->TrataDesconto();
                const qint32 origem = r->TrataAutonomo() == 1 ? r->TrataRemune() : -1;
                if (const auto g = procura(trata, origem, r->AnoRefere())) {
                    g->setIncidencia(g->Incidencia() + d->IncidenciaEmpregado());
                    g->setValor(g->Valor() + d->ValorEmpregado());
                    continue;
                }
                QString descricao = d->DescricaoTrataDesconto();
                if (r->TrataAutonomo() == 1)
                    descricao += QStringLiteral(" ( ") + r->DescricaoTrataRemune() + QStringLiteral(")");
                anos->add(trata, origem, descricao, d->IncidenciaEmpregado(), Currency(), d->ValorEmpregado(),
                          Currency(), Currency(), 0, r->TrataAutonomo(), 0, r->AnoRefere());
                novoTratamento(trata);
            }
        }

        db::Statement anoDoMovimento = c->prepare(QStringLiteral("SELECT AnoRefere FROM ") + movimentos
                                                  + QStringLiteral(" WHERE NumeroMov = ? ORDER BY NumRegisto")
                                                  + c->dialect().limit(1));
        for (const LinhaDescontoFixo& e : m_run->gmvDescontosFixos) {
            if (e.TrataDesconto < 50)
                continue;
            // No row, or a Null year, is the empty year; a failed read ends
            // the call without a result.
            QString ano;
            db::Recordset rs = anoDoMovimento.query({e.NumeroMov});
            if (!rs.ok())
                throw std::runtime_error(rs.error().description.toStdString());
            if (!rs.eof())
                ano = rs.field(0).toString();
            const bool autonomo = e.RetroTrataAutonomo != 0;
            const auto g = procura(e.TrataDesconto, autonomo ? e.RetroTrataRemOrigem : -1, ano);
            if (g) {
                if (g->Interno_ListaRemIncidenciaRemunDesconto() == kMarcaTabela) {
                    g->setIncidencia(g->Incidencia() + e.Incidencia);
                    g->setValor(g->Valor() + e.Valor);
                }
                continue;
            }
            QString descricao = e.DescricaoTrataDesconto;
            if (autonomo && e.RetroTrataRemOrigem != -1)
                descricao += QStringLiteral(" (") + nomeTratamento(QString::number(e.RetroTrataRemOrigem), OpcTrataRemuneracoes)
                             + QStringLiteral(")");
            const auto novo = anos->add(e.TrataDesconto, autonomo ? e.RetroTrataRemOrigem : -1, descricao, e.Incidencia,
                                        Currency(), e.Valor, Currency(), Currency(), 0, autonomo ? 1 : 0, 0, ano);
            novo->setInterno_ListaRemIncidenciaRemunDesconto(kMarcaTabela);
            novoTratamento(e.TrataDesconto);
        }

        const auto empregado = m_clsDescontosAgrupadosEmpregado ? m_clsDescontosAgrupadosEmpregado
                                                                : std::make_shared<CCDescontosAgrupados>();
        for (const auto& e : *empregado) {
            if (e->TrataDesconto() < 50)
                continue;
            const QString ano = e->AnoRefere().isEmpty() ? AnoProc : e->AnoRefere();
            if (procura(e->TrataDesconto(), e->TrataRemOrigem(), ano))
                continue;
            anos->add(e->TrataDesconto(), e->TrataRemOrigem(), e->Descricao(), Currency(), Currency(), Currency(),
                      Currency(), Currency(), 0, e->TrataAutonomo(), 0, ano);
            novoTratamento(e->TrataDesconto());
        }

        anos->Sort();
        for (const auto& g : *anos) {
            qint32 tipo = 1;
            qint32 parc = 1;
            TipoArredDescontoMes(g->TrataDesconto(), AnoProc, qint16(MesProc), CodigoEmpregado, tipo, parc);
            g->setValor(gEDiv().ArredondaVal(g->Valor(), s.NumDecDescontos, tipo));
            if (!listaAnos.contains(g->AnoRefere() + QLatin1Char(';')))
                listaAnos += g->AnoRefere() + QLatin1Char(';');
        }

        // Each treatment's years add up to the month's group; what is
        // missing lands on its last year with both amounts.
        for (const QString& t : tratamentos.split(QLatin1Char(';'))) {
            if (t.trimmed().isEmpty())
                continue;
            const qint32 trata = valorNumerico(t);
            const Currency incidencia = empregado->GetTotalIncidencia(trata);
            const Currency valorMes = empregado->GetTotalDesconto(trata, false);
            Currency somaIncidencia;
            Currency somaValor;
            std::shared_ptr<CDescontosAgrupados> ultimo;
            for (const auto& g : *anos) {
                if (g->TrataDesconto() != trata)
                    continue;
                somaIncidencia += g->Incidencia();
                somaValor += g->Valor();
                if (g->Valor() != Currency() && g->Incidencia() != Currency())
                    ultimo = g;
            }
            if (!ultimo)
                continue;
            if (incidencia - somaIncidencia != Currency())
                ultimo->setIncidencia(ultimo->Incidencia() + (incidencia - somaIncidencia));
            if (valorMes - somaValor != Currency())
                ultimo->setValor(ultimo->Valor() + (valorMes - somaValor));
        }
    } catch (const std::exception& e) {
        UserPrompt::current().message(QString::fromUtf8(e.what()), kTitulo, UserPrompt::Icon::Critical);
        return QString();
    }
    return listaAnos;
}
