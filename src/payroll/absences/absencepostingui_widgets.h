#pragma once

#include "payroll/absences/absencepostingui.h"

#include <QPointer>

class QWidget;

// The posting's dialogs as windows, owned by the caller's window.
class AbsencePostingWidgets : public AbsencePostingUi {
public:
    explicit AbsencePostingWidgets(QWidget* parentForm = nullptr) : m_parent(parentForm) {}

    bool escolheRemuneracoes(db::Connection& company, const PedidoRemuneracoes& pedido, EscolhaRemuneracoes& escolha) override;
    bool descontos(db::Connection& company, DadosDescontosFalta& dados) override;

private:
    QPointer<QWidget> m_parent;
};
