#include "payroll/absences/absencepostingui.h"

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/session/settings_store.h"

void AbsencePostingUi::message(const QString& text, const QString& title, UserPrompt::Icon icon)
{
    UserPrompt::current().message(text, title, icon);
}

int AbsencePostingUi::alert(const QString& title, const QStringList& options) { return gEDiv().Alert(title, options); }

bool EscolheRemuneracoesSemDialogo(db::Connection& company, const PedidoRemuneracoes& pedido, EscolhaRemuneracoes& escolha)
{
    ValorizacaoFalta v(company);
    v.ctx = pedido.ctx;
    escolha = EscolhaRemuneracoes{};
    escolha.anoRef = pedido.ctx.dataIni.left(4);
    escolha.mesRef = QString::number(pedido.ctx.dataIni.mid(5, 2).toInt());
    if (!v.LoadRemuneracoesFalta(escolha.mesRef, escolha.anoRef, false, escolha.linhas))
        return false;
    if (escolha.linhas.isEmpty() && !v.LoadRemuneracoesFalta(escolha.mesRef, escolha.anoRef, true, escolha.linhas))
        return false;
    for (const LinhaRemuneracaoFalta& l : escolha.linhas)
        if (l.checked)
            return true;
    return false;
}

QString PedeIndicenciaSection() { return LoginSettingsSection(gSession().UserLogin); }
