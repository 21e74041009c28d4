#include "platform/net/smtp_client.h"

#include "platform/net/curl_support.h"

#include <QDateTime>
#include <QRegularExpression>
#include <curl/curl.h>

namespace net {

namespace {

bool isAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() > 0x7e)
            return false;
    return true;
}

// "Name <a@b>" keeps the address as it is and encodes the name only.
QByteArray encodeAddressList(const QString& text)
{
    if (isAscii(text))
        return text.toUtf8();
    QList<QByteArray> out;
    for (const QString& piece : text.split(u',')) {
        const qsizetype open = piece.indexOf(u'<');
        if (open > 0 && !isAscii(piece.left(open)))
            out << EncodeHeaderText(piece.left(open).trimmed()) + ' ' + piece.mid(open).trimmed().toUtf8();
        else
            out << piece.trimmed().toUtf8();
    }
    return out.join(", ");
}

QByteArray mimeTypeOf(const QString& fileName)
{
    const QString lower = fileName.toLower();
    if (lower.endsWith(QLatin1String(".pdf")))
        return "application/pdf";
    if (lower.endsWith(QLatin1String(".txt")))
        return "text/plain";
    if (lower.endsWith(QLatin1String(".xml")))
        return "application/xml";
    return "application/octet-stream";
}

struct ProgressState {
    const SmtpProgress* progress;
};

int onProgress(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t ulnow)
{
    auto* state = static_cast<ProgressState*>(data);
    if (state->progress && *state->progress && !(*state->progress)(qint64(ulnow)))
        return 1;
    return 0;
}

bool isConnectFailure(CURLcode rc)
{
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_LOGIN_DENIED:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_AUTH_ERROR:
    case CURLE_URL_MALFORMAT:
        return true;
    default:
        return false;
    }
}

}  // namespace

QStringList SmtpRecipients(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    QStringList out;
    for (QString piece : text.split(separators)) {
        piece = piece.trimmed();
        const qsizetype open = piece.indexOf(u'<');
        const qsizetype close = piece.lastIndexOf(u'>');
        if (open >= 0 && close > open)
            piece = piece.mid(open + 1, close - open - 1).trimmed();
        if (!piece.isEmpty())
            out << piece;
    }
    return out;
}

QByteArray EncodeHeaderText(const QString& text)
{
    if (isAscii(text))
        return text.toUtf8();
    // Encoded words hold at most 75 characters: about 45 bytes of text each,
    // never cutting a character in two.
    QList<QByteArray> words;
    QByteArray chunk;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString one(text.at(i));
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            one += text.at(++i);
        const QByteArray bytes = one.toUtf8();
        if (chunk.size() + bytes.size() > 45) {
            words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
            chunk.clear();
        }
        chunk += bytes;
    }
    if (!chunk.isEmpty())
        words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
    return words.join("\r\n ");
}

SmtpResult SendSmtpMessage(const SmtpServer& server, const SmtpMessage& message, const SmtpProgress& progress)
{
    SmtpResult result;
    const QStringList recipients = SmtpRecipients(message.to);
    if (recipients.isEmpty()) {
        result.failedAt = SmtpResult::Stage::Send;
        result.error = QStringLiteral("Sem destinatários.");
        return result;
    }
    CurlHandle curl;
    if (!curl) {
        result.failedAt = SmtpResult::Stage::Connect;
        result.error = QStringLiteral("libcurl");
        return result;
    }
    const QByteArray url = "smtp://" + UrlHost(server.host) + ':' + QByteArray::number(server.port);
    curl.setText(CURLOPT_URL, url);
    curl.setText(CURLOPT_MAIL_FROM, '<' + message.from.trimmed().toUtf8() + '>');
    CurlList rcpt;
    for (const QString& r : recipients)
        rcpt.append('<' + r.toUtf8() + '>');
    curl_easy_setopt(curl.get(), CURLOPT_MAIL_RCPT, rcpt.get());
    if (!server.login.isEmpty()) {
        curl.setText(CURLOPT_USERNAME, server.login.toUtf8());
        curl.setText(CURLOPT_PASSWORD, server.password.toUtf8());
    }
    curl_easy_setopt(curl.get(), CURLOPT_USE_SSL, long(server.requireTls ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, long(server.connectTimeoutSeconds));
    // A server that stops answering mid-message.
    curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_TIME, 120L);

    CurlList headers;
    headers.append("Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1());
    headers.append("From: " + encodeAddressList(message.from.trimmed()));
    headers.append("To: " + encodeAddressList(message.to));
    if (!message.cc.trimmed().isEmpty())
        headers.append("Cc: " + encodeAddressList(message.cc));
    if (!message.subject.isEmpty())
        headers.append("Subject: " + EncodeHeaderText(message.subject));
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());

    curl_mime* mime = curl_mime_init(curl.get());
    curl_mimepart* text = curl_mime_addpart(mime);
    const QByteArray body = message.body.toUtf8();
    curl_mime_data(text, body.constData(), size_t(body.size()));
    curl_mime_type(text, "text/plain; charset=UTF-8");
    curl_mime_encoder(text, "quoted-printable");
    for (const SmtpAttachment& a : message.attachments) {
        curl_mimepart* part = curl_mime_addpart(mime);
        curl_mime_data(part, a.data.constData(), size_t(a.data.size()));
        curl_mime_filename(part, a.fileName.toUtf8().constData());
        curl_mime_type(part, mimeTypeOf(a.fileName).constData());
        curl_mime_encoder(part, "base64");
    }
    curl_easy_setopt(curl.get(), CURLOPT_MIMEPOST, mime);

    ProgressState state{&progress};
    curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, &state);

    const CURLcode rc = curl_easy_perform(curl.get());
    curl_mime_free(mime);
    if (rc == CURLE_OK)
        return result;
    curl_off_t connectTime = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_CONNECT_TIME_T, &connectTime);
    if (rc == CURLE_ABORTED_BY_CALLBACK)
        result.failedAt = SmtpResult::Stage::Cancelled;
    else if (isConnectFailure(rc) || connectTime == 0)
        result.failedAt = SmtpResult::Stage::Connect;
    else
        result.failedAt = SmtpResult::Stage::Send;
    result.error = curl.errorText(rc);
    return result;
}

}  // namespace net
