#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <functional>

class QLineEdit;
class QRadioButton;
#include <QTreeWidget>

// Finds a node of a tree by the words typed: the text is split at "+" and
// a node matches when its text holds every part, without regard to case.
// The nodes are searched in the order their tree added them, from a start
// position on; -1 when none from there matches.
int FindNodeByTerms(const QStringList& nodeTexts, const QString& typed, int start);

// The find dialog of a tree ("Procurar"): it selects and expands the node it
// finds and hides itself, so that it opens again with its text and option
// as they were. "&Fechar" keeps the text for the next dialog of the run.
class ProcurarDialog : public QDialog {
    Q_OBJECT
public:
    // nodes gives the tree's nodes in the order they were added.
    ProcurarDialog(QTreeWidget* tree, std::function<QList<QTreeWidgetItem*>()> nodes, QWidget* parent = nullptr);

    QLineEdit* textBox() const { return m_text; }
    QRadioButton* fromStart() const { return m_fromStart; }
    QRadioButton* fromPosition() const { return m_fromPosition; }

    // "&Procurar" and "Proc. Pró&ximo".
    void search();
    void searchNext();
    // True once "&Fechar" was pressed: the owner then lets it go.
    bool closedByUser() const { return m_closedByUser; }
    // The node where the scan starts, from 1; after a hit, the hit's.
    int lngPos() const { return m_pos; }

    void reject() override;

    // The text of the last dialog closed by "&Fechar".
    static QString gstrTexto;

private:
    void scan();

    QPointer<QTreeWidget> m_tree;
    std::function<QList<QTreeWidgetItem*>()> m_nodes;
    QLineEdit* m_text;
    QRadioButton* m_fromStart;
    QRadioButton* m_fromPosition;
    int m_pos = 0;
    bool m_closedByUser = false;
};
