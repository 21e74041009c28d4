#pragma once

#include "common/lists/code_fields.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// "Pesquisa de Registos" of a code table: the rows whose second column
// holds the key typed, chosen with "&Selecionar" or left with "&Cancelar".
class WPesquisaDialog : public QDialog {
    Q_OBJECT
public:
    explicit WPesquisaDialog(QWidget* parent = nullptr);

    // Keeps the arguments and lists the rows of the key Chave.
    void load(db::Connection& conn, const QString& Tabela, const QString& Chave,
              const QList<FieldCondition>& condicoes, const QString& Campo1, const QString& Campo2,
              const QString& Campo3, const QString& strColuna1, const QString& strColuna2,
              const QString& strColuna3, const QStringList& OrderBy);
    // Lists the rows again for the key box's text; a query that cannot
    // run leaves the list empty.
    void LoadSearchList();

    QTreeWidget* list() const { return m_list; }
    QLineEdit* txtChave() const { return m_key; }
    QLabel* TotReg() const { return m_count; }
    QString searchText() const;
    // The chosen row's columns; empty when cancelled.
    QStringList chosen() const { return m_chosen; }
    // The third column's expression after the exchange-rate rule.
    const QString& campo3() const { return m_campo3; }

    void Selecionar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sortByHeader(int column);

    QTreeWidget* m_list;
    QLabel* m_count;
    QLineEdit* m_key;
    QStringList m_chosen;
    db::Connection* m_conn = nullptr;
    QString m_table, m_campo1, m_campo2, m_campo3;
    QList<FieldCondition> m_conditions;
    QStringList m_order;
    int m_sortToggle = 0;
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

// The one search window of the program: it keeps the last choice after the
// window has closed.
class WPesquisa {
public:
    static WPesquisa& instance();

    void ShowWpesquisa(const QString& Tabela, db::Connection& connPesquisa, const QString& Chave,
                       const QList<FieldCondition>& strClausulaSQL, const QString& Campo1, const QString& Campo2,
                       const QString& Campo3, const QString& strColuna1, const QString& strColuna2,
                       const QString& strColuna3, const QStringList& OrderBy, QWidget* parent = nullptr);
    const QString& Resultado1() const { return m_resultado[0]; }
    const QString& Resultado2() const { return m_resultado[1]; }
    const QString& Resultado3() const { return m_resultado[2]; }

private:
    WPesquisa() = default;
    QString m_resultado[3];
};
