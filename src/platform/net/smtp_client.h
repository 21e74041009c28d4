#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// One message sent through an SMTP server with libcurl. The message is built
// in memory; the peer's certificate is always checked when TLS is used.
namespace net {

struct SmtpAttachment {
    QString fileName;  // shown to the receiver
    QByteArray data;
};

struct SmtpMessage {
    QString from;
    QString to;  // as typed: the header's text and the recipients' source
    QString cc;
    QString subject;
    QString body;
    QList<SmtpAttachment> attachments;
};

struct SmtpServer {
    QString host;
    int port = 25;
    QString login;
    QString password;
    // STARTTLS is used when the server offers it; this refuses a server that
    // does not.
    bool requireTls = false;
    int connectTimeoutSeconds = 30;
};

struct SmtpResult {
    enum class Stage { None, Connect, Send, Cancelled };
    Stage failedAt = Stage::None;  // None: sent
    QString error;
    bool ok() const { return failedAt == Stage::None; }
};

// The addresses of a recipient text: split on "," and ";", trimmed, an
// address in "Name <a@b>" form taken from between the brackets.
QStringList SmtpRecipients(const QString& text);

// A header value, encoded as RFC 2047 words when it holds non-ASCII text.
QByteArray EncodeHeaderText(const QString& text);

// Sent bytes so far; returning false aborts the transfer.
using SmtpProgress = std::function<bool(qint64 sent)>;

// Sends to every address of message.to (copy recipients only get the header).
SmtpResult SendSmtpMessage(const SmtpServer& server, const SmtpMessage& message,
                           const SmtpProgress& progress = {});

}  // namespace net
