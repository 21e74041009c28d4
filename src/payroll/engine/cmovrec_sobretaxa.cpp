#include "payroll/engine/cmovrec.h"

#include "common/ediv.h"
#include "common/lists/coded_lists.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "payroll/engine/engine_values.h"
#include "payroll/support/stirsrate.h"
#include "payroll/support/tipoarred.h"

using namespace engine;

namespace {

const QString kTitulo = QStringLiteral("CalculaSobreTaxaIRS");

// Kinds of income of the surcharge: the holiday and the Christmas allowance
// when withheld apart, regular pay otherwise.
enum class Tipo { Vencimento, Ferias, Natal };

Tipo tipoDe(qint32 origem, qint16 trataAutonomo)
{
    if (trataAutonomo == 1 && origem == 6)
        return Tipo::Ferias;
    if (trataAutonomo == 1 && origem == 7)
        return Tipo::Natal;
    return Tipo::Vencimento;
}

// A value computed in floating point, kept as an amount (four places, halves
// to even).
Currency montante(double v)
{
    const std::optional<Currency> c = Currency::fromDouble(v);
    if (!c)
        throw CurrencyOverflow("Valor fora dos limites.");
    return *c;
}

QString nomeSobretaxa() { return nomeTratamento(QStringLiteral("31"), OpcTrataDescontos); }

}  // namespace

void CMovRec::TipoArredDescontoMes(qint32 trataDesconto, const QString& ano, qint16 mes, const QString& empregado,
                                   qint32& tipoArred, qint32& parcTot)
{
    const qint32 base = trataDesconto >= 50 ? trataDesconto - 50 : trataDesconto;
    // Only income tax's rule depends on the employee.
    if (ano == AnoProc && mes == MesProc && (empregado == CodigoEmpregado || base != 0)) {
        TipoArredDescontoPeriodo(trataDesconto, tipoArred, parcTot, nullptr);
        return;
    }
    const QString chave = QString::number(trataDesconto) + u'|' + ano + u'|' + QString::number(mes) + u'|' + empregado;
    const auto it = TiposArredDesconto.find(chave);
    if (it != TiposArredDesconto.end()) {
        tipoArred = it->second.first;
        parcTot = it->second.second;
        return;
    }
    db::Connection* c = LigacaoEmpresa();
    GetTipoArredDesconto(trataDesconto, tipoArred, parcTot, gEDiv().Zerar(QString::number(mes), qint16(2)), ano,
                         empregado, false, c, c && !TabelaMovRec.isEmpty() ? TabelaMovRec : QStringLiteral("MovRec"));
    TiposArredDesconto[chave] = {tipoArred, parcTot};
}

bool CMovRec::GetTaxaSobreTaxaIRS(qint32 TipoRendimento, Currency Rendimento, Currency DescontosObrigatorios,
                                  Currency Quotizacoes, Currency& Taxa)
{
    qint16 cadastro = STIRS_CfgCadastroAplicaVE;
    Currency taxaCadastro = STIRS_TxCadastroVE;
    if (TipoRendimento == 6) {
        cadastro = STIRS_CfgCadastroAplicaSF;
        taxaCadastro = STIRS_TxCadastroSF;
    } else if (TipoRendimento == 7) {
        cadastro = STIRS_CfgCadastroAplicaSN;
        taxaCadastro = STIRS_TxCadastroSN;
    }
    Currency r;
    if (cadastro == 1 && taxaCadastro != Currency()) {
        r = taxaCadastro;
    } else {
        bool ok = true;
        r = GetSTIRS_TaxaFromTabela(Rendimento, AnoProc, qint16(MesProc), STIRS_Tabela, qint16(NumeroDepend),
                                    m_STIRS_LimInfRend, DescontosObrigatorios, Quotizacoes,
                                    m_STIRS_ParteAbateContaSind, PerEmpregado, &ok);
        if (!ok)
            return false;
    }
    if (Simulacao && STIRS_ForcaPerGlobal == 1)
        r = STIRS_PerGlobal;
    Taxa = r;
    return true;
}

