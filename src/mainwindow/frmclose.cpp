#include "mainwindow/frmclose.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The signal handler may only write to a descriptor; the event loop reads it.
int signalPipe[2] = {-1, -1};
struct sigaction previousTerm;

void onTerm(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[0], &byte, 1);
}

}  // namespace

FrmClose::FrmClose(std::function<void()> logOff, QObject* parent) : QObject(parent), m_logOff(std::move(logOff))
{
    setObjectName(QStringLiteral("frmClose"));
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::commitDataRequest, this, &FrmClose::trigger);
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &FrmClose::trigger);

    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) {
        signalPipe[0] = signalPipe[1] = -1;
        return;
    }
    m_notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &FrmClose::readSignal);
    struct sigaction term = {};
    term.sa_handler = onTerm;
    sigemptyset(&term.sa_mask);
    term.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &term, &previousTerm);
}

FrmClose::~FrmClose()
{
    if (m_notifier)
        ::sigaction(SIGTERM, &previousTerm, nullptr);
}

void FrmClose::readSignal()
{
    char byte = 0;
    [[maybe_unused]] const ssize_t n = ::read(signalPipe[1], &byte, 1);
    trigger();
}

void FrmClose::trigger()
{
    if (m_done)
        return;
    m_done = true;
    if (m_logOff)
        m_logOff();
}
