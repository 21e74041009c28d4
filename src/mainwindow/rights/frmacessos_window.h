#pragma once

#include "search/procurar_dialog.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class QAction;
class QKeyEvent;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The rights editor: one login's rights in one company as a tree with a
// check box on every node (application, its windows, their buttons).
class FrmAcessos : public QDialog {
    Q_OBJECT
public:
    // Edits the rights of a login in a company, modally. Only the
    // installation's administrators may; others are told "Acesso Negado!"
    // and false is returned. True once the window has closed.
    static bool ShowForm(const QString& login, const QString& company, QWidget* parent = nullptr);

    FrmAcessos(const QString& login, const QString& company, QWidget* parent = nullptr);
    ~FrmAcessos() override;

    // Builds the tree again from the rights table; false when the
    // configuration database cannot be opened or the login has no rows.
    bool LoadAcessos();

    QTreeWidget* tree() const { return m_tree; }
    // The nodes in the order they were added.
    QList<QTreeWidgetItem*> nodes() const;
    QAction* menuEntry(const QString& name) const;
    QPushButton* saveButton() const { return m_save; }
    QPushButton* findButton() const { return m_find; }
    QPushButton* closeButton() const { return m_close; }
    ProcurarDialog* findDialog() const { return m_findDialog; }

    // "&Gravar": saves every node's box and closes; a failure is shown and
    // the window stays open with nothing written.
    void save();
    // "&Procurar Item".
    void find();
    // "&Fechar".
    void closeWindow();
    // "Actualizar Opções de Acesso".
    void refreshFromBase();
    void checkAll(bool checked);
    void invertSelectedAndChildren();
    void invertAll();
    void expandAll(bool expanded);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_login;
    QString m_company;
    QTreeWidget* m_tree;
    QList<QTreeWidgetItem*> m_nodes;
    QList<QAction*> m_entries;
    QPushButton* m_save;
    QPushButton* m_find;
    QPushButton* m_close;
    QPointer<ProcurarDialog> m_findDialog;
};
