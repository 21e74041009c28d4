#pragma once

#include "printing/modcatalyst.h"

#include <QStringList>

class QTreeWidget;

// Moves files between a local folder and an FTP folder without asking: the
// window shows the server's replies and the progress, and can be cancelled.
// One shared instance; callers unload it after each call.
class frmFtpClientDirect : public FtpWindowBase {
    Q_OBJECT
public:
    static frmFtpClientDirect& instance();
    static bool isLoaded();
    static void unload();

    // RemoteFiles: "*" for every file, or names separated by ";". False when
    // the connection failed, the user cancelled, a named file is absent or a
    // file failed.
    bool ShowDownLoad(const QString& Host, const QString& Login, const QString& Password, const QString& RemotePath,
                      const QString& RemoteFiles = QString(), const QString& LocalPath = QString());
    // LocalFiles: a pattern of the local folder LocalPath. False when the
    // connection failed, the user cancelled, nothing matched or a file failed.
    bool ShowUpLoad(const QString& Host, const QString& Login, const QString& Password, const QString& RemotePath,
                    const QString& LocalFiles = QString(), const QString& LocalPath = QString());

    QTreeWidget* lvwFiles() const { return m_files; }
    // The name list split on ";": each piece trimmed, empty ones kept.
    static QStringList SplitNames(const QString& text);

private:
    frmFtpClientDirect();
    bool run();
    bool connectServer();
    void download();
    void upload();
    void onError(int number, const QString& description);

    QTreeWidget* m_files;
    int m_state = 1;
    QString m_mode;
    bool m_allFiles = false;
    QStringList m_wanted;
    bool m_failed = false;
};
