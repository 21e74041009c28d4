#pragma once

// Puts the login window and the company selection on the window road.
void InstallSessionWindows();
