#pragma once

#include <QProcess>
#include <QString>

namespace testsupport {

// An FTP server (pyftpdlib) on 127.0.0.1 serving one folder to the user
// "ana", password "segredo". It stops when destroyed, or by itself after two
// minutes.
class FtpPeer {
public:
    explicit FtpPeer(const QString& root);
    ~FtpPeer();
    FtpPeer(const FtpPeer&) = delete;
    FtpPeer& operator=(const FtpPeer&) = delete;

    // 0 when the server did not start.
    int port() const { return m_port; }
    QString error() const { return m_error; }

private:
    QProcess m_process;
    int m_port = 0;
    QString m_error;
};

}  // namespace testsupport
