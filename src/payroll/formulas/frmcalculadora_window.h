#pragma once

#include <QDialog>
#include <QList>

class Inteiro;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class SelOpta;
class Valor;

// The window "Fórmulas da Recolha": the reference month and year, the
// employee's movements, the formula tree and the value fields of the chosen
// formula (element 0 of each array is the hidden pattern, never an input).
class FrmCalculadora : public QDialog {
    Q_OBJECT
public:
    explicit FrmCalculadora(QWidget* parent = nullptr);
    ~FrmCalculadora() override;

    // Modal; true when the user confirmed with "&Selecionar".
    bool ShowIns();

    // --- value fields: elements 1 .. evalValorUBound() ---
    int evalValorUBound() const { return int(m_valores.size()) - 1; }
    Valor* evalValor(int index) const;
    QGroupBox* fraValor(int index) const;
    // Loads element index (the next one) or unloads the last one.
    Valor* LoadValor(int index);
    void UnloadValor(int index);
    // The focus order: month, year, list, tree, the value fields by their
    // TabIndex, then the two buttons.
    void ArrangeTabOrder();

    QFrame* fraReferente;
    QLabel* Label2;
    SelOpta* eselRefMes;
    Inteiro* eintAno;
    QLabel* Label1;
    QLabel* lblTotalSelecionado;
    QTreeWidget* lvwIncide;
    QTreeWidget* tvwOpcoes;
    QPushButton* cmdSelecionar;
    QPushButton* cmdCancelar;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Campo {
        QGroupBox* frame;
        Valor* valor;
    };
    QList<Campo> m_valores;
    bool mSelecionado = false;
};
