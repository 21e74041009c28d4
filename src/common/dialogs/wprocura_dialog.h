#pragma once

#include <QDialog>
#include <QList>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// The find-in-list dialog over a list view: one choice per offered column
// (captioned with its header) and the text to look for. The first row from
// the top whose chosen column contains the text (without regard to case)
// becomes the selected row; "&Próximo" goes on from there.
class WProcuraDialog : public QDialog {
    Q_OBJECT
public:
    WProcuraDialog(QTreeWidget* list, int columns, QWidget* parent = nullptr);

    // The row last found, -1 when none.
    int found() const { return m_found; }

private:
    void find(bool next);

    QTreeWidget* m_list;
    QList<QRadioButton*> m_columns;
    QLineEdit* m_text;
    QPushButton* m_search;
    QPushButton* m_next;
    QPushButton* m_close;
    int m_found = -1;
};

namespace WProcura {
// Shows the dialog modally over the list, offering its first `columns`
// columns; the index of the row found last, -1 when none.
int ShowWprocura(QTreeWidget* list, int columns, QWidget* parent = nullptr);
}  // namespace WProcura
