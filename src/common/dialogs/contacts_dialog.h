#pragma once

#include <QDialog>

class QTreeWidget;

// The contact picker: the user's mail contacts with check boxes.
class WBrowseForOutLookContacts : public QDialog {
    Q_OBJECT
public:
    explicit WBrowseForOutLookContacts(QWidget* parent = nullptr);

    // Shows the picker modally; the ticked addresses joined by ", ", or ""
    // when the user cancels.
    QString ShowForm();
    // Fills the list from a contacts file; false when it cannot be read.
    bool loadFrom(const QString& fileName);
    QTreeWidget* list() const { return m_list; }
    QString chosen() const;

private:
    QTreeWidget* m_list;
};
