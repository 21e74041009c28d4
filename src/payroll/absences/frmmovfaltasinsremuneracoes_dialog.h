#pragma once

#include "common/numbers/currency.h"
#include "payroll/absences/valuation.h"

#include <QDialog>

class CListViewManager;
class Inteiro;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class SelOpta;
class Valor;
namespace db {
class Connection;
}

// The remunerations on which an absence being posted acts: the employee's
// remunerations of a reference month, each valued for the absence, checked
// or not, with the institution of that month. With the user's setting
// "FaltasPedeIndicenciaRemune" at "0" it values without being shown.
class frmMovFaltasInsRemuneracoes : public QDialog {
    Q_OBJECT
public:
    explicit frmMovFaltasInsRemuneracoes(QWidget* parent = nullptr);
    ~frmMovFaltasInsRemuneracoes() override;

    // True when at least one remuneration was chosen.
    bool ShowRem(QWidget* Parent, const QString& Empregado, const QString& Nome, const QString& DataIni, const QString& DataFim,
                 Currency NumDias, const QString& Unidade, Currency Quantidade, bool Pago, Currency Divisor1, Currency Divisor2,
                 const QString& AnoRefere, qint16 MesRefere, qint16 TipoDeducaoRemQuantIndicada, qint16 FaltaAfectaOutras,
                 qint16 TpDedRemDiasUt, const QString& DataMov, qint32 NumeroMov, const QString& ListaTrataRemEspecial);

    CListViewManager* cListView() const { return m_manager; }
    QString AnoRef() const;
    QString MesRef() const;
    QString SegSocial() const { return m_segSocial; }
    void setNumDiasTrabMes(Currency v) { m_valorizacao.numDiasTrabMes = v; }
    void setNumHorasTrabDia(Currency v) { m_valorizacao.numHorasTrabDia = v; }
    void setNumHorasTrabSemana(Currency v) { m_valorizacao.numHorasTrabSemana = v; }
    void setConnEmpresa(db::Connection* conn) { m_conn = conn; }
    QString ListaTratRemIgnorar() const { return m_listaTratRemIgnorar; }
    void setListaTratRemIgnorar(const QString& v) { m_listaTratRemIgnorar = v; }

    // The rows as valued, with their checked state.
    QList<LinhaRemuneracaoFalta> linhas() const;

    // --- controls ---
    QLabel* lblEmpregado = nullptr;
    SelOpta* eselRefMes = nullptr;
    Inteiro* eintRefAno = nullptr;
    QGroupBox* fraInstSegSocial = nullptr;
    QLineEdit* txtSegSocial = nullptr;
    QPushButton* cmdPesqSegSocial = nullptr;
    QLabel* lblSegSocial = nullptr;
    QCheckBox* chkIncRemuneMes = nullptr;
    QTreeWidget* lvwRemuneracoes = nullptr;
    Valor* evalTotInc = nullptr;
    QPushButton* cmdInverteSel = nullptr;
    QPushButton* cmdVoltar = nullptr;
    QPushButton* cmdLancar = nullptr;

    // The institution check of the box on leaving; false keeps the focus.
    bool ValidaSegSocial();

private:
    void LoadRemuneracoesFalta();
    void LoadInstSegSocialMes();
    void valorLinha(int item);
    void total();
    void mesEscolhido();
    void anoMudou();
    void lancar();
    void voltar();
    void inverte();
    void pesqSegSocial();
    db::Connection* ligacao(db::Connection& own);

    db::Connection* m_conn = nullptr;
    CListViewManager* m_manager = nullptr;
    ContextoValorizacao m_valorizacao;
    QString m_listaTratRemIgnorar;
    QString m_segSocial;
    bool m_resposta = false;
    bool m_ocupado = false;
    bool m_carregando = true;
    bool m_aCalcular = false;
};
