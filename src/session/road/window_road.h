#pragma once

#include <functional>

// The session's windows reach each other through this road, so that none of
// them includes another: the login window leads to the company selection, the
// selection's Cancel and the lock screen's exit lead back to the login window.
namespace WindowRoad {

struct Stops {
    std::function<void()> showLogin;
    std::function<void()> showCompanySelection;
    // Closes the company selection if it is open and shows the login window.
    std::function<void()> leaveCompanySelection;
};

void showLogin();
void showCompanySelection();
void leaveCompanySelection();

// Replaces the stops; the session's own windows are installed on first use.
void install(Stops stops);

} // namespace WindowRoad
