#include "session/road/window_road.h"

#include "session/road/session_windows.h"

namespace WindowRoad {
namespace {

Stops& stops()
{
    static Stops s;
    return s;
}

const Stops& ready()
{
    if (!stops().showLogin)
        InstallSessionWindows();
    return stops();
}

} // namespace

void install(Stops s) { stops() = std::move(s); }

void showLogin() { ready().showLogin(); }
void showCompanySelection() { ready().showCompanySelection(); }
void leaveCompanySelection() { ready().leaveCompanySelection(); }

} // namespace WindowRoad
