#pragma once

#include "common/numbers/currency.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// One remuneration of the employee as an absence acts on it.
struct LinhaRemuneracaoFalta {
    QString Remuneracao;
    QString Descricao;
    QString TrataRemune;
    Currency Incidencia;
    Currency Valor;  // what the absence takes from it
    Currency ValUnitario;
    Currency QuantidadeRecolher;
    qint16 TipoVal = 0;         // 0 monthly amount, otherwise a unit value
    qint16 TipoQuantidade = 0;  // 0 working days, 1 days of the month, 2 indicated
    Currency Quantidade;
    qint16 Paga = 0;
    bool checked = true;
};

// The absence being posted, as the remuneration dialog values it.
struct ContextoValorizacao {
    QString empregado;
    QString unidade;  // "D", "H" or "M"
    Currency quantidade;
    QString dataIni;
    QString dataFim;
    Currency dias;
    bool pago = false;
    Currency divisor1 = Currency(6);
    Currency divisor2 = Currency(30);
    qint16 TipoDeducaoRemQuantIndicada = 0;
    qint16 TpDedRemDiasUt = 0;
    qint16 FaltaAfectaOutras = 0;
    QString dataMov;
    qint32 numeroMov = 0;
    QString ListaTrataRemEspecial;
    QStringList tratamentos;  // ListaTrataRemune split on "@"
    Currency numDiasTrabMes;
    Currency numHorasTrabDia;
    Currency numHorasTrabSemana;
};

// Lists and values the employee's remunerations for an absence.
class ValorizacaoFalta {
public:
    explicit ValorizacaoFalta(db::Connection& company) : m_c(company) {}

    ContextoValorizacao ctx;

    // Fills rows for the month key ("1".."12" or "M") and year: the fixed
    // remunerations in current mode (open month, the working month, or
    // incRemuneMes), else those written into that month's movements. False,
    // after a message, when a read fails; rows is then empty.
    bool LoadRemuneracoesFalta(const QString& mesChave, const QString& ano, bool incRemuneMes, QList<LinhaRemuneracaoFalta>& rows);

    // The month's units of work in the absence's unit and what absences of
    // that unit already posted in it.
    bool GetQuantidadesFaltasMes(const QString& mesChave, const QString& ano, bool incRemuneMes, Currency& unidadesMes,
                                 Currency& jaLancado);

    // The flags of a treatment; both stay as they were when no entry has it.
    static void GetTratamentoRemIgnorar(const QStringList& tratamentos, const QString& tratamento, qint16& paga,
                                        qint16& deixaDesmarcada);

    // The value of one row (checked and not paid) and the total of all rows.
    static Currency ValorLinha(const LinhaRemuneracaoFalta& row);
    static Currency Total(QList<LinhaRemuneracaoFalta>& rows);

private:
    struct Falhou {};
    void valoriza(LinhaRemuneracaoFalta& row, Currency v, Currency s, bool corrente, const QString& perIni, const QString& perFim,
                  Currency unidadesMes, Currency jaLancado);
    void subsidioRefeicao(LinhaRemuneracaoFalta& row, const QString& mesChave, const QString& ano);
    void tratamentoEspecial(LinhaRemuneracaoFalta& row);
    Currency somaProdutos(const QString& condicao, const QVariantList& params);
    Currency diasUteis(const QString& ini, const QString& fim) const;

    db::Connection& m_c;
};
