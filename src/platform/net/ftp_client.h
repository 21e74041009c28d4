#pragma once

#include "platform/net/curl_support.h"

#include <QString>
#include <functional>
#include <memory>

// An FTP client over libcurl, kept open between calls: connect checks the
// login, listings come from libcurl's parsed entries, files move with
// progress and can be cancelled. Explicit TLS is used when the server offers
// it, with its certificate checked. Failures are the error codes of the
// suite's FTP windows (25701 to 25764).
namespace net {

struct FtpEntry {
    QString name;
    qint64 size = 0;
    QString dateText;  // as the listing gives it
    bool isFolder = false;
};

class FtpClient {
public:
    // Error codes the mapping gives most often.
    static constexpr int kNoConnection = 25710;
    static constexpr int kLoginRefused = 25741;
    static constexpr int kCancelled = 25731;
    // Status while a file moves.
    static constexpr int kTransferring = 4;

    FtpClient();
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    void setServer(const QString& host) { m_host = host.trimmed(); }
    void setUser(const QString& user) { m_user = user; }
    void setPassword(const QString& password) { m_password = password; }
    // Port 21 unless set.
    void setPort(int port) { m_port = port; }

    // 0 when connected and logged in, else the error code.
    int connect();
    int lastError() const { return m_lastError; }
    QString lastErrorText() const { return m_lastErrorText; }

    // A folder relative to the login's folder, or absolute; read back it is
    // the absolute folder.
    void setRemoteFolder(const QString& folder);
    QString remoteFolder() const { return m_remoteFolder; }
    // True when the folder exists; it becomes the remote folder.
    bool changeFolder(const QString& folder);
    // Calls entry for every entry of the folder; false on failure.
    bool list(const QString& folder, const std::function<void(const FtpEntry&)>& entry);
    bool getFile(const QString& localPath, const QString& remotePath);
    bool putFile(const QString& localPath, const QString& remotePath);
    qint64 bytesTransferred() const { return m_bytes; }
    int status() const { return m_status; }
    // Stops the transfer that is running.
    void cancel() { m_cancel = true; }
    void close();

    // Bytes of the current file so far.
    std::function<void(qint64)> onProgress;
    // Each reply line of the server: its number and text.
    std::function<void(int, const QString&)> onStatusLine;
    // A transfer failed (not when cancelled): the code and libcurl's text.
    std::function<void(int, const QString&)> onError;

    // The absolute folder of a path relative to base.
    static QString absolutePath(const QString& base, const QString& path);
    // The remote path of a file in a folder.
    static QString joinPath(const QString& folder, const QString& name);
    static int errorCodeOf(CURLcode rc);

private:
    struct Callbacks;
    void prepare(const QString& path, bool folder);
    bool finish(CURLcode rc, bool transfer);
    bool localFileFailed(int code, const QString& text);

    std::unique_ptr<CurlHandle> m_curl;
    QString m_host, m_user, m_password;
    int m_port = 21;
    QString m_home = QStringLiteral("/");
    QString m_remoteFolder = QStringLiteral("/");
    bool m_connected = false;
    int m_lastError = 0;
    QString m_lastErrorText;
    qint64 m_bytes = 0;
    int m_status = 0;
    bool m_cancel = false;
    QByteArray m_replyBuffer;
};

}  // namespace net
