#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// "Pesquisa": finds the next row of another window's list whose chosen
// column holds the typed text (without regard to case and outer blanks),
// downwards or upwards. A hit selects the row and hides the dialog, which
// keeps its text and choices for the next opening; "C&ancelar" lets it go.
class WProcuraDialog : public QDialog {
    Q_OBJECT
public:
    explicit WProcuraDialog(QWidget* parent = nullptr);

    // Offers the list's first `columns` columns, captioned by their headers.
    void setList(QTreeWidget* list, int columns);
    // The row found last, -1 when none.
    int found() const { return m_found; }
    int searchColumn() const { return m_column; }

    QLineEdit* txtPesq() const { return m_text; }
    QPushButton* cmdProcurar() const { return m_procurar; }
    QPushButton* cmdProximo() const { return m_proximo; }
    QPushButton* cmdCancelar() const { return m_cancelar; }
    QRadioButton* optCima() const { return m_up; }
    QRadioButton* optBaixo() const { return m_down; }
    QList<QRadioButton*> optPesq() const { return m_options; }

    void Procurar();
    void Proximo();

private:
    bool FindInList(const QString& text, int start);
    void chooseColumn(int column);

    QPointer<QTreeWidget> m_list;
    QGroupBox* m_columns;
    QList<QRadioButton*> m_options;
    QLineEdit* m_text;
    QRadioButton* m_up;
    QRadioButton* m_down;
    QPushButton* m_procurar;
    QPushButton* m_proximo;
    QPushButton* m_cancelar;
    int m_column = 1;
    int m_found = -1;
};

namespace WProcura {
// Shows the dialog modally over the list (the one instance, kept while it
// is only hidden); the index of the row found last, -1 when none.
int ShowWprocura(QTreeWidget* list, int columns, QWidget* parent = nullptr);
}  // namespace WProcura
