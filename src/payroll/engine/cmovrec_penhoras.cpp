#include "payroll/engine/cmovrec.h"

#include "common/ediv.h"
#include "common/lists/coded_lists.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "payroll/engine/engine_values.h"
#include "platform/db/dialect.h"

using namespace engine;

namespace {

const QString kTitulo = QStringLiteral("CalculaPenhoras");

bool penhoraLimitada(const CDescontosAgrupados& g) { return g.TrataDesconto() == 15 && g.Penhora_TipoLim() != 0; }

// x computed in floating point, kept to four places with halves to even.
Currency r4(double x)
{
    const std::optional<Currency> c = Currency::fromDouble(x);
    if (!c)
        throw CurrencyOverflow("Valor fora dos limites.");
    return *c;
}

}  // namespace

bool CMovRec::RemuneracaoIncidePenhora(qint32 TrataRemune, qint32 Proveniencia) const
{
    bool incide = true;
    const QString codigo = gEDiv().Zerar(QString::number(TrataRemune), qint16(2)) + QLatin1Char(';');
    for (const LinhaDescontoFixo& l : m_run->gmvDescontosFixos) {
        if (l.TrataDesconto != 15 || l.Penhora_TipoLim == 0 || (l.Proveniencia != 14 && l.Proveniencia != 12))
            continue;
        if (l.TipoIncidencia == QLatin1String("U") && !l.TrataIncidencia.contains(codigo))
            incide = false;
        else if (l.TipoIncidencia == QLatin1String("C") && Proveniencia != 13 && Proveniencia != 11)
            incide = false;
    }
    return incide;
}

