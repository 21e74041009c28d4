#pragma once

#include "platform/net/ftp_client.h"

#include <QDialog>
#include <QStatusBar>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// The text of an FTP error code; empty for a code it does not know.
QString GetFtpErrorText(qint32 code);

// The status bar of the FTP windows: panel 1 holds the progress bar, panel
// 2 the bytes still to go (or selected), panel 3 the remote folder.
class FtpStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit FtpStatusBar(QWidget* parent = nullptr);
    QProgressBar* pgBar1() const { return m_bar; }
    // 1 to 3.
    QLabel* panel(int n) const;

private:
    QProgressBar* m_bar;
    QLabel* m_panels[3];
};

// Bar range min to max (byte counts of any size), value 0, panel 2 empty.
void InitFtpProgress(QProgressBar* bar, FtpStatusBar* status, qint64 min, qint64 max);

// What the two FTP windows share: the FTP client, the log of the server's
// replies, the status bar with its progress, and a Cancel that asks.
class FtpWindowBase : public QDialog {
    Q_OBJECT
public:
    QPlainTextEdit* txtStatus() const { return m_log; }
    // The log as text, each line ending in CR LF.
    QString logText() const { return m_logText; }
    FtpStatusBar* StatusBar1() const { return m_status; }
    QPushButton* cmdCancelar() const { return m_cancelButton; }
    net::FtpClient& Ftp() { return m_ftp; }
    bool cancelled() const { return m_cancelled; }

    // A remote name that may be moved: none with "\" or "/", nor "." or "..".
    static bool IsTransferableName(const QString& name);

signals:
    // The file being moved (from 1) and its bytes so far.
    void fileProgress(int fileNumber, qint64 bytes);

protected:
    explicit FtpWindowBase(QWidget* parent = nullptr);
    ~FtpWindowBase() override;

    void appendLog(const QString& line);
    // Starts a run of files of `total` bytes.
    void beginFiles(qint64 total);
    // After each file: its bytes count as done.
    void fileDone();
    void endFiles();
    void askCancel();
    // Connects with the stored login: 0, or the error code.
    int connectToServer();
    // The stored remote folder becomes the working folder; false when absent.
    bool enterRemoteFolder();
    // The entry's arguments, kept before the run.
    void store(const QString& Host, const QString& Login, const QString& Password, const QString& RemotePath,
               const QString& LocalPath);

    net::FtpClient m_ftp;
    QPlainTextEdit* m_log;
    FtpStatusBar* m_status;
    QPushButton* m_cancelButton;
    bool m_cancelled = false;
    qint64 m_bytesBefore = 0;
    qint64 m_totalBytes = 0;
    int m_fileNumber = 0;
    QString m_host, m_login, m_password, m_remotePath, m_localPath, m_localFiles;

private:
    void onProgress(qint64 bytes);
    bool m_inEvents = false;
    QString m_logText;
};
