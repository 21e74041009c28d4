#pragma once

#include <functional>

class QWidget;

// The developer windows exist only in a build configured with
// QUORVATH_DEVELOPER_WINDOWS; such a build installs them here at start. In
// any other build nothing is installed, so EDiv::ISDesign() is false and a
// double click on a window's background does nothing.
namespace DeveloperAids {

struct Hooks {
    std::function<void()> mainWindowBackground;        // the official form images loader
    std::function<void(QWidget* window)> showControls; // the developer tools window
};

void install(Hooks hooks);
bool installed();

// Called by the main window and by data-entry windows on a double click on
// their background.
void mainWindowBackgroundDoubleClicked();
void windowBackgroundDoubleClicked(QWidget* window);

}  // namespace DeveloperAids
