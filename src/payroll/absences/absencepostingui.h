#pragma once

#include "common/numbers/currency.h"
#include "common/userprompt.h"
#include "payroll/absences/valuation.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// What the remuneration step hands to the remuneration dialog.
struct PedidoRemuneracoes {
    ContextoValorizacao ctx;
    QString nome;
    QString anoRefere;   // reference year; empty: none
    qint16 mesRefere = 0;
};

// What the dialog answers: its rows (the caller keeps the checked ones), the
// year and month key shown and the institution confirmed.
struct EscolhaRemuneracoes {
    QList<LinhaRemuneracaoFalta> linhas;
    QString anoRef;
    QString mesRef;
    QString segSocial;
};

// One subsidy remuneration the user checked in the deduction dialog.
struct RemuneracaoSubsidioMarcada {
    QString Remuneracao;
    QString Descricao;
    Currency Incidencia;
    Currency ValUnitario;
};

// The deduction dialog's sections as the deduction step fills them and reads
// them back.
struct DadosDescontosFalta {
    QString empregado;
    Currency numDiasTrabMes;
    Currency factor1;
    Currency factor2;
    // Sections shown: holiday entitlement, holiday and Christmas subsidies,
    // meal subsidy, then career, retirement, survivors' pension and CGA.
    int prpPeriodosFerias = 0, prpSubsFerias = 0, prpSubsNatal = 0, prpSubsRefeicao = 0;
    int prpAntiguidade[4] = {0, 0, 0, 0};

    QString limitePeriodoFerias;
    QString anoPeriodoFerias;  // "A" or "P"
    Currency descontoPeriodoFerias;

    struct Subsidio {
        QString proc;              // run code of the deduction lines
        bool procEnabled = true;   // the run-code box may be changed
        QString limite;
        Currency numDias;
        bool numDiasEnabled = true;
        bool tipoCalculo0Visible = true;  // Christmas: the list part
        // read back
        QString anoRefere;
        int mesRefere = 0;
        int linhasLista = 0;  // rows the list held
        QList<RemuneracaoSubsidioMarcada> marcadas;
    };
    Subsidio subsFerias;
    Subsidio subsNatal;

    Currency valDiaSubsRefeicao;
    QString limiteSubsRefeicao;
    Currency numDiasSubsRefeicao;
    Currency descontoSubsRefeicao;

    struct Antiguidade {
        QString unidade;
        QString limite;
        QString segInterpol;
        Currency desconto;
    };
    Antiguidade antiguidade[4];  // Carreira, Aposentacao, Sobrevivencia, CGA
};

// The windows of an absence posting. The absence object asks through it and
// never includes a window; a posting without dialogs needs none.
class AbsencePostingUi {
public:
    virtual ~AbsencePostingUi() = default;

    // The remuneration dialog; false when the user went back or chose nothing.
    virtual bool escolheRemuneracoes(db::Connection& company, const PedidoRemuneracoes& pedido, EscolhaRemuneracoes& escolha) = 0;
    // The deduction dialog, filled from dados and read back into it; false
    // when it was left without confirming.
    virtual bool descontos(db::Connection& company, DadosDescontosFalta& dados) = 0;

    // Messages and the choice dialog; the default goes to the program's prompt.
    virtual void message(const QString& text, const QString& title, UserPrompt::Icon icon);
    // 1-based position of the option chosen; 0 when cancelled.
    virtual int alert(const QString& title, const QStringList& options);
};

// The silent valuation: the rows of the absence's first month, or the
// current remunerations when that month has none. False when no row stayed
// checked (or a read failed).
bool EscolheRemuneracoesSemDialogo(db::Connection& company, const PedidoRemuneracoes& pedido, EscolhaRemuneracoes& escolha);

// The per-user setting that shows the remuneration dialog ("1") or values
// silently ("0"), in the section named after the login.
inline const QString kFaltasPedeIndicenciaRemune = QStringLiteral("FaltasPedeIndicenciaRemune");
QString PedeIndicenciaSection();
