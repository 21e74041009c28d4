#include "payroll/employee/cempregado.h"
#include "payroll/employee/cempregado_carga.h"
#include "payroll/employee/cempregado_numbers.h"

#include "common/ediv.h"
#include "common/lists/coded_lists.h"
#include "common/session/session_values.h"
#include "payroll/results/ccdescontos.h"
#include "payroll/results/ccremuneracoes.h"
#include "payroll/support/tipoarred.h"

#include <stdexcept>

namespace {

using cempregado::dois;
using cempregado::mesmoCodigo;

using cempregado::wholeNumber;

// The last fixed retention a line of the load carried, per side.
struct RetencaoMostrada {
    qint16 Dinamico = 0;
    Currency Taxa;
    Currency Valor;
    bool lida = false;
};

}  // namespace

bool CEmpregado::LoadDescontosDiscriminados(const QString& TipoRem)
{
    try {
        LoadRemuneracoesDescontos(TipoRem);
    } catch (const std::exception& e) {
        // An amount out of range: the lines built so far stay, the failure is listed.
        m_passo = QStringLiteral("LoadDescontosDiscriminados");
        falhou(QString::fromUtf8(e.what()));
        m_passo.clear();
    }
    return false;
}

void CEmpregado::LoadRemuneracoesDescontos(const QString& TipoRemune)
{
    Carga carga(*this, QStringLiteral("LoadDescontosDiscriminados"));
    if (!empresa())
        return;
    // Lines that could not be read are not shown as the employee's.
    m_clsRemuneracoes.reset();
    const std::vector<LinhaRemunDesconto>* linhas = linhasRemunDescontos();
    if (!linhas)
        return;
    m_clsRemuneracoes = std::make_shared<CCRemuneracoes>();
    const SessionValues& s = gSession();
    EDiv& ediv = gEDiv();
    const bool todosTipos = TipoRemune.trimmed().isEmpty();

    std::vector<const LinhaRemunDesconto*> doTipo;
    for (const LinhaRemunDesconto& r : *linhas)
        if (todosTipos || mesmoCodigo(r.TipoRemune, TipoRemune))
            doTipo.push_back(&r);

    Currency Q;
    qint32 T = 0;
    RetencaoMostrada retEmpregado, retEmpresa;

    // One deduction line of a remuneration; outro takes the other deduction.
    const auto linhaDesconto = [&](const LinhaRemunDesconto& r, bool outro) {
        const qint32 D = wholeNumber(outro ? r.TrataOutro : r.TrataDesconto);
        FiltroDescontos f;
        f.TipoRem = TipoRemune;
        f.CodRemuneracao = r.Remuneracao;
        Currency incE, taxaE, valorE;
        bool fixado = false;
        if (D != 0 || outro) {
            GetValoresTrataDescontoRemuneracoes(D, 1, incE, taxaE, valorE, &fixado, f);
        } else {
            // The withholding rate of the summary line that covers the remuneration.
            LoadTrataDescontosResumo(TipoRemune);
            const qint16 autonomo = r.TrataDescAutonomo.value_or(0);
            std::optional<Currency> taxa;
            for (const LinhaDescontoTrata& l : m_run->gmvDescontosTrata)
                if (l.TrataDesconto == 0
                    && (autonomo == 0 || l.ListaRemuneracoes.contains(r.Remuneracao + QLatin1Char(';')))) {
                    taxa = l.Taxa;
                    break;
                }
            if (!taxa) {
                FiltroDescontos origem;
                origem.TipoRem = TipoRemune;
                origem.TrataAutonomo = autonomo;
                origem.AutonomosTrataRemOrigem = wholeNumber(r.TrataRemune);
                origem.AutonomosJuntaAutonomos = r.JuntaAutonomos.value_or(0);
                Currency inc, t, v;
                GetValoresTrataDescontoRemuneracoes(0, 1, inc, t, v, nullptr, origem);
                taxa = t;
            }
            f.UsaPercPassada = true;
            taxaE = *taxa;
            GetValoresTrataDescontoRemuneracoes(0, 1, incE, taxaE, valorE, &fixado, f);
            f.UsaPercPassada = false;
        }
        // A fixed retention is carried by the first line that meets it.
        const auto retencao = [&](qint32 sujeito, std::vector<RetencaoFixa>& lista, RetencaoMostrada& mostrada,
                                  Currency& inc, Currency& taxa, Currency& valor) {
            const qint32 pos = FindRetencaoFixa(D, sujeito);
            if (pos < 0)
                return;
            RetencaoFixa& e = lista[std::size_t(pos)];
            if (e.Aplicada != 0) {
                inc = taxa = valor = Currency();
                return;
            }
            GetRetencaoFixa(D, sujeito, mostrada.Taxa, mostrada.Valor, nullptr, &mostrada.Dinamico);
            mostrada.lida = true;
            e.Aplicada = -1;
        };
        if (fixado)
            retencao(1, m_RetencoesEmpregado, retEmpregado, incE, taxaE, valorE);
        Currency incC, taxaC, valorC;
        bool fixadoEmpresa = false;
        GetValoresTrataDescontoRemuneracoes(D, 0, incC, taxaC, valorC, &fixadoEmpresa, f);
        if (fixadoEmpresa)
            retencao(0, m_RetencoesEmpresa, retEmpresa, incC, taxaC, valorC);

        const QString trata = outro ? r.TrataOutro : r.TrataDesconto;
        m_clsDescontos->add(D, outro ? r.OutroDesconto : r.Desconto, outro ? r.DescricaoOutro : r.DescricaoDesconto,
                            ediv.eselChave(dois(trata), OpcTrataDescontos), outro ? r.TipoOutro : r.TipoDesconto,
                            incE, taxaE, valorE, fixado ? 1 : 0,
                            retEmpregado.lida ? QString::number(retEmpregado.Dinamico) : QString(),
                            retEmpregado.Taxa, retEmpregado.Valor, incC, taxaC, valorC, retEmpresa.Valor,
                            retEmpresa.Taxa, Currency(qint32(retEmpresa.Dinamico)), retEmpresa.Valor, 0, QString(), 0, 0,
                            QString(), 0, 0, QString(), QString());
    };

    for (std::size_t i = 0; i < doTipo.size();) {
        const LinhaRemunDesconto& primeira = *doTipo[i];
        m_clsDescontos = std::make_shared<CCDescontos>();
        const qint32 trataRemune = wholeNumber(primeira.TrataRemune);
        qint32 parcTot = 0;
        FindTipoArredTrataRemune(trataRemune, T, parcTot);
        Currency valor;
        if (primeira.TipoVal != 0) {
            switch (primeira.TipoQuantidade) {
            case 0: Q = m_NumDiasUteisMes; break;
            case 1: Q = ediv.ArredondaVal(m_NumDiasTrabalhoMensal, s.NumDecQuant, s.TipoArredQuant); break;
            case 2: Q = ediv.ArredondaVal(primeira.Quantidade, s.NumDecQuant, s.TipoArredQuant); break;
            default: break;
            }
            valor = ediv.ArredondaVal(primeira.Valor * Q, s.NumDecRemune, T);
        } else {
            valor = ediv.ArredondaVal(primeira.Valor, s.NumDecRemune, T);
        }
        m_clsRemuneracoes->add(trataRemune, QString(), primeira.Remuneracao,
                               ediv.eselChave(dois(primeira.TrataRemune), OpcTrataRemuneracoes),
                               primeira.DescricaoRemune, valor, m_clsDescontos, 0, 0, Currency(), Currency(),
                               QString(), Currency(), QString(), QString(), 0, 0, 0, 0, Currency(), QString(), 0,
                               QString(), 0, QString(), QString(), QString(), 0, QString(), QString(), QString(),
                               Currency(), 0, QString(), QString());
        const qint32 pos = m_clsRemuneracoes->Find(primeira.Remuneracao, 0, 0);
        const std::shared_ptr<CCDescontos> descontos = m_clsRemuneracoes->Item(pos)->Descontos();
        m_clsDescontos = descontos;
        for (; i < doTipo.size() && mesmoCodigo(doTipo[i]->Remuneracao, primeira.Remuneracao); ++i) {
            const LinhaRemunDesconto& r = *doTipo[i];
            linhaDesconto(r, false);
            if (!r.OutroDesconto.isEmpty())
                linhaDesconto(r, true);
        }
    }
}
