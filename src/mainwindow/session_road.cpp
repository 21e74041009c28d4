#include "mainwindow/session_road.h"

#include "mainwindow/wmenu_window.h"
#include "session/company/company_selection_window.h"
#include "session/road/window_road.h"
#include "session/login/lock_dialog.h"
#include "session/login/password_change_dialog.h"

void InstallSessionRoad()
{
    WMenu::Hooks& h = WMenu::hooks();
    h.changePassword = [](QWidget* parent) { PasswordChangeDialog::showModal(parent); };
    h.lockProgram = [](QWidget* parent, const QString& server, const QString& login) {
        LockDialog::showModal(parent, server, login);
    };
    CompanySelectionWindow::setMainWindowOpener([] { OpenMainWindow(); });
}

WMenu* OpenMainWindow()
{
    auto* window = new WMenu;
    QObject::connect(window, &WMenu::loggedOff, [] { WindowRoad::showCompanySelection(); });
    window->showAndLoad();
    window->activateWindow();
    return window;
}
