#pragma once

#include <QDialog>

class CListViewManager;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedLayout;
class QTreeWidget;

// "Registo de Servidores SQL": lists, adds, changes and deletes the
// workstation's registered servers. An entry is stored only after its
// credentials have opened the server; every save and deletion rewrites the
// entries as 1, 2, 3 ... in list order.
class RegServersDialog : public QDialog {
    Q_OBJECT
public:
    explicit RegServersDialog(QWidget* parent = nullptr);
    ~RegServersDialog() override;

    static void showModal(QWidget* parent = nullptr);

    bool isEditing() const { return m_mode != Mode::List; }

private:
    enum class Mode { List, New, Change };
    void setEditMode(bool editing);
    void add();
    void change();
    void remove();
    void save();
    void cancelEdit();
    void authenticationChanged();
    void saveRegServers();

    CListViewManager* m_manager;
    QTreeWidget* m_list;
    QStackedLayout* m_pages;
    QPushButton* m_add;
    QPushButton* m_change;
    QPushButton* m_delete;
    QPushButton* m_close;
    QGroupBox* m_frame;
    QLineEdit* m_server;
    QRadioButton* m_sqlAuth;
    QRadioButton* m_windowsAuth;
    QGroupBox* m_loginFrame;
    QLineEdit* m_login;
    QLineEdit* m_password;
    QPushButton* m_save;
    QPushButton* m_cancel;
    Mode m_mode = Mode::List;
};
