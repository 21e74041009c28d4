#pragma once

#include "printing/modcatalyst.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// An FTP client in which the user picks what to move: the server's folders
// in a tree, the remote files of the chosen folder to receive, or local
// files to send into it. One shared instance.
class frmFtpClient : public FtpWindowBase {
    Q_OBJECT
public:
    static frmFtpClient& instance();
    static bool isLoaded();
    static void unload();

    void ShowDownLoad(const QString& Host, const QString& Login, const QString& Password, const QString& RemotePath,
                      const QString& LocalPath = QString());
    void ShowUpLoad(const QString& Host, const QString& Login, const QString& Password, const QString& RemotePath,
                    const QString& LocalPath = QString(), const QString& LocalFiles = QString());
    // The same without showing the window: connected, start folder read.
    void prepareDownLoad(const QString& Host, const QString& Login, const QString& Password,
                         const QString& RemotePath, const QString& LocalPath = QString());
    void prepareUpLoad(const QString& Host, const QString& Login, const QString& Password, const QString& RemotePath,
                       const QString& LocalPath = QString(), const QString& LocalFiles = QString());

    QTreeWidget* tvwDir() const { return m_tree; }
    QTreeWidget* lvwFiles() const { return m_files; }
    QPushButton* cmdDownLoad() const { return m_download; }
    QPushButton* cmdUpload() const { return m_upload; }
    QPushButton* cmdFechar() const { return m_close; }
    QLabel* lblInfoTree() const { return m_infoTree; }
    QLabel* lblInfoList() const { return m_infoList; }
    QGroupBox* fraRemote() const { return m_fraRemote; }
    QGroupBox* fraLocal() const { return m_fraLocal; }
    QComboBox* Drive1() const { return m_drive; }
    QListWidget* Dir1() const { return m_dir; }
    QListWidget* File1() const { return m_file; }
    QAction* mnuRefr() const { return m_refresh; }

    // The key of a tree node ("root", "A0", "A1", ...) and its full path.
    static QString nodeKey(const QTreeWidgetItem* node);
    static QString nodePath(const QTreeWidgetItem* node);
    // The local folder the file list shows.
    QString localFolder() const { return m_localFolder; }
    void setLocalFolder(const QString& folder);
    // A click on a tree node, and on a column header (0 to 2).
    void clickNode(QTreeWidgetItem* node);
    void clickHeader(int column);

    void done(int r) override;

private:
    frmFtpClient();
    void load();
    void openSelectedNode();
    void addEntry(const net::FtpEntry& e);
    void showSelectedBytes();
    void enableAll(bool on);
    void transfer(bool download);
    void chooseDrive(int index);
    void fillLocalFiles();

    QTreeWidget* m_tree;
    QTreeWidget* m_files;
    QGroupBox* m_fraRemote;
    QGroupBox* m_fraLocal;
    QComboBox* m_drive;
    QListWidget* m_dir;
    QListWidget* m_file;
    QLabel* m_infoTree;
    QLabel* m_infoList;
    QPushButton* m_download;
    QPushButton* m_upload;
    QPushButton* m_close;
    QAction* m_refresh;

    bool m_loaded = false;
    bool m_filesOnly = false;
    QString m_listedKey;
    qint32 m_folderCounter = 0;
    qint16 m_sortSwitch = 0;
    QString m_localFolder;
};
