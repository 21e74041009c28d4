#pragma once

class WMenu;

// The road of an interactive session: the login window leads to the
// company selection, which opens the main window; logging off from the main
// window shows the company selection again. Installs the main window's
// password change and lock screen entries and the company selection's way
// to the main window.
void InstallSessionRoad();

// Opens the main window for the company the session holds.
WMenu* OpenMainWindow();
