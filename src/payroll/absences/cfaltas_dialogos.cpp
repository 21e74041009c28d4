#include "payroll/absences/absencepostingui.h"
#include "payroll/absences/cfaltas.h"

#include "common/ediv.h"
#include "common/numbers/exchange_rates.h"
#include "common/session/session_values.h"
#include "common/session/settings_store.h"
#include "payroll/support/subsrefeicao.h"
#include "session/shared/text_helpers.h"

namespace {

const QString kUnidades = QStringLiteral("D:Dias;H:Horas;M:Minutos;");
const QString kSeguidas = QStringLiteral("S:Seguidas;I:Interpoladas;");

// Career, retirement, survivors' pension and CGA, in the dialog's order.
GrupoAntiguidade* grupos(ParametrosFalta& p, int i)
{
    GrupoAntiguidade* g[] = {&p.Carreira, &p.Aposentacao, &p.Sobrevivencia, &p.CGA};
    return g[i];
}
const char* const kEntidades[] = {"C", "A", "S", "G"};

void juntaRemuneracao(QList<RemuneracaoFalta>& list, const RemuneracaoFalta& r)
{
    if (!list.last().Codigo.isEmpty())
        list.append(RemuneracaoFalta{});
    list.last() = r;
}

}  // namespace


bool cFaltas::SelectRemuneracoesFalta()
{
    const ParametrosFalta& p = m_parametros;
    PedidoRemuneracoes pedido;
    ContextoValorizacao& c = pedido.ctx;
    c.empregado = m_contexto.strEmpregado;
    c.unidade = p.Unidade.trimmed().toUpper();
    c.quantidade = m_quantidadeFalta;
    c.dataIni = m_contexto.strDi;
    c.dataFim = m_contexto.strDf;
    c.dias = m_lanc.curNumDias;
    c.pago = p.Pago == 1;
    c.divisor1 = p.FuncPubFactor1 == Currency() ? Currency(6) : p.FuncPubFactor1;
    c.divisor2 = p.FuncPubFactor2 == Currency() ? Currency(30) : p.FuncPubFactor2;
    c.TipoDeducaoRemQuantIndicada = p.TipoDeducaoRemQuantIndicada;
    c.TpDedRemDiasUt = p.TpDedRemDiasUt;
    c.FaltaAfectaOutras = p.FaltaAfectaOutras;
    c.dataMov = m_contexto.strDataMov;
    c.numeroMov = m_lanc.numeroMovimento;
    c.ListaTrataRemEspecial = p.ListaTrataRemEspecial;
    c.tratamentos = p.ListaTrataRemune.split(QLatin1Char('@'));
    c.numDiasTrabMes = m_tempo.NumDiasTrabalhoMensal;
    c.numHorasTrabDia = m_tempo.NumHorasDia;
    c.numHorasTrabSemana = m_tempo.NumHorasSemanais;
    pedido.nome = m_lanc.strNome;
    pedido.anoRefere = m_contexto.AnoRefere;
    pedido.mesRefere = m_contexto.MesRefere;

    const bool mostra = GetSettingApp(QStringLiteral("Quorvath"), PedeIndicenciaSection(), kFaltasPedeIndicenciaRemune,
                                      QStringLiteral("1"))
                            .trimmed()
                        != QLatin1String("0");
    EscolhaRemuneracoes escolha;
    const bool ok = mostra && m_lanc.ui ? m_lanc.ui->escolheRemuneracoes(*m_geral, pedido, escolha)
                                        : EscolheRemuneracoesSemDialogo(*m_geral, pedido, escolha);
    if (!ok)
        return false;
    for (const LinhaRemuneracaoFalta& l : escolha.linhas) {
        if (!l.checked)
            continue;
        RemuneracaoFalta r;
        r.Codigo = l.Remuneracao;
        r.Incidencia = l.Incidencia;
        r.ValorUnitario = l.ValUnitario;
        r.TrataRemune = l.TrataRemune.toInt();
        r.Quantidade = l.QuantidadeRecolher;
        r.Paga = l.Paga;
        juntaRemuneracao(m_remPrincipais, r);
    }
    m_lanc.AnoRef = escolha.anoRef;
    bool numero = false;
    escolha.mesRef.toInt(&numero);
    m_lanc.MesRef = numero ? escolha.mesRef : gSession().MesTrabalho;
    m_lanc.SegSocial = escolha.segSocial.trimmed();
    return true;
}