bool CMovRec::CalculaPenhoras(bool EmSetEmpregadoArg)
{
    if (!m_clsDescontosAgrupadosEmpregado)
        m_clsDescontosAgrupadosEmpregado = std::make_shared<CCDescontosAgrupados>();
    CCDescontosAgrupados& grupos = *m_clsDescontosAgrupadosEmpregado;

    if (EmSetEmpregadoArg && ProcIRSTodosMenos != ProcIRS) {
        // What the requested processings may still take: the first
        // snapshot's garnishments less the second's.
        for (qint32 i = grupos.Count(); i >= 1; --i)
            if (penhoraLimitada(*grupos.Item(i)))
                grupos.Remove(i);
        CCDescontosAgrupados trabalho;
        if (DescontosEmpregadoIRS)
            for (const auto& g : *DescontosEmpregadoIRS)
                if (penhoraLimitada(*g))
                    trabalho.add(15, g->TrataRemOrigem(), g->Descricao(), g->Incidencia(), g->Taxa(), g->Valor(),
                                 g->ValorAutonomo(), g->IncidenciaAutonomo(), g->RetFixada(), g->TrataAutonomo(),
                                 g->CGATipoGratificacao(), g->AnoRefere(), g->MesRefere(), g->CategRendim(),
                                 g->Penhora_TipoLim(), g->Natureza(), g->Penhora_TrataAutonomo(),
                                 g->Interno_IRSProp());
        if (DescontosEmpregadoIRSTodosMenos)
            for (const auto& g : *DescontosEmpregadoIRSTodosMenos) {
                if (!penhoraLimitada(*g))
                    continue;
                const auto w = trabalho.Find_SobreTaxaIRS(15, g->CategRendim(), g->TrataAutonomo(),
                                                          g->TrataRemOrigem(), g->Interno_IRSProp());
                if (!w)
                    continue;
                w->setIncidencia(w->Incidencia() - g->Incidencia());
                w->setValor(w->Valor() - g->Valor());
            }
        for (qint32 i = trabalho.Count(); i >= 1; --i)
            if (trabalho.Item(i)->Incidencia() <= Currency() || trabalho.Item(i)->Valor() <= Currency())
                trabalho.Remove(i);
        for (const auto& w : trabalho)
            grupos.add(w->TrataDesconto(), w->TrataRemOrigem(), w->Descricao(), w->Incidencia(), w->Taxa(),
                       w->Valor(), w->ValorAutonomo(), w->IncidenciaAutonomo(), w->RetFixada(), w->TrataAutonomo(),
                       w->CGATipoGratificacao(), w->AnoRefere(), w->MesRefere(), w->CategRendim(),
                       w->Penhora_TipoLim(), w->Natureza(), w->Penhora_TrataAutonomo());
        return true;
    }

    // The limits are only needed, and only read, for a limited garnishment.
    bool limitada = false;
    for (const auto& g : grupos)
        limitada = limitada || penhoraLimitada(*g);
    Currency limInf, limSup, perImpenhoravel;
    if (limitada) {
        db::Connection* c = LigacaoEmpresa();
        if (!c)
            return false;
        db::Recordset rs = c->query(QStringLiteral("SELECT Penhora_IliqLimInf, Penhora_IliqLimSup, "
                                                   "Penhora_PerImpenhoravel FROM Configura ORDER BY NumRegisto")
                                    + c->dialect().limit(1));
        if (!rs.ok()) {
            UserPrompt::current().message(rs.error().text(), kTitulo, UserPrompt::Icon::Critical);
            return false;
        }
        if (!rs.eof()) {
            const char* colunas[] = {"Penhora_IliqLimInf", "Penhora_IliqLimSup", "Penhora_PerImpenhoravel"};
            Currency* destinos[] = {&limInf, &limSup, &perImpenhoravel};
            for (int i = 0; i < 3; ++i) {
                const db::Field f = rs.field(QLatin1String(colunas[i]));
                if (f.isNull()) {
                    UserPrompt::current().message(QStringLiteral("O limite da penhora não está definido (Configura.")
                                                      + QLatin1String(colunas[i]) + QStringLiteral(")."),
                                                  kTitulo, UserPrompt::Icon::Critical);
                    return false;
                }
                *destinos[i] = currencyOrZero(f);
            }
        }
    }

    bool contaIRS = false;
    if (!ArredondaDescontosNasRemuneracoesMpCont(AnoProc, qint16(MesProc), contaIRS))
        return false;

    const auto remuneracoes = m_clsRemuneracoes ? m_clsRemuneracoes : std::make_shared<CCRemuneracoes>();
    const auto mesmoTipo = [](const CDescontosAgrupados& g, qint16 trataAutonomo, qint32 origem) {
        return g.TrataAutonomo() == 0 ? trataAutonomo == 0 : trataAutonomo == 1 && origem == g.TrataRemOrigem();
    };
    const qint32 n = grupos.Count();
    for (qint32 i = 1; i <= n; ++i) {
        const auto g = grupos.Item(i);
        if (!penhoraLimitada(*g))
            continue;
        Currency base, obrigatorios, taxa;
        bool taxaTomada = false;
        bool taxa1Tomada = false;
        ResetFaltas(false);
        for (const auto& r : *remuneracoes) {
            if (!mesmoTipo(*g, r->TrataAutonomo(), r->TrataRemune()))
                continue;
            if (RemuneracaoIncidePenhora(r->TrataRemune(), r->Proveniencia())) {
                qint32 dias = 0;
                const Currency faltas =
                    GetValorFaltas(r->Remuneracao(), false, -1, true, dias, false, 1, false, false, false, -1);
                base = base + r->Valor() - faltas;
            }
            if (!r->Descontos())
                continue;
            for (const auto& d : *r->Descontos()) {
                const qint32 td = d->TrataDesconto();
                if (td == 81 || td == 50 || td == 31 || td == 0 || d->Natureza() != 1)
                    continue;
                obrigatorios += d->ValorEmpregado();
                if (td == 1) {
                    if (d->TaxaEmpregado() != Currency() && !taxaTomada) {
                        taxa = d->TaxaEmpregado();
                        taxaTomada = true;
                        taxa1Tomada = true;
                    }
                } else if ((td == 4 || td == 5) && !taxaTomada && !taxa1Tomada) {
                    taxa += d->TaxaEmpregado();
                    taxaTomada = true;
                }
            }
        }
        for (const auto& j : grupos) {
            const qint32 td = j->TrataDesconto();
            if ((td == 31 || td == 50 || td == 0) && mesmoTipo(*g, j->TrataAutonomo(), j->TrataRemOrigem()))
                obrigatorios += j->Valor();
        }
        g->setIncidencia(base);

        Currency k(1);
        if (base > Currency() && g->Interno_IRSProp() == 1) {
            bool temIRS = false;
            for (const auto& j : grupos)
                temIRS = temIRS
                         || (j->TrataDesconto() == 0 && j->TrataAutonomo() == g->TrataAutonomo()
                             && j->TrataRemOrigem() == g->TrataRemOrigem());
            if (temIRS) {
                Currency soma;
                const qint32 origem = g->TrataAutonomo() != 0 ? g->TrataRemOrigem() : -1;
                for (const auto& r : *remuneracoes) {
                    if (r->TrataAutonomo() != g->TrataAutonomo()
                        || (g->TrataAutonomo() != 0 && r->TrataRemune() != origem) || !r->Descontos()
                        || r->Descontos()->FindTrataDesconto(0) <= 0
                        || !RemuneracaoIncidePenhora(r->TrataRemune(), r->Proveniencia()))
                        continue;
                    const qint32 p = r->Proveniencia();
                    if (p == 15 || p == 16 || p == 13 || p == 11) {
                        const QString chave = r->Remuneracao() + QLatin1Char('|');
                        if (!g->Interno_ListaRemIncidenciaRemunDesconto().contains(chave)) {
                            soma += r->IncidenciaRemunDesconto();
                            g->setInterno_ListaRemIncidenciaRemunDesconto(
                                g->Interno_ListaRemIncidenciaRemunDesconto() + chave);
                        }
                    } else {
                        soma += r->Valor();
                    }
                }
                k = soma <= Currency() ? Currency(1) : r4(g->Incidencia().toDouble() / soma.toDouble());
            }
        }

        Currency b, li, ls;
        if (g->Penhora_TipoLim() == 1) {
            b = base;
            li = limInf;
            ls = limSup;
        } else {
            li = limInf - r4(limInf.toDouble() * (taxa.toDouble() / 100));
            ls = limSup - r4(limSup.toDouble() * (taxa.toDouble() / 100));
            b = base - obrigatorios;
        }
        const Currency lik = li * k;
        const Currency lsk = ls * k;
        const Currency a = b - lik;
        const Currency impenhoravel = r4(b.toDouble() * (perImpenhoravel.toDouble() / 100)) * k;
        Currency v;
        if (a > lik && b <= lsk)
            v = b - impenhoravel;
        else if (b > lsk)
            v = b - std::min(impenhoravel, lsk);
        else if (b > lik)
            v = b - lik;
        if (g->Valor() > v)
            g->setValor(v < Currency() ? Currency() : v);
    }

    for (qint32 i = grupos.Count(); i >= 1; --i)
        if (penhoraLimitada(*grupos.Item(i)) && grupos.Item(i)->Valor() == Currency())
            grupos.Remove(i);

    const QString nome = nomeTratamento(QStringLiteral("15"), OpcTrataDescontos);
    for (const auto& g : grupos) {
        if (g->TrataDesconto() != 15 || g->Penhora_TrataAutonomo() == 0)
            continue;
        const qint32 o = g->TrataRemOrigem();
        if (o == -1)
            g->setDescricao(nome);
        else if (o == 6)
            g->setDescricao(nome + QStringLiteral(" (Subs. Férias)"));
        else if (o == 7)
            g->setDescricao(nome + QStringLiteral(" (Subs. Natal)"));
        else
            g->setDescricao(nome + QStringLiteral(" (") + nomeTratamento(QString::number(o), OpcTrataRemuneracoes)
                            + QStringLiteral(")"));
    }

    Currency totalValor, totalIncidencia;
    for (const auto& g : grupos) {
        if (g->TrataDesconto() != 15)
            continue;
        totalValor += g->Valor();
        totalIncidencia += g->Incidencia();
    }
    bool primeira = true;
    for (LinhaDescontoFixo& l : m_run->gmvDescontosFixos) {
        if (l.TrataDesconto != 15)
            continue;
        l.Valor = primeira ? totalValor : Currency();
        l.Incidencia = primeira ? totalIncidencia : Currency();
        primeira = false;
    }
    return true;
}