bool CMovRec::CalculaSobreTaxaIRS(bool EmSetEmpregadoArg, Currency SalarioMinimo, bool blnSimulacao)
{
    const SessionValues& s = gSession();
    WorkTable<LinhaDescontoFixo>& tabela = m_run->gmvDescontosFixos;
    if (!m_clsDescontosAgrupadosEmpregado)
        m_clsDescontosAgrupadosEmpregado = std::make_shared<CCDescontosAgrupados>();
    CCDescontosAgrupados& grupos = *m_clsDescontosAgrupadosEmpregado;
    const auto remuneracoes = m_clsRemuneracoes ? m_clsRemuneracoes : std::make_shared<CCRemuneracoes>();

    // The surcharge movement gives the run's rate; without one nothing changes.
    const LinhaDescontoFixo* movimento = nullptr;
    for (const LinhaDescontoFixo& l : tabela) {
        if (!l.Desconto.isEmpty() && l.TrataDesconto == 31) {
            movimento = &l;
            break;
        }
    }
    if (!movimento)
        return true;
    const LinhaDescontoFixo modelo = *movimento;
    Currency taxaRun = movimento->Taxa;
    if (!blnSimulacao && taxaRun == Currency())
        taxaRun = s.STIRSMes_Per;

    // Union dues per kind of income.
    Currency quotas[3];
    const auto quotasDe = [&](Tipo t) -> Currency& { return quotas[int(t)]; };
    qint32 dias = 0;
    if (m_STIRS_ParteAbateContaSind == 1) {
        ResetFaltas(false);
        const LinhaDescontoFixo* percentagem = nullptr;
        for (const LinhaDescontoFixo& l : tabela) {
            if (l.TrataDesconto == 7 && l.TipoDesconto == QLatin1String("P")) {
                percentagem = &l;
                break;
            }
        }
        const Currency totalQuotas = grupos.GetTotalDesconto(7, false);
        const Currency totalIncidencia = grupos.GetTotalIncidencia(7);
        if (percentagem && !percentagem->TrataIncidencia.isEmpty()) {
            for (const auto& r : *remuneracoes) {
                if (!percentagem->TrataIncidencia.contains(gEDiv().Zerar(QString::number(r->TrataRemune()), qint16(2))))
                    continue;
                const Currency liquido =
                    r->Valor()
                    - GetValorFaltas(r->Remuneracao(), false, -1, true, dias, false, 1, false, false, false, -1);
                // Without an incidence of the dues there is nothing to share.
                const Currency parte = totalIncidencia == Currency()
                                           ? Currency()
                                           : produtoDividido(totalQuotas, liquido, totalIncidencia.toDouble());
                quotasDe(tipoDe(r->TrataRemune(), r->TrataAutonomo())) += parte;
            }
        } else if (percentagem) {
            quotasDe(Tipo::Vencimento) = totalQuotas;
        } else {
            for (const auto& r : *remuneracoes) {
                if (!r->Descontos())
                    continue;
                const qint32 i = r->Descontos()->FindTrataDesconto(7);
                if (i > 0)
                    quotasDe(tipoDe(r->TrataRemune(), r->TrataAutonomo())) += r->Descontos()->Item(i)->ValorEmpregado();
            }
        }
    }

    const Currency salarioMinimo = SalarioMinimo != Currency() ? SalarioMinimo : s.SalMinimoSTIRS;
    qint32 arredIRS = 1, arredSobretaxa = 1, arredSegSocial = 1, parcTot = 1;
    TipoArredDescontoMes(0, AnoProc, qint16(MesProc), QString(), arredIRS, parcTot);
    TipoArredDescontoMes(31, AnoProc, qint16(MesProc), QString(), arredSobretaxa, parcTot);
    TipoArredDescontoMes(1, AnoProc, qint16(MesProc), QString(), arredSegSocial, parcTot);

    const bool acerto = EmSetEmpregadoArg && ProcIRS != ProcIRSTodosMenos;
    for (qint32 i = grupos.Count(); i >= 1; --i)
        if (grupos.Item(i)->TrataDesconto() == 31)
            grupos.Remove(i);

    CCDescontosAgrupados linhas;
    if (acerto) {
        if (DescontosEmpregadoIRS)
            for (const auto& g : *DescontosEmpregadoIRS)
                if (g->TrataDesconto() == 31)
                    linhas.add(31, g->TrataRemOrigem(), g->Descricao(), g->Incidencia(), g->Taxa(), g->Valor(),
                               g->ValorAutonomo(), g->IncidenciaAutonomo(), g->RetFixada(), g->TrataAutonomo(),
                               g->CGATipoGratificacao(), g->AnoRefere(), g->MesRefere(), g->CategRendim(),
                               g->Penhora_TipoLim(), g->Natureza(), g->Penhora_TrataAutonomo(), g->Interno_IRSProp());
        if (DescontosEmpregadoIRSTodosMenos)
            for (const auto& g : *DescontosEmpregadoIRSTodosMenos) {
                if (g->TrataDesconto() != 31)
                    continue;
                const auto l = linhas.Find_SobreTaxaIRS(31, g->CategRendim(), g->TrataAutonomo(), g->TrataRemOrigem(),
                                                        g->Interno_IRSProp());
                if (!l)
                    continue;
                l->setIncidencia(l->Incidencia() - g->Incidencia());
                l->setValor(l->Valor() - g->Valor());
            }
        for (qint32 i = linhas.Count(); i >= 1; --i)
            if (linhas.Item(i)->Incidencia() == Currency() || linhas.Item(i)->Valor() == Currency())
                linhas.Remove(i);
    } else {
        // The lines built from the remunerations.
        bool contaIRS = false;
        if (!ArredondaDescontosNasRemuneracoesMpCont(AnoProc, qint16(MesProc), contaIRS))
            return false;
        ResetFaltas(false);
        const QString nome = nomeSobretaxa();
        for (const auto& r : *remuneracoes) {
            const qint32 tipo = r->TrataAutonomo() == 1 ? r->TrataRemune() : -1;
            QString categoria;
            Currency obrigatorios;
            Currency incidencia;
            Currency incidenciaProporcional;
            if (r->Descontos()) {
                for (const auto& d : *r->Descontos()) {
                    if (categoria.isEmpty() && !d->CategRendim().isEmpty())
                        categoria = d->CategRendim();
                    const qint32 td = d->TrataDesconto();
                    if (d->Natureza() == 1 && td != 0 && td != 15 && td != 31 && td != 50 && td != 65 && td != 81)
                        obrigatorios += d->ValorEmpregado();
                }
            }
            if (m_STIRS_IncIRS != 0) {
                if (r->Descontos()) {
                    for (const auto& d : *r->Descontos()) {
                        if (d->TrataDesconto() != 0)
                            continue;
                        incidencia += d->IncidenciaEmpregado();
                        if (d->IncidenciaEmpregado() > Currency() && r->IRSProporcional() == 1)
                            incidenciaProporcional = r->IncidenciaRemunDesconto();
                    }
                }
            } else {
                incidencia =
                    r->Valor()
                    - GetValorFaltas(r->Remuneracao(), false, -1, true, dias, false, 1, false, false, false, -1);
                if (r->IRSProporcional() == 1)
                    incidenciaProporcional = r->IncidenciaRemunDesconto();
            }
            auto linha = linhas.Find_SobreTaxaIRS(31, categoria, r->TrataAutonomo(), tipo, r->IRSProporcional());
            if (!linha) {
                if (tipo < 50)
                    linha = linhas.add(31, tipo, nome, incidencia, taxaRun, Currency(), Currency(), Currency(), 0,
                                       r->TrataAutonomo(), 0, AnoProc, qint16(MesProc), categoria, 0, 1, 0,
                                       r->IRSProporcional(), Currency(), obrigatorios);
            } else {
                linha->setIncidencia(linha->Incidencia() + incidencia);
                linha->setInterno_ValDescObrig(linha->Interno_ValDescObrig() + obrigatorios);
            }
            if (!linha)
                continue;
            const QString chave = QStringLiteral("|") + r->Remuneracao() + QStringLiteral("|;");
            if (!linha->Interno_ListaRemIncidenciaRemunDesconto().contains(chave)) {
                linha->setInterno_ListaRemIncidenciaRemunDesconto(linha->Interno_ListaRemIncidenciaRemunDesconto()
                                                                  + chave);
                linha->setInterno_IncidenciaRemunDesconto(linha->Interno_IncidenciaRemunDesconto()
                                                          + incidenciaProporcional);
            }
        }

        for (qint32 i = linhas.Count(); i >= 1; --i) {
            const auto l = linhas.Item(i);
            const bool fora = l->TrataAutonomo() != 0
                                  ? (l->TrataRemOrigem() == 6   ? m_STIRS_AplicaSF == 0
                                     : l->TrataRemOrigem() == 7 ? m_STIRS_AplicaSN == 0
                                                                : m_STIRS_AplicaVE == 0)
                                  : m_STIRS_AplicaVE == 0;
            if (fora)
                linhas.Remove(i);
        }

        // A proportional regular-pay line takes in its non-proportional partner.
        for (qint32 i = linhas.Count(); i >= 1; --i) {
            if (i > linhas.Count())
                continue;
            const auto l = linhas.Item(i);
            if (l->Interno_IRSProp() != 1 || l->TrataAutonomo() != 0)
                continue;
            for (qint32 j = linhas.Count(); j >= 1; --j) {
                if (j == i)
                    continue;
                const auto p = linhas.Item(j);
                if (p->TrataAutonomo() != 0 || p->Interno_IRSProp() == l->Interno_IRSProp())
                    continue;
                l->setIncidencia(l->Incidencia() + p->Incidencia());
                l->setInterno_ValDescObrig(l->Interno_ValDescObrig() + p->Interno_ValDescObrig());
                l->setInterno_ValIncideNaoProp(l->Interno_ValIncideNaoProp() + p->Incidencia());
                linhas.Remove(j);
                break;
            }
        }
        // A proportional allowance line takes in the other lines of its allowance.
        const qint32 contagem = linhas.Count();
        for (qint32 i = 1; i <= contagem && i <= linhas.Count(); ++i) {
            const auto l = linhas.Item(i);
            if (l->Interno_IRSProp() != 1 || l->TrataAutonomo() != 1)
                continue;
            for (qint32 j = 1; j <= linhas.Count(); ++j) {
                const auto o = linhas.Item(j);
                if (j == i || o->TrataAutonomo() != l->TrataAutonomo() || o->TrataRemOrigem() != l->TrataRemOrigem())
                    continue;
                l->setIncidencia(l->Incidencia() + o->Incidencia());
                o->setIncidencia(Currency());
                l->setInterno_IncidenciaRemunDesconto(l->Interno_IncidenciaRemunDesconto()
                                                      + o->Interno_IncidenciaRemunDesconto());
                o->setInterno_IncidenciaRemunDesconto(Currency());
                l->setInterno_ValIncideNaoProp(l->Interno_ValIncideNaoProp() + o->Interno_ValIncideNaoProp());
                o->setInterno_ValIncideNaoProp(Currency());
            }
        }

        // Base, rate and value of each line.
        const qint32 n = linhas.Count();
        for (qint32 i = 1; i <= n; ++i) {
            const auto l = linhas.Item(i);
            Currency imposto;
            for (const auto& g : grupos)
                if (g->TrataDesconto() == 0 && g->TrataAutonomo() == l->TrataAutonomo()
                    && g->TrataRemOrigem() == l->TrataRemOrigem())
                    imposto += g->Valor();
            const bool proporcional = l->Interno_IRSProp() != 0;
            Currency parteSalario;
            if (l->Interno_IRSProp() == 1) {
                if (l->Interno_IncidenciaRemunDesconto() != Currency())
                    parteSalario = produtoDividido(l->Incidencia() - l->Interno_ValIncideNaoProp(), salarioMinimo,
                                                   l->Interno_IncidenciaRemunDesconto().toDouble());
                l->setInterno_IncideCalcSTIRS(l->Incidencia());
            } else {
                parteSalario = salarioMinimo;
            }
            parteSalario = gEDiv().ArredondaVal(parteSalario, s.NumDecRemune, 1);
            l->setIncidencia(l->Incidencia() - l->Interno_ValDescObrig() - imposto);
            const Tipo tipo = tipoDe(l->TrataRemOrigem(), l->TrataAutonomo());
            const Currency quotasLinha = quotasDe(tipo);

            // The proportional values; a line emptied into another (no
            // incidence left to compute on) gets zero values.
            Currency rendimentoProp, obrigatoriosProp, impostoProp;
            const auto proporcionais = [&](bool comImposto) {
                const Currency calc = l->Interno_IncideCalcSTIRS();
                if (calc == Currency())
                    return;
                const float proporcao = float(l->Interno_IncidenciaRemunDesconto().toDouble() / calc.toDouble());
                const double proporcional = calc.toDouble() * double(proporcao);
                rendimentoProp = gEDiv().ArredondaVal(montante(proporcional), s.NumDecRemune, 1);
                const Currency razao =
                    gEDiv().ArredondaVal(montante(l->Interno_ValDescObrig().toDouble() / calc.toDouble()), 2, 1);
                obrigatoriosProp = gEDiv().ArredondaVal(montante(razao.toDouble() * proporcional), s.NumDecDescontos,
                                                        arredSegSocial);
                if (!comImposto)
                    return;
                const qint16 autonomo = tipo == Tipo::Vencimento ? 0 : 1;
                const qint32 origem = tipo == Tipo::Ferias ? 6 : tipo == Tipo::Natal ? 7 : -1;
                for (const auto& g : grupos) {
                    if (g->TrataDesconto() == 0 && g->TrataAutonomo() == autonomo && g->TrataRemOrigem() == origem) {
                        const Currency taxa = montante(g->Taxa().toDouble() / 100);
                        impostoProp = gEDiv().ArredondaVal(montante(taxa.toDouble() * proporcional), s.NumDecDescontos,
                                                           arredIRS);
                        break;
                    }
                }
            };
            Currency taxa = l->Taxa();
            bool consulta = true;
            Currency rendimento, obrigatorios = l->Interno_ValDescObrig();
            switch (m_STIRS_IncideTx) {
            case 1:
                if (proporcional) {
                    proporcionais(false);
                    rendimento = rendimentoProp;
                    obrigatorios = obrigatoriosProp;
                } else {
                    rendimento = l->Incidencia() + l->Interno_ValDescObrig() + imposto;
                }
                break;
            case 2:
                if (proporcional) {
                    proporcionais(true);
                    rendimento = rendimentoProp - salarioMinimo - obrigatoriosProp - impostoProp;
                    obrigatorios = obrigatoriosProp;
                } else {
                    rendimento = l->Incidencia() - parteSalario;
                }
                break;
            case 0:
                if (proporcional) {
                    proporcionais(true);
                    rendimento = rendimentoProp - obrigatoriosProp - impostoProp;
                    obrigatorios = obrigatoriosProp;
                } else {
                    rendimento = l->Incidencia();
                }
                break;
            case -1:
                taxa = taxaRun;
                consulta = false;
                break;
            default:
                consulta = false;
                break;
            }
            if (consulta && !GetTaxaSobreTaxaIRS(l->TrataRemOrigem(), rendimento, obrigatorios, quotasLinha, taxa))
                return false;
            l->setTaxa(taxa);
            Currency base = l->Incidencia() - parteSalario;
            if (base < Currency())
                base = Currency();
            l->setIncidencia(base);
            l->setValor(gEDiv().ArredondaVal(montante(base.toDouble() * (taxa.toDouble() / 100)), s.NumDecDescontos,
                                             arredSobretaxa));
        }
    }

    if (s.gblnMantemRemOrigem) {
        for (const auto& l : linhas) {
            if (l->TrataAutonomo() != 1 || l->TrataRemOrigem() == -1 || l->TrataDesconto() != 31)
                continue;
            QString rotulo;
            if (l->TrataRemOrigem() == 6)
                rotulo = QStringLiteral("Subs. Férias");
            else if (l->TrataRemOrigem() == 7)
                rotulo = QStringLiteral("Subs. Natal");
            else
                rotulo = nomeTratamento(QString::number(l->TrataRemOrigem()), OpcTrataRemuneracoes);
            l->setDescricao(nomeSobretaxa() + QStringLiteral(" (") + rotulo + QStringLiteral(")"));
        }
    }

    for (const auto& l : linhas) {
        if (TipoPeriodo != 1 && !acerto && l->Valor() == Currency())
            continue;
        grupos.add(l->TrataDesconto(), l->TrataRemOrigem(), l->Descricao(), l->Incidencia(), l->Taxa(), l->Valor(),
                   l->ValorAutonomo(), l->IncidenciaAutonomo(), l->RetFixada(), l->TrataAutonomo(),
                   l->CGATipoGratificacao(), l->AnoRefere(), l->MesRefere(), l->CategRendim(), l->Penhora_TipoLim(),
                   l->Natureza(), l->Penhora_TrataAutonomo(), l->Interno_IRSProp());
    }

    // The deduction-line table carries the computed lines in place of the
    // movement's own.
    std::vector<LinhaDescontoFixo> mantidas;
    for (const LinhaDescontoFixo& l : tabela)
        if (l.TrataDesconto != 31)
            mantidas.push_back(l);
    tabela.clear();
    bool primeira = true;
    for (const LinhaDescontoFixo& l : mantidas) {
        tabela.next(primeira) = l;
        primeira = false;
    }
    if (linhas.Count() == 0) {
        LinhaDescontoFixo& e = tabela[tabela.upperBound()].Desconto.isEmpty() ? tabela[tabela.upperBound()]
                                                                               : tabela.append();
        e = modelo;
        e.Incidencia = Currency();
        e.Valor = Currency();
        e.IncidenciaEmpresa = Currency();
        e.ValorEmpresa = Currency();
        return true;
    }
    for (const auto& l : linhas) {
        LinhaDescontoFixo& e = tabela.next(primeira);
        primeira = false;
        e = modelo;
        e.RetroTrataAutonomo = l->TrataAutonomo();
        e.RetroTrataRemOrigem = l->TrataRemOrigem();
        e.Incidencia = l->Incidencia();
        e.Valor = l->Valor();
        e.Taxa = l->Taxa();
        e.IncidenciaEmpresa = Currency();
        e.TaxaEmpresa = Currency();
        e.ValorEmpresa = Currency();
    }
    return true;
}
