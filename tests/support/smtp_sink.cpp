#include "support/smtp_sink.h"

#include <QRegularExpression>
#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

bool sendLine(int s, const QByteArray& line)
{
    const QByteArray out = line + "\r\n";
    return ::send(s, out.constData(), size_t(out.size()), MSG_NOSIGNAL) == out.size();
}

// One line, or false on a closed socket or after 10 seconds of silence.
bool readLine(int s, QByteArray& buffer, QByteArray& line)
{
    for (;;) {
        const qsizetype end = buffer.indexOf("\r\n");
        if (end >= 0) {
            line = buffer.left(end);
            buffer.remove(0, end + 2);
            return true;
        }
        pollfd p{s, POLLIN, 0};
        if (::poll(&p, 1, 10000) <= 0)
            return false;
        char chunk[4096];
        const ssize_t n = ::recv(s, chunk, sizeof chunk, 0);
        if (n <= 0)
            return false;
        buffer.append(chunk, n);
    }
}

QString address(const QByteArray& arg)
{
    const qsizetype open = arg.indexOf('<');
    const qsizetype close = arg.lastIndexOf('>');
    return open >= 0 && close > open ? QString::fromUtf8(arg.mid(open + 1, close - open - 1)) : QString();
}

}  // namespace

SmtpSink::SmtpSink()
{
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(m_listen, 8);
    socklen_t len = sizeof addr;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { run(); });
}

SmtpSink::~SmtpSink()
{
    m_stop = true;
    m_thread.join();
    ::close(m_listen);
}

void SmtpSink::refuse(const QString& a)
{
    std::lock_guard lock(m_mutex);
    m_refused << a;
}

QList<SmtpSink::Message> SmtpSink::messages() const
{
    std::lock_guard lock(m_mutex);
    return m_messages;
}

void SmtpSink::run()
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!m_stop && std::chrono::steady_clock::now() < until) {
        pollfd p{m_listen, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int s = ::accept(m_listen, nullptr, nullptr);
        if (s < 0)
            continue;
        ++m_connections;
        serve(s);
        ::close(s);
    }
}

void SmtpSink::serve(int s)
{
    QByteArray buffer, line;
    Message message;
    sendLine(s, "220 sink ESMTP");
    while (!m_stop && readLine(s, buffer, line)) {
        const QByteArray verb = line.left(4).toUpper();
        if (verb == "EHLO") {
            sendLine(s, "250-sink");
            sendLine(s, "250-AUTH PLAIN LOGIN");
            sendLine(s, "250 8BITMIME");
        } else if (verb == "HELO") {
            sendLine(s, "250 sink");
        } else if (verb == "AUTH") {
            sendLine(s, "235 2.7.0 Authentication successful");
        } else if (verb == "MAIL") {
            message = Message{address(line), {}, {}};
            sendLine(s, "250 OK");
        } else if (verb == "RCPT") {
            const QString to = address(line);
            bool refused;
            {
                std::lock_guard lock(m_mutex);
                refused = m_refused.contains(to);
            }
            if (refused) {
                sendLine(s, "550 No such user");
            } else {
                message.recipients << to;
                sendLine(s, "250 OK");
            }
        } else if (verb == "DATA") {
            sendLine(s, "354 End data with <CR><LF>.<CR><LF>");
            QByteArray data;
            while (readLine(s, buffer, line) && line != ".")
                data += (line.startsWith("..") ? line.mid(1) : line) + "\r\n";
            {
                std::lock_guard lock(m_mutex);
                m_messages << Message{message.from, message.recipients, data};
            }
            sendLine(s, "250 OK queued");
        } else if (verb == "RSET" || verb == "NOOP") {
            sendLine(s, "250 OK");
        } else if (verb == "QUIT") {
            sendLine(s, "221 Bye");
            return;
        } else {
            sendLine(s, "502 Command not implemented");
        }
    }
}

QByteArray MailHeader(const QByteArray& data, const QByteArray& name)
{
    const qsizetype end = data.indexOf("\r\n\r\n");
    QByteArray head = data.left(end < 0 ? data.size() : end);
    head.replace("\r\n ", " ").replace("\r\n\t", " ");
    for (const QByteArray& l : head.split('\n')) {
        const QByteArray t = l.trimmed();
        if (t.toLower().startsWith(name.toLower() + ':'))
            return t.mid(name.size() + 1).trimmed();
    }
    return QByteArray();
}

QList<QPair<QString, QByteArray>> MailAttachments(const QByteArray& data)
{
    QList<QPair<QString, QByteArray>> out;
    static const QRegularExpression name(QStringLiteral("filename=\"([^\"]*)\""));
    const QString text = QString::fromUtf8(data);
    qsizetype at = 0;
    for (;;) {
        const QRegularExpressionMatch m = name.match(text, at);
        if (!m.hasMatch())
            break;
        const qsizetype bodyStart = text.indexOf(QStringLiteral("\r\n\r\n"), m.capturedEnd());
        const qsizetype bodyEnd = text.indexOf(QStringLiteral("\r\n--"), bodyStart);
        QByteArray body = text.mid(bodyStart + 4, bodyEnd - bodyStart - 4).toLatin1();
        body.replace("\r\n", "");
        out << qMakePair(m.captured(1), QByteArray::fromBase64(body));
        at = bodyEnd < 0 ? text.size() : bodyEnd;
    }
    return out;
}

}  // namespace testsupport