QString cFaltas::textoLimite(Currency limite, const QString& tipoLimite) const
{
    return gEDiv().FDNum(limite, 4) + QLatin1Char(' ') + gEDiv().eselChave(tipoLimite, kUnidades);
}

void cFaltas::preencheDescontos(DadosDescontosFalta& d)
{
    ParametrosFalta& p = m_parametros;
    const SessionValues& s = gSession();
    d.empregado = m_contexto.strEmpregado;
    d.numDiasTrabMes = m_tempo.NumDiasTrabalhoMensal;
    d.factor1 = p.FuncPubFactor1 == Currency() ? Currency(6) : p.FuncPubFactor1;
    d.factor2 = p.FuncPubFactor2 == Currency() ? Currency(30) : p.FuncPubFactor2;
    d.prpSubsRefeicao = p.SubsRefeicaoPedeDesconto;
    for (int i = 0; i < 4; ++i)
        d.prpAntiguidade[i] = grupos(p, i)->PedeDesconto;

    if (p.PeriodosFeriasPedeDesconto == 1) {
        m_lanc.descontosWanted = true;
        d.prpPeriodosFerias = 1;
        d.limitePeriodoFerias = textoLimite(p.PeriodosFeriasLimite, p.PeriodosFeriasTipoLimite);
        d.anoPeriodoFerias = p.PeriodosFeriasAnoDesconta;
        d.descontoPeriodoFerias = ConvertUnidades(m_quantidadeFalta, p.Unidade, QStringLiteral("D"));
    }
    const auto subsidio = [&](DadosDescontosFalta::Subsidio& sd, const QString& proc, bool alteraProc, Currency limite,
                              qint16 temLimite, const QString& tipoLimite, qint16 forma, Currency& desconto, int& prp,
                              QString& procLinhas) {
        sd.proc = proc;
        if (!proc.trimmed().isEmpty())
            sd.procEnabled = alteraProc;
        desconto = ApplyLimiteFaltaDias(limite, temLimite, tipoLimite, forma);
        if (desconto > Currency()) {
            m_lanc.descontosWanted = true;
            prp = 1;
            sd.limite = textoLimite(limite, tipoLimite);
            sd.numDias = desconto;
            sd.numDiasEnabled = forma == 3;
        }
        procLinhas = sd.proc;
    };
    if (p.SubsFeriasPedeDesconto == 1)
        subsidio(d.subsFerias, s.ProcFaltasSubsFerias, s.AltProcFaltasSubsFerias, p.SubsFeriasLimite, p.SubsFeriasTemLimite,
                 p.SubsFeriasTipoLimite, p.SubsFeriasFormaDesconta, p.SubsFeriasDesconto, d.prpSubsFerias, m_lanc.ProcFaltasSubsFerias);
    if (p.SubsNatalPedeDesconto == 1) {
        subsidio(d.subsNatal, s.ProcFaltasSubsNatal, s.AltProcFaltasSubsNatal, p.SubsNatalLimite, p.SubsNatalTemLimite,
                 p.SubsNatalTipoLimite, p.SubsNatalFormaDesconta, p.SubsNatalDescontoAcum, d.prpSubsNatal, m_lanc.ProcFaltasSubsNatal);
        if (p.SubsNatalTipoCalculo == 1)
            d.subsNatal.tipoCalculo0Visible = false;
    }
    if (p.SubsRefeicaoPedeDesconto == 1) {
        m_lanc.descontosWanted = true;
        d.valDiaSubsRefeicao = p.SubsRefeicaoValorDia;
        d.limiteSubsRefeicao = textoLimite(p.SubsRefeicaoLimite, p.SubsRefeicaoTipoLimite);
        const Currency uteis(GetNumDiasUteis(m_contexto.strEmpregado, m_contexto.strDi, m_contexto.strDf, QString()));
        QString ini, fim;
        GetDataIniFimMes(m_contexto.strDataMov.left(4), m_contexto.strDataMov.mid(5, 2), ini, fim);
        Currency x = m_quantidadeFalta + CountMeiosDiasSubsRef(*m_geral, m_contexto.strEmpregado, fim, true);
        if (x > uteis)
            x = uteis;
        d.numDiasSubsRefeicao = gEDiv().ArredondaVal(x, 2, 14);
        d.descontoSubsRefeicao = ConvertValorCambio(p.SubsRefeicaoValorDia * d.numDiasSubsRefeicao, m_lanc.Cambio, QStringLiteral("-"));
    }
    for (int i = 0; i < 4; ++i) {
        const GrupoAntiguidade& g = *grupos(p, i);
        if (g.PedeDesconto != 1)
            continue;
        m_lanc.descontosWanted = true;
        d.antiguidade[i].unidade = gEDiv().eselChave(g.Unidade, kUnidades);
        d.antiguidade[i].limite = textoLimite(g.Limite, g.TipoLimite);
        d.antiguidade[i].segInterpol = gEDiv().eselChave(g.SeguidasInterpoladas, kSeguidas);
        d.antiguidade[i].desconto = ConvertUnidades(m_quantidadeFalta, p.Unidade, g.Unidade);
    }
}

