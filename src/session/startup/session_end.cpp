#include "session/startup/session_end.h"

#include "common/numbers/currency.h"
#include "common/session/session_values.h"
#include "session/company/audit.h"
#include "common/session/program_exit.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};

void onTerm(int)
{
    const char byte = 1;
    // Only a write is safe here; the event loop does the rest.
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[0], &byte, 1);
}

}  // namespace

SessionEndWatcher::SessionEndWatcher(QObject* parent) : QObject(parent)
{
    if (g_signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0) {
        g_signalPipe[0] = g_signalPipe[1] = -1;
    }
    if (g_signalPipe[1] >= 0) {
        m_notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &SessionEndWatcher::readSignal);
        struct sigaction action {};
        action.sa_handler = onTerm;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &action, nullptr);
    }
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { emit ending(); });
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &SessionEndWatcher::ending);
}

SessionEndWatcher::~SessionEndWatcher()
{
    if (m_notifier) {
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        sigaction(SIGTERM, &action, nullptr);
    }
}

void SessionEndWatcher::readSignal()
{
    char byte = 0;
    [[maybe_unused]] const ssize_t n = ::read(g_signalPipe[1], &byte, 1);
    emit ending();
}

void EndHandedOverSession(const std::function<bool()>& closeMainWindow)
{
    if (closeMainWindow && closeMainWindow())
        EndProgram(0);
    QString company;
    InsertLogEntry(QStringLiteral("O"), QStringLiteral("O"), QStringLiteral("Saíu da Empresa ") + gSession().CodEmpresa,
                   QStringLiteral("Log Out"), QString(), Currency(), company);
    EndProgram(0);
}
