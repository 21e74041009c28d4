#pragma once

#include <QByteArray>
#include <QString>
#include <curl/curl.h>

// Small owners of libcurl's handles, shared by the mail and FTP clients.
namespace net {

class CurlHandle {
public:
    CurlHandle();
    ~CurlHandle();
    CurlHandle(const CurlHandle&) = delete;
    CurlHandle& operator=(const CurlHandle&) = delete;

    CURL* get() const { return m_curl; }
    explicit operator bool() const { return m_curl != nullptr; }
    // libcurl copies the text.
    void setText(CURLoption option, const QByteArray& text);
    // The transfer's own message, or libcurl's text of the code.
    QString errorText(CURLcode rc) const;

private:
    CURL* m_curl = nullptr;
    char m_error[CURL_ERROR_SIZE] = {};
};

class CurlList {
public:
    CurlList() = default;
    ~CurlList();
    CurlList(const CurlList&) = delete;
    CurlList& operator=(const CurlList&) = delete;

    void append(const QByteArray& line);
    curl_slist* get() const { return m_list; }

private:
    curl_slist* m_list = nullptr;
};

// A host for a URL: an IPv6 address goes between brackets.
QByteArray UrlHost(const QString& host);

}  // namespace net
