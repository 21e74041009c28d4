#include "session/startup/shutdown_window.h"

#include "session/startup/session_end.h"

#include <QCloseEvent>

ShutdownWindow::ShutdownWindow(std::function<bool()> closeMainWindow, QWidget* parent)
    : QWidget(parent), m_closeMainWindow(std::move(closeMainWindow))
{
    setObjectName(QStringLiteral("frmClose"));
    setWindowTitle(QStringLiteral("CloseApp"));
    setVisible(false);
    m_watcher = new SessionEndWatcher(this);
    connect(m_watcher, &SessionEndWatcher::ending, this, &QWidget::close);
}

ShutdownWindow::~ShutdownWindow() = default;

void ShutdownWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (m_ending)
        return;
    m_ending = true;
    EndHandedOverSession(m_closeMainWindow);
}
