#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;
namespace db {
class Connection;
}

// "Directório no Servidor :": a folder of the database server's machine, as
// that machine sees it (db::ServerFolders).
class FrmDirTree : public QDialog {
    Q_OBJECT
public:
    explicit FrmDirTree(QWidget* parent = nullptr);

    // The chosen folder ending in "/", "" when cancelled or closed. An empty
    // CurrentPath starts at the server's data folder.
    static QString ShowDirTree(const QString& Server, const QString& Login, const QString& Pwd,
                               const QString& CurrentPath, QWidget* parent = nullptr);

private:
    bool connect_(db::Connection& c);
    void LoadServerDrives();
    void driveChosen();
    void LoadSubfolders(QTreeWidgetItem* node);
    void selectPath(const QString& path);

    QString m_server, m_login, m_pwd;
    bool m_chosen = false;
    QComboBox* cboDrives;
    QTreeWidget* tvwExplorer;
    QPushButton* cmdSeleccionar;
    QPushButton* cmdCancelar;
};
