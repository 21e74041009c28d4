#pragma once

#include "common/numbers/currency.h"
#include "payroll/absences/descontosfaltalistas.h"

#include <QDialog>
#include <QPointer>

class CListViewManager;
class Inteiro;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class SelOpta;
class Valor;
namespace db {
class Connection;
}

// What an absence discounts, checked and corrected by the user while the
// absence object posts it: the useful holiday period, the holiday, Christmas
// and meal allowances and the four time counts. The caller switches sections
// on, fills their fields, calls ShowDescontosFalta and, after a post, reads
// the fields back.
class frmMovFaltasInsDescontosFalta : public QDialog {
    Q_OBJECT
public:
    explicit frmMovFaltasInsDescontosFalta(QWidget* parent = nullptr);
    ~frmMovFaltasInsDescontosFalta() override;

    // True when the user posted; false after "&Voltar" or the close box.
    // CalculosRemuneracoes loads both allowance lists at once; Modo "N"
    // normal, "V" consultation, "A" without the post button.
    int ShowDescontosFalta(QWidget* Parent, int CalculosRemuneracoes, const QString& Modo);

    // Section switches, 1 = shown.
    int prpPeriodosFerias = 0, prpSubsFerias = 0, prpSubsNatal = 0, prpSubsRefeicao = 0;
    int prpCarreira = 0, prpAposentacao = 0, prpSobrevivencia = 0, prpCGA = 0;
    QString prpEmpregado;
    Currency prpNumDiasTrabMes;

    void setConnEmpresa(db::Connection* conn) { m_conn = conn; }
    Currency prpFuncPubFactor1() const { return m_factor1; }
    void setPrpFuncPubFactor1(Currency v) { m_factor1 = v == Currency() ? Currency(6) : v; }
    Currency prpFuncPubFactor2() const { return m_factor2; }
    void setPrpFuncPubFactor2(Currency v) { m_factor2 = v == Currency() ? Currency(30) : v; }

    QString prpProcFaltasSubsFerias() const;
    void setPrpProcFaltasSubsFerias(const QString& code);
    QString prpProcFaltasSubsNatal() const;
    void setPrpProcFaltasSubsNatal(const QString& code);
    QString prpAnoRefereSubsFerias() const { return m_sec[0].anoRefere; }
    void setPrpAnoRefereSubsFerias(const QString& v) { m_sec[0].anoRefere = v; }
    QString prpAnoRefereSubsNatal() const { return m_sec[1].anoRefere; }
    void setPrpAnoRefereSubsNatal(const QString& v) { m_sec[1].anoRefere = v; }
    int prpMesRefereSubsFerias() const { return m_sec[0].mesRefere; }
    void setPrpMesRefereSubsFerias(int v) { m_sec[0].mesRefere = v; }
    int prpMesRefereSubsNatal() const { return m_sec[1].mesRefere; }
    void setPrpMesRefereSubsNatal(int v) { m_sec[1].mesRefere = v; }
    CListViewManager* prpListRemSubsFerias() const { return m_sec[0].manager; }
    CListViewManager* prpListRemSubsNatal() const { return m_sec[1].manager; }

    // Loads the list of an allowance ("SF" or "SN") for a reference period.
    void LoadRemuneSubsidio(const QString& ano, const QString& mesChave, const QString& tipo);
    // Item 1.. of the list: its discount for the days (0 when unticked).
    void CalcValorRemuneItem(CListViewManager* list, int item, Currency dias);
    Currency GetTotalDescontoLista(CListViewManager* list) const;

    // --- fields the caller fills and reads ---
    SelOpta* eselAnoPeriodoFerias = nullptr;
    Valor* evalDescontoPeriodoFerias = nullptr;
    QLabel* lblLimitePeriodoFerias = nullptr;
    Valor* evalValDiaSubsRefeicao = nullptr;
    Valor* evalNumDiasSubsRefeicao = nullptr;
    Valor* evalDescontoSubsRefeicao = nullptr;
    QLabel* lblLimiteSubsRefeicao = nullptr;
    // Career, retirement, survivors' pension and CGA, in that order.
    struct Antiguidade {
        QGroupBox* frame = nullptr;
        Valor* evalDesconto = nullptr;
        QLabel* lblUnidade = nullptr;
        QLabel* lblLimite = nullptr;
        QLabel* lblSegInterpol = nullptr;
    };
    Antiguidade antiguidade[4];
    // Holiday (0) and Christmas (1) allowances.
    struct Subsidio {
        QString tipo;
        QGroupBox* frame = nullptr;
        QGroupBox* fraTipoCalculo0 = nullptr;  // the Christmas list part
        Valor* evalNumDias = nullptr;
        QLabel* lblLimite = nullptr;
        QLineEdit* txtProcFaltas = nullptr;
        QPushButton* cmdPesqProcFaltas = nullptr;
        QLabel* lblProcFaltas = nullptr;
        Inteiro* eintRefAno = nullptr;
        SelOpta* eselRefMes = nullptr;
        QTreeWidget* lvwRemune = nullptr;
        CListViewManager* manager = nullptr;
        QPushButton* cmdInverteSel = nullptr;
        Valor* evalDesconto = nullptr;
        QString anoRefere;
        int mesRefere = 0;
    };
    Subsidio& subsFerias() { return m_sec[0]; }
    Subsidio& subsNatal() { return m_sec[1]; }

    QRadioButton* opt(int i) const { return m_opt[i]; }
    QString optKey(int i) const;
    int slotInView() const { return m_inView; }
    QWidget* frameOf(const QString& key) const;
    QPushButton* cmdLancar() const { return m_lancar; }
    QPushButton* cmdVoltar() const { return m_voltar; }

    // Validation of the days of an allowance (also run at every activation).
    void ValidaDias(int subsidio);
    // The payroll-run box's check; false keeps the focus in it.
    bool ValidaProcessamento(int subsidio);

protected:
    bool event(QEvent* e) override;

private:
    void buildSubsidio(int i, QGroupBox* frame);
    QGroupBox* buildAntiguidade(int i, const QString& suffix, const QString& caption);
    void optChange(int slot);
    void lancar();
    void checkChanged(int subsidio, QTreeWidgetItem* item);
    void inverte(int subsidio);
    void referenceChanged(int subsidio, bool monthChosen);
    void pesqProcessamento(int subsidio);
    Currency dias(int subsidio) const;
    DivisoresSubsidio divisores() const;

    db::Connection* m_conn = nullptr;
    Currency m_factor1 = Currency(6);
    Currency m_factor2 = Currency(30);
    Subsidio m_sec[2];
    QRadioButton* m_opt[8] = {};
    QLabel* m_lblOpt[8] = {};
    QButtonGroup* m_group = nullptr;
    QStackedWidget* m_area = nullptr;
    QList<QGroupBox*> m_frames;  // in the sections' order
    QPushButton* m_lancar = nullptr;
    QPushButton* m_voltar = nullptr;
    int m_result = 0;
    int m_inView = 0;
    bool m_calculos = false;
    QString m_modo;
    bool m_loading = true;
    bool m_mensagens = true;
    bool m_bulk = false;
    bool m_updating = false;
};
