// The main window's close request (also the log-off) and the utility entries
// that act without a report window.

#include "mainwindow/wmenu_window.h"

#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "mainwindow/rights/frmacessos.h"
#include "mainwindow/main_window_session.h"
#include "mainwindow/sessionsettings.h"
#include "platform/db/connection_pool.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace {

// Closes every open window of that name (compared without regard to case).
void unloadWindowsNamed(const QString& name)
{
    QList<QWidget*> found;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName().compare(name, Qt::CaseInsensitive) == 0)
            found << top;
        for (QMdiSubWindow* sub : top->findChildren<QMdiSubWindow*>())
            if (sub->widget() && sub->widget()->objectName().compare(name, Qt::CaseInsensitive) == 0)
                found << sub;
    }
    for (QWidget* w : found)
        w->close();
}

}  // namespace

void WMenu::runUtilityEntry(int index)
{
    const Hooks& h = hooks();
    const SessionValues& s = gSession();
    switch (index) {
    case 1:
        if (h.changePassword)
            h.changePassword(this);
        break;
    case 2:
        if (h.lockProgram)
            h.lockProgram(this, s.ServerName, s.UserLogin);
        break;
    case 3:
        if (!SessionUserIsAdministrator()) {
            UserPrompt::current().message(QStringLiteral("Acesso Negado!"), QString(), UserPrompt::Icon::Critical);
            break;
        }
        if (h.createBaseRights) {
            showMinimized();
            h.createBaseRights(this);
            showMaximized();
        }
        break;
    default:
        break;
    }
}

void WMenu::closeEvent(QCloseEvent* event)
{
    // A close during the load is refused before anything is touched.
    if (m_loading) {
        event->ignore();
        return;
    }
    if (m_closed) {
        event->accept();
        return;
    }
    ResetProcessingSwitches();
    m_closed = true;
    m_agendaTimer->stop();
    m_reminderTimer->stop();
    m_versionTimer->stop();
    unloadWindowsNamed(QStringLiteral("frmWPesq"));
    QCoreApplication::processEvents();
    LogOutCompany();
    db::clearConnectionPool();
    QCoreApplication::processEvents();
    releaseUserScope();
    event->accept();
    if (gSession().HandOverMode) {
        QCoreApplication::exit(0);
        return;
    }
    emit loggedOff();
}
