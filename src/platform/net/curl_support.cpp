#include "platform/net/curl_support.h"

#include <QUrl>
#include <mutex>

namespace net {

CurlHandle::CurlHandle()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_curl = curl_easy_init();
    if (m_curl) {
        curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_error);
        curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    }
}

CurlHandle::~CurlHandle()
{
    if (m_curl)
        curl_easy_cleanup(m_curl);
}

void CurlHandle::setText(CURLoption option, const QByteArray& text)
{
    curl_easy_setopt(m_curl, option, text.constData());
}

QString CurlHandle::errorText(CURLcode rc) const
{
    const QString own = QString::fromUtf8(m_error).trimmed();
    return own.isEmpty() ? QString::fromUtf8(curl_easy_strerror(rc)) : own;
}

CurlList::~CurlList()
{
    if (m_list)
        curl_slist_free_all(m_list);
}

void CurlList::append(const QByteArray& line) { m_list = curl_slist_append(m_list, line.constData()); }

QByteArray UrlHost(const QString& host)
{
    const QString h = host.trimmed();
    if (h.count(u':') >= 2 && !h.startsWith(u'['))
        return '[' + h.toUtf8() + ']';
    return QUrl::toAce(h).isEmpty() ? h.toUtf8() : QUrl::toAce(h);
}

}  // namespace net
