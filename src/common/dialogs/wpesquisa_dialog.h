#pragma once

#include "common/lists/code_fields.h"

#include <QDialog>

class QTreeWidget;

// The window of a code table's search: the rows whose second column holds
// the search text, chosen with "&Selecionar" or left with "&Cancelar".
class WPesquisaDialog : public QDialog {
    Q_OBJECT
public:
    explicit WPesquisaDialog(QWidget* parent = nullptr);

    // Lists the rows; false when the table cannot be read.
    bool load(db::Connection& conn, const QString& Tabela, const QString& Chave,
              const QList<FieldCondition>& condicoes, const QString& Campo1, const QString& Campo2,
              const QString& Campo3, const QString& strColuna1, const QString& strColuna2,
              const QString& strColuna3, const QStringList& OrderBy);

    QTreeWidget* list() const { return m_list; }
    const QString& searchText() const { return m_search; }
    // The chosen row's columns; empty when cancelled.
    QStringList chosen() const { return m_chosen; }

private:
    void select();

    QTreeWidget* m_list;
    QString m_search;
    QStringList m_chosen;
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
