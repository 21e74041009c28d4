#include "session/road/session_windows.h"

#include "session/company/company_selection_window.h"
#include "session/login/login_window.h"
#include "session/road/window_road.h"

void InstallSessionWindows()
{
    WindowRoad::Stops s;
    s.showLogin = [] { LoginWindow::showLogin(); };
    s.showCompanySelection = [] { CompanySelectionWindow::showSelection(); };
    s.leaveCompanySelection = [] {
        if (CompanySelectionWindow* selection = CompanySelectionWindow::existing())
            selection->cancel();
        else
            LoginWindow::showLogin();
    };
    WindowRoad::install(std::move(s));
}
