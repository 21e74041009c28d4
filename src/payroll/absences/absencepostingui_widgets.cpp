#include "payroll/absences/absencepostingui_widgets.h"

#include "common/widgets/ediv_widgets.h"
#include "controls/selopta.h"
#include "controls/valor.h"
#include "payroll/absences/frmmovfaltasinsdescontosfalta_dialog.h"
#include "payroll/absences/frmmovfaltasinsremuneracoes_dialog.h"
#include "search/clistviewmanager.h"

#include <QGroupBox>
#include <QTreeWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

bool AbsencePostingWidgets::escolheRemuneracoes(db::Connection& company, const PedidoRemuneracoes& pedido, EscolhaRemuneracoes& escolha)
{
    const ContextoValorizacao& c = pedido.ctx;
    frmMovFaltasInsRemuneracoes dlg(m_parent);
    dlg.setConnEmpresa(&company);
    dlg.setNumDiasTrabMes(c.numDiasTrabMes);
    dlg.setNumHorasTrabSemana(c.numHorasTrabSemana);
    dlg.setListaTratRemIgnorar(c.tratamentos.join(QLatin1Char('@')));
    dlg.setNumHorasTrabDia(c.numHorasTrabDia);
    if (!dlg.ShowRem(m_parent, c.empregado, pedido.nome, c.dataIni, c.dataFim, c.dias, c.unidade, c.quantidade, c.pago, c.divisor1,
                     c.divisor2, pedido.anoRefere, pedido.mesRefere, c.TipoDeducaoRemQuantIndicada, c.FaltaAfectaOutras, c.TpDedRemDiasUt,
                     c.dataMov, c.numeroMov, c.ListaTrataRemEspecial))
        return false;
    escolha.linhas = dlg.linhas();
    escolha.anoRef = dlg.AnoRef();
    escolha.mesRef = dlg.MesRef();
    escolha.segSocial = dlg.SegSocial();
    return true;
}

namespace {

void preencheSubsidio(frmMovFaltasInsDescontosFalta::Subsidio& s, const DadosDescontosFalta::Subsidio& d)
{
    if (!d.proc.trimmed().isEmpty()) {
        s.txtProcFaltas->setEnabled(d.procEnabled);
        s.cmdPesqProcFaltas->setEnabled(d.procEnabled);
        s.lblProcFaltas->setEnabled(d.procEnabled);
    }
    s.lblLimite->setText(d.limite);
    s.evalNumDias->setValor(d.numDias);
    s.evalNumDias->setEnabledState(d.numDiasEnabled);
}

void leSubsidio(const frmMovFaltasInsDescontosFalta::Subsidio& s, DadosDescontosFalta::Subsidio& d)
{
    d.numDias = s.evalNumDias->valor();
    d.anoRefere = s.anoRefere;
    d.mesRefere = s.mesRefere;
    d.linhasLista = s.manager ? s.manager->ItemCount() : 0;
    d.marcadas.clear();
    for (int i = 1; i <= d.linhasLista; ++i) {
        if (!s.manager->IsChecked(i))
            continue;
        d.marcadas << RemuneracaoSubsidioMarcada{s.manager->GetColumnValue(QStringLiteral("Remuneracao"), i).toString(),
                                                 s.manager->GetColumnValue(QStringLiteral("Descricao"), i).toString(),
                                                 s.manager->GetColumnValue(QStringLiteral("Incidencia"), i).value<Currency>(),
                                                 s.manager->GetColumnValue(QStringLiteral("ValUnitario"), i).value<Currency>()};
    }
}

}  // namespace

bool AbsencePostingWidgets::descontos(db::Connection& company, DadosDescontosFalta& d)
{
    frmMovFaltasInsDescontosFalta dlg(m_parent);
    dlg.prpEmpregado = d.empregado;
    dlg.prpNumDiasTrabMes = d.numDiasTrabMes;
    dlg.setConnEmpresa(&company);
    dlg.setPrpFuncPubFactor1(d.factor1);
    dlg.setPrpFuncPubFactor2(d.factor2);
    dlg.prpSubsRefeicao = d.prpSubsRefeicao;
    dlg.prpCarreira = d.prpAntiguidade[0];
    dlg.prpAposentacao = d.prpAntiguidade[1];
    dlg.prpSobrevivencia = d.prpAntiguidade[2];
    dlg.prpCGA = d.prpAntiguidade[3];
    dlg.prpPeriodosFerias = d.prpPeriodosFerias;
    if (d.prpPeriodosFerias == 1) {
        dlg.lblLimitePeriodoFerias->setText(d.limitePeriodoFerias);
        dlg.eselAnoPeriodoFerias->setChave(d.anoPeriodoFerias);
        dlg.evalDescontoPeriodoFerias->setValor(d.descontoPeriodoFerias);
    }
    dlg.setPrpProcFaltasSubsFerias(d.subsFerias.proc);
    dlg.prpSubsFerias = d.prpSubsFerias;
    preencheSubsidio(dlg.subsFerias(), d.subsFerias);
    dlg.setPrpProcFaltasSubsNatal(d.subsNatal.proc);
    dlg.prpSubsNatal = d.prpSubsNatal;
    preencheSubsidio(dlg.subsNatal(), d.subsNatal);
    if (!d.subsNatal.tipoCalculo0Visible) {
        dlg.subsNatal().fraTipoCalculo0->setEnabled(false);
        dlg.subsNatal().fraTipoCalculo0->hide();
    }
    if (d.prpSubsRefeicao == 1) {
        dlg.evalValDiaSubsRefeicao->setValor(d.valDiaSubsRefeicao);
        dlg.lblLimiteSubsRefeicao->setText(d.limiteSubsRefeicao);
        dlg.evalNumDiasSubsRefeicao->setValor(d.numDiasSubsRefeicao);
        dlg.evalDescontoSubsRefeicao->setValor(d.descontoSubsRefeicao);
    }
    for (int i = 0; i < 4; ++i) {
        if (d.prpAntiguidade[i] != 1)
            continue;
        frmMovFaltasInsDescontosFalta::Antiguidade& a = dlg.antiguidade[i];
        EDivWidgets::EnableFrame(&dlg, a.frame, true);
        a.lblUnidade->setText(d.antiguidade[i].unidade);
        a.lblLimite->setText(d.antiguidade[i].limite);
        a.lblSegInterpol->setText(d.antiguidade[i].segInterpol);
        a.evalDesconto->setValor(d.antiguidade[i].desconto);
    }
    if (!dlg.ShowDescontosFalta(m_parent, 1, QStringLiteral("N")))
        return false;
    d.descontoPeriodoFerias = dlg.evalDescontoPeriodoFerias->valor();
    d.anoPeriodoFerias = dlg.eselAnoPeriodoFerias->Chave();
    leSubsidio(dlg.subsFerias(), d.subsFerias);
    d.subsFerias.proc = dlg.prpProcFaltasSubsFerias();
    leSubsidio(dlg.subsNatal(), d.subsNatal);
    d.subsNatal.proc = dlg.prpProcFaltasSubsNatal();
    d.numDiasSubsRefeicao = dlg.evalNumDiasSubsRefeicao->valor();
    for (int i = 0; i < 4; ++i)
        d.antiguidade[i].desconto = dlg.antiguidade[i].evalDesconto->valor();
    return true;
}
