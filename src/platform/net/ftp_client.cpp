#include "platform/net/ftp_client.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QUrl>

namespace net {

namespace {

struct ListState {
    const std::function<void(const FtpEntry&)>* entry;
};

long onChunkBegin(const void* info, void* data, int)
{
    const auto* fi = static_cast<const curl_fileinfo*>(info);
    auto* state = static_cast<ListState*>(data);
    if (fi && fi->filename && state->entry && *state->entry) {
        FtpEntry e;
        e.name = QString::fromUtf8(fi->filename);
        e.isFolder = fi->filetype == CURLFILETYPE_DIRECTORY;
        e.size = (fi->flags & CURLFINFOFLAG_KNOWN_SIZE) ? qint64(fi->size) : 0;
        e.dateText = fi->strings.time ? QString::fromUtf8(fi->strings.time) : QString();
        (*state->entry)(e);
    }
    return CURL_CHUNK_BGN_FUNC_SKIP;
}

long onChunkEnd(void*) { return CURL_CHUNK_END_FUNC_OK; }

size_t discard(char*, size_t size, size_t n, void*) { return size * n; }

size_t writeTo(char* ptr, size_t size, size_t n, void* data)
{
    auto* file = static_cast<QSaveFile*>(data);
    return size_t(file->write(ptr, qint64(size * n)));
}

size_t readFrom(char* ptr, size_t size, size_t n, void* data)
{
    auto* file = static_cast<QFile*>(data);
    const qint64 got = file->read(ptr, qint64(size * n));
    return got < 0 ? CURL_READFUNC_ABORT : size_t(got);
}

// The URL path of an absolute folder or file: segments percent-encoded, a
// leading "%2F" so that libcurl starts at the server's root.
QByteArray urlPath(const QString& absolute, bool folder)
{
    QList<QByteArray> parts;
    for (const QString& s : absolute.split(u'/', Qt::SkipEmptyParts))
        parts << QUrl::toPercentEncoding(s);
    QByteArray out = "/%2F" + parts.join('/');
    // The root folder is "/%2F/".
    if (folder)
        out += '/';
    return out;
}

}  // namespace

struct FtpClient::Callbacks {
    static int progress(void* data, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t ulnow)
    {
        auto* self = static_cast<FtpClient*>(data);
        if (self->m_status == kTransferring && self->onProgress)
            self->onProgress(qint64(dlnow > ulnow ? dlnow : ulnow));
        return self->m_cancel ? 1 : 0;
    }
    // Only what the server says: commands and data never reach the log.
    static int debug(CURL*, curl_infotype type, char* text, size_t size, void* data)
    {
        auto* self = static_cast<FtpClient*>(data);
        if (type != CURLINFO_HEADER_IN)
            return 0;
        self->m_replyBuffer.append(text, qsizetype(size));
        qsizetype end;
        while ((end = self->m_replyBuffer.indexOf('\n')) >= 0) {
            const QByteArray line = self->m_replyBuffer.left(end).trimmed();
            self->m_replyBuffer.remove(0, end + 1);
            bool ok = false;
            const int number = line.left(3).toInt(&ok);
            if (ok && line.size() >= 3 && self->onStatusLine)
                self->onStatusLine(number, QString::fromUtf8(line.mid(4)).trimmed());
        }
        return 0;
    }
};

FtpClient::FtpClient() = default;

FtpClient::~FtpClient() { close(); }

int FtpClient::errorCodeOf(CURLcode rc)
{
    switch (rc) {
    case CURLE_OK: return 0;
    case CURLE_COULDNT_RESOLVE_HOST: return 25712;
    case CURLE_COULDNT_CONNECT: return kNoConnection;
    case CURLE_URL_MALFORMAT: return 25708;
    case CURLE_LOGIN_DENIED: return kLoginRefused;
    case CURLE_OPERATION_TIMEDOUT: return 25722;
    case CURLE_ABORTED_BY_CALLBACK: return kCancelled;
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE: return 25751;
    case CURLE_UPLOAD_FAILED: return 25716;
    case CURLE_WRITE_ERROR: return 25740;
    case CURLE_READ_ERROR: return 25739;
    case CURLE_FILE_COULDNT_READ_FILE: return 25738;
    case CURLE_RECV_ERROR: return 25715;
    case CURLE_SEND_ERROR: return 25716;
    case CURLE_REMOTE_DISK_FULL: return 25744;
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_PORT_FAILED: return 25742;
    case CURLE_QUOTE_ERROR: return 25745;
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY: return 25754;
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION: return 25711;
    default: return 25701;
    }
}

QString FtpClient::absolutePath(const QString& base, const QString& path)
{
    const QString p = path.trimmed();
    QStringList parts;
    const QString whole = p.startsWith(u'/') ? p : base + u'/' + p;
    for (const QString& s : whole.split(u'/', Qt::SkipEmptyParts)) {
        if (s == u".")
            continue;
        if (s == u"..") {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts << s;
    }
    return u'/' + parts.join(u'/');
}

QString FtpClient::joinPath(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

void FtpClient::prepare(const QString& absolute, bool folder)
{
    if (!m_curl)
        m_curl = std::make_unique<CurlHandle>();
    CURL* c = m_curl->get();
    // Reset keeps the open connection.
    curl_easy_reset(c);
    const QByteArray url = "ftp://" + UrlHost(m_host) + ':' + QByteArray::number(m_port) + urlPath(absolute, folder);
    m_curl->setText(CURLOPT_URL, url);
    m_curl->setText(CURLOPT_USERNAME, m_user.toUtf8());
    m_curl->setText(CURLOPT_PASSWORD, m_password.toUtf8());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, 60L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 120L);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &Callbacks::debug);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, this);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Callbacks::progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &discard);
    m_replyBuffer.clear();
    m_cancel = false;
}