void cFaltas::leDescontos(const DadosDescontosFalta& d)
{
    ParametrosFalta& p = m_parametros;
    const SessionValues& s = gSession();
    if (p.PeriodosFeriasPedeDesconto == 1) {
        p.PeriodosFeriasDesconto = d.descontoPeriodoFerias;
        p.PeriodosFeriasAnoDesconta = d.anoPeriodoFerias;
    } else if (p.PeriodosFerias == 1) {
        p.PeriodosFeriasDesconto = ApplyLimiteFalta(QStringLiteral("D"), p.PeriodosFeriasTemLimite, p.PeriodosFeriasLimite,
                                                    p.PeriodosFeriasTipoLimite, p.PeriodosFeriasFormaDesconta);
    }
    const auto referencia = [&](const DadosDescontosFalta::Subsidio& sd, QString& ano, qint16& mes) {
        ano = sd.anoRefere.toInt() == 0 ? s.AnoTrabalho : sd.anoRefere;
        mes = qint16(sd.mesRefere == 0 ? s.MesTrabalho.toInt() : sd.mesRefere);
    };
    const auto linhas = [&](const DadosDescontosFalta::Subsidio& sd, QList<RemuneracaoFalta>& lista, QString& proc) {
        for (const RemuneracaoSubsidioMarcada& r : sd.marcadas) {
            RemuneracaoFalta f;
            f.Codigo = r.Remuneracao;
            f.Descricao = r.Descricao;
            f.Incidencia = r.Incidencia;
            f.ValorUnitario = r.ValUnitario;
            juntaRemuneracao(lista, f);
        }
        proc = sd.proc;
    };
    if (p.SubsFeriasPedeDesconto == 1) {
        if (p.SubsFeriasFormaDesconta == 3)
            p.SubsFeriasDesconto = d.subsFerias.numDias;
        referencia(d.subsFerias, m_lanc.AnoRefereSubsFerias, m_lanc.MesRefereSubsFerias);
    }
    if (p.SubsFeriasDesconto > Currency() && d.subsFerias.linhasLista > 0)
        linhas(d.subsFerias, m_remSubsFerias, m_lanc.ProcFaltasSubsFerias);

    if (p.SubsNatalPedeDesconto == 1) {
        if (p.SubsNatalFormaDesconta == 3)
            p.SubsNatalDescontoAcum = d.subsNatal.numDias;
        referencia(d.subsNatal, m_lanc.AnoRefereSubsNatal, m_lanc.MesRefereSubsNatal);
    } else {
        p.SubsNatalDescontoAcum = p.SubsNatal == 1 ? ApplyLimiteFaltaDias(p.SubsNatalLimite, p.SubsNatalTemLimite, p.SubsNatalTipoLimite,
                                                                          p.SubsNatalFormaDesconta)
                                                   : Currency();
    }
    if (p.SubsNatalDescontoAcum > Currency() && p.SubsNatalTipoCalculo == 0 && d.subsNatal.linhasLista > 0)
        linhas(d.subsNatal, m_remSubsNatal, m_lanc.ProcFaltasSubsNatal);

    if (p.SubsRefeicaoPedeDesconto == 1) {
        p.SubsRefeicaoDesconto = d.numDiasSubsRefeicao;
    } else if (p.SubsRefeicao == 1) {
        const Currency uteis(GetNumDiasUteis(m_contexto.strEmpregado, m_contexto.strDi, m_contexto.strDf, QString()));
        Currency dias = ApplyLimiteFaltaDias(p.SubsRefeicaoLimite, p.SubsRefeicaoTemLimite, p.SubsRefeicaoTipoLimite,
                                             p.SubsRefeicaoFormaDesconta);
        if (dias - dias.truncatedTo(0) == Currency::fromRaw(Currency::Scale / 2) && p.SubsRefeicaoContaHistFerias == 1)
            dias += CountMeiosDiasSubsRef(*m_geral, m_contexto.strEmpregado, m_contexto.strDf, true);
        dias = gEDiv().ArredondaVal(dias, 2, 14);
        if (dias > uteis)
            dias = uteis;
        p.SubsRefeicaoDesconto = dias;
    }
    for (int i = 0; i < 4; ++i) {
        GrupoAntiguidade& g = *grupos(p, i);
        if (g.PedeDesconto == 1) {
            g.Desconto = d.antiguidade[i].desconto;
            if (g.Desconto != Currency()) {
                g.Descontou = 1;
                g.ContaAntiguidade = 1;
            }
        } else if (g.Desconta == 1) {
            g.Desconto = CalcDescontoAntiguidade(QLatin1String(kEntidades[i]), m_contexto.strDi, m_contexto.strDf, g.Unidade,
                                                 g.SeguidasInterpoladas, g.TemLimite, g.Limite, g.TipoLimite, g.FormaDesconta,
                                                 g.Descontou, g.ContaAntiguidade);
        }
    }
}

