#pragma once

#include "platform/db/filter.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
namespace db {
class Connection;
}

// "Pesquisa de Contas": finds an account of the accounting company's chart by
// title or by account code, beside the tree of the header accounts before it,
// and hands the picked one back. Reads only.
class frmPesqContas : public QDialog {
    Q_OBJECT
public:
    explicit frmPesqContas(QWidget* parent = nullptr);

    // TipoPesq "T" searches and orders by title, any other letter by account;
    // TipoConta "T" lists every type. strClausulaSQL limits the accounts
    // further (columns of Contas only). Returns when the window closes.
    void ShowWpesquisa(db::Connection& connContab, const QString& TipoPesq, const QString& TipoConta,
                       const QString& strChave, const db::Filter& strClausulaSQL = {});

    // The picked account; all three empty when the user cancelled.
    QString Conta() const { return m_conta; }
    QString Titulo() const { return m_titulo; }
    QString Tipo() const { return m_tipo; }

    QTreeWidget* lvwTabela() const { return m_list; }
    QTreeWidget* tvwRoot() const { return m_tree; }
    QLineEdit* txtChave() const { return m_key; }
    QLabel* TotReg() const { return m_total; }
    QRadioButton* optTitulo() const { return m_optTitulo; }
    QRadioButton* optConta() const { return m_optConta; }
    QCheckBox* chkPesqChange() const { return m_pesqChange; }
    QCheckBox* chkSoPrincipio() const { return m_soPrincipio; }
    QPushButton* cmdPesq() const { return m_pesq; }
    QPushButton* cmdSelecionar() const { return m_selecionar; }
    QPushButton* cmdCancelar() const { return m_cancelar; }
    QString TipoPesq() const { return m_tipoPesq; }

    void LoadContas();
    void LoadTreeContas(const QString& conta);
    void Selecionar();
    void Cancelar();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadSettings();
    void saveSettings();
    void compactLayout();

    QLabel* m_total;
    QTreeWidget* m_list;
    QTreeWidget* m_tree;
    QLineEdit* m_key;
    QPushButton* m_pesq;
    QRadioButton* m_optTitulo;
    QRadioButton* m_optConta;
    QCheckBox* m_pesqChange;
    QCheckBox* m_soPrincipio;
    QPushButton* m_selecionar;
    QPushButton* m_cancelar;

    db::Connection* m_conn = nullptr;
    QString m_tipoPesq;
    QString m_tipoConta;  // empty: any type
    QString m_order;
    db::Filter m_clause;
    QString m_conta, m_titulo, m_tipo;
    int m_sortToggle = 0;
    bool m_closed = false;
};