bool FtpClient::finish(CURLcode rc, bool transfer)
{
    m_lastError = errorCodeOf(rc);
    m_lastErrorText = rc == CURLE_OK ? QString() : m_curl->errorText(rc);
    if (transfer && rc != CURLE_OK && rc != CURLE_ABORTED_BY_CALLBACK && onError)
        onError(m_lastError, m_lastErrorText);
    m_status = 0;
    return rc == CURLE_OK;
}

int FtpClient::connect()
{
    m_connected = false;
    prepare(QStringLiteral("/"), true);
    // The login's own folder: the request goes there without a "%2F".
    const QByteArray url = "ftp://" + UrlHost(m_host) + ':' + QByteArray::number(m_port) + '/';
    m_curl->setText(CURLOPT_URL, url);
    curl_easy_setopt(m_curl->get(), CURLOPT_NOBODY, 1L);
    if (!finish(curl_easy_perform(m_curl->get()), false))
        return m_lastError;
    char* entry = nullptr;
    curl_easy_getinfo(m_curl->get(), CURLINFO_FTP_ENTRY_PATH, &entry);
    m_home = absolutePath(QStringLiteral("/"), entry ? QString::fromUtf8(entry) : QString());
    m_remoteFolder = m_home;
    m_connected = true;
    return 0;
}

void FtpClient::setRemoteFolder(const QString& folder) { m_remoteFolder = absolutePath(m_home, folder); }

bool FtpClient::changeFolder(const QString& folder)
{
    if (!m_connected)
        return false;
    const QString target = absolutePath(m_remoteFolder, folder);
    prepare(target, true);
    curl_easy_setopt(m_curl->get(), CURLOPT_NOBODY, 1L);
    if (!finish(curl_easy_perform(m_curl->get()), false))
        return false;
    m_remoteFolder = target;
    return true;
}

bool FtpClient::list(const QString& folder, const std::function<void(const FtpEntry&)>& entry)
{
    if (!m_connected)
        return false;
    const QString target = absolutePath(m_remoteFolder, folder);
    prepare(target, true);
    m_curl->setText(CURLOPT_URL, "ftp://" + UrlHost(m_host) + ':' + QByteArray::number(m_port)
                                     + urlPath(target, true) + "*");
    ListState state{&entry};
    CURL* c = m_curl->get();
    curl_easy_setopt(c, CURLOPT_WILDCARDMATCH, 1L);
    curl_easy_setopt(c, CURLOPT_CHUNK_BGN_FUNCTION, &onChunkBegin);
    curl_easy_setopt(c, CURLOPT_CHUNK_END_FUNCTION, &onChunkEnd);
    curl_easy_setopt(c, CURLOPT_CHUNK_DATA, &state);
    const CURLcode rc = curl_easy_perform(c);
    // An empty folder matches nothing.
    return finish(rc == CURLE_REMOTE_FILE_NOT_FOUND ? CURLE_OK : rc, false);
}

bool FtpClient::localFileFailed(int code, const QString& text)
{
    m_lastError = code;
    m_lastErrorText = text;
    if (onError)
        onError(m_lastError, m_lastErrorText);
    return false;
}

bool FtpClient::getFile(const QString& localPath, const QString& remotePath)
{
    m_bytes = 0;
    if (!m_connected)
        return false;
    QSaveFile file(localPath);
    if (!file.open(QIODevice::WriteOnly)) {
        return localFileFailed(25737, file.errorString());
    }
    prepare(absolutePath(m_remoteFolder, remotePath), false);
    CURL* c = m_curl->get();
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &writeTo);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &file);
    m_status = kTransferring;
    const CURLcode rc = curl_easy_perform(c);
    curl_off_t got = 0;
    curl_easy_getinfo(c, CURLINFO_SIZE_DOWNLOAD_T, &got);
    m_bytes = qint64(got);
    // A failed or cancelled download leaves no partial file.
    if (rc == CURLE_OK && !file.commit())
        return finish(CURLE_WRITE_ERROR, true);
    return finish(rc, true);
}

bool FtpClient::putFile(const QString& localPath, const QString& remotePath)
{
    m_bytes = 0;
    if (!m_connected)
        return false;
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return localFileFailed(25738, file.errorString());
    }
    prepare(absolutePath(m_remoteFolder, remotePath), false);
    CURL* c = m_curl->get();
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &readFrom);
    curl_easy_setopt(c, CURLOPT_READDATA, &file);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
    m_status = kTransferring;
    const CURLcode rc = curl_easy_perform(c);
    curl_off_t sent = 0;
    curl_easy_getinfo(c, CURLINFO_SIZE_UPLOAD_T, &sent);
    m_bytes = qint64(sent);
    return finish(rc, true);
}

void FtpClient::close()
{
    m_connected = false;
    m_curl.reset();
}

}  // namespace net
