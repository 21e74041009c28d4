#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <mutex>
#include <thread>

namespace testsupport {

// An SMTP server on 127.0.0.1 that accepts every message and keeps it. It
// runs on its own thread and stops when destroyed, or by itself after a
// minute.
class SmtpSink {
public:
    struct Message {
        QString from;
        QStringList recipients;
        QByteArray data;  // headers and body as received
    };

    SmtpSink();
    ~SmtpSink();
    SmtpSink(const SmtpSink&) = delete;
    SmtpSink& operator=(const SmtpSink&) = delete;

    int port() const { return m_port; }
    // RCPT TO for this address gets 550.
    void refuse(const QString& address);
    QList<Message> messages() const;
    int connections() const { return m_connections; }

private:
    void run();
    void serve(int socket);

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    mutable std::mutex m_mutex;
    QList<Message> m_messages;
    QStringList m_refused;
    std::thread m_thread;
};

// The decoded bodies of a message's parts with a file name, by name.
QList<QPair<QString, QByteArray>> MailAttachments(const QByteArray& data);
// An unfolded header's raw value.
QByteArray MailHeader(const QByteArray& data, const QByteArray& name);

}  // namespace testsupport