bool cFaltas::CalcDescontosFalta()
{
    DadosDescontosFalta d;
    preencheDescontos(d);
    if (m_lanc.descontosWanted) {
        if (!m_lanc.ui || !m_lanc.ui->descontos(*m_geral, d))
            return false;
    }
    leDescontos(d);
    return true;
}

Currency cFaltas::ApplyLimiteFalta(const QString& unidade, qint16 temLimite, Currency limite, const QString& tipoLimite,
                                   qint16 formaDesconta) const
{
    const Currency q = ConvertUnidades(m_quantidadeFalta, m_parametros.Unidade, unidade);
    if (temLimite == 0)
        return q;
    const Currency l = ConvertUnidades(limite, tipoLimite, unidade);
    switch (formaDesconta) {
    case 0:
        return q <= l ? q : l;
    case 1:
        return l >= q ? Currency() : q - l;
    case 2:
        return q;
    default:
        return Currency();
    }
}

Currency cFaltas::ApplyLimiteFaltaDias(Currency limite, qint16 temLimite, const QString& tipoLimite, qint16 formaDesconta) const
{
    const Currency l = ConvertUnidades(limite, tipoLimite, QStringLiteral("D"));
    const Currency q = ConvertUnidades(m_quantidadeFalta, m_parametros.Unidade, QStringLiteral("D"));
    if (temLimite != 1)
        return q;
    switch (formaDesconta) {
    case 0:
        // Up to the limit: a shorter absence deducts its own length.
        return q <= l ? q : l;
    case 1:
        return q >= l ? q - l : Currency();
    case 2:
        return q >= l ? q : Currency();
    default:
        return q;
    }
}

void cFaltas::SetDescontoPerFerias(Currency dias)
{
    ParametrosFalta& p = m_parametros;
    if (p.PeriodosFerias != 1)
        return;
    p.PeriodosFeriasDesconto = p.PeriodosFeriasFormaDesconta == 3
                                   ? dias
                                   : ApplyLimiteFalta(QStringLiteral("D"), p.PeriodosFeriasTemLimite, p.PeriodosFeriasLimite,
                                                      p.PeriodosFeriasTipoLimite, p.PeriodosFeriasFormaDesconta);
}

void cFaltas::SetDescontoSubsidios(qint32 subsidio, Currency dias)
{
    ParametrosFalta& p = m_parametros;
    if (subsidio == 1 && p.SubsFerias == 1)
        p.SubsFeriasDesconto = p.SubsFeriasFormaDesconta == 3
                                   ? dias
                                   : ApplyLimiteFaltaDias(p.SubsFeriasLimite, p.SubsFeriasTemLimite, p.SubsFeriasTipoLimite,
                                                          p.SubsFeriasFormaDesconta);
    else if (subsidio == 2 && p.SubsNatal == 1)
        p.SubsNatalDescontoAcum = p.SubsNatalFormaDesconta == 3
                                      ? dias
                                      : ApplyLimiteFaltaDias(p.SubsNatalLimite, p.SubsNatalTemLimite, p.SubsNatalTipoLimite,
                                                             p.SubsNatalFormaDesconta);
}
