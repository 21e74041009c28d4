#pragma once

#include <QDialog>

class CListViewManager;
class QPushButton;
class QTreeWidget;

// The contact picker: the user's mail contacts and distribution lists with
// check boxes; the ticked addresses come back as one recipient text.
class WBrowseForOutLookContacts : public QDialog {
    Q_OBJECT
public:
    explicit WBrowseForOutLookContacts(QWidget* parent = nullptr);

    // Loads the contacts and shows the picker modally: the ticked addresses
    // joined by ", ", or "" when the user cancels or the contacts cannot be
    // read (the reason is shown).
    QString ShowForm();
    // Fills the list from a contacts file; false, with the two messages
    // shown, when it cannot be read.
    bool loadFrom(const QString& fileName);

    QTreeWidget* list() const { return m_list; }
    QPushButton* cmdSelecionar() const { return m_select; }
    QPushButton* cmdInverte() const { return m_invert; }
    QPushButton* cmdCancelar() const { return m_cancel; }
    QString result() const { return m_result; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void confirm();

    QTreeWidget* m_list;
    CListViewManager* m_manager;
    QPushButton* m_select;
    QPushButton* m_invert;
    QPushButton* m_cancel;
    QString m_result;
};

// Opens the picker: the chosen addresses, or "" when none.
QString BrowseForOutLookContacts(QWidget* owner = nullptr);
