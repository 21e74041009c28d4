#pragma once

#include <QWidget>

class Inteiro;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

// The code table editor's list window; cTabelaComum drives it.
class FrmTabComumCDOC : public QWidget {
    Q_OBJECT
public:
    explicit FrmTabComumCDOC(QWidget* parent = nullptr);

    QTreeWidget* lvwTabela;
    QPushButton *cmdAdicionar, *cmdAlterar, *cmdVer, *cmdPesquisar, *cmdRefresh, *cmdEliminar, *cmdFechar;

signals:
    void FormActivate();
    void FormQueryUnload();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
};

// The window that shows one line of the table.
class FrmTabComumCDOCIns : public QWidget {
    Q_OBJECT
public:
    explicit FrmTabComumCDOCIns(QWidget* parent = nullptr);

    QLineEdit *txtCodigo, *txtDescricao, *txtCodOficialIntegracao, *txtCodigoOficialQP;
    QPlainTextEdit* txtObservacoes;
    Inteiro* eintOrdem;
    QFrame *fraOrdem, *fraObs, *fraCodOficialIntegracao, *fraCodOficialQP;
    QPushButton *cmdUlt, *cmdGravar, *cmdCancelar;

signals:
    void FormQueryUnload();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* e) override;
};
