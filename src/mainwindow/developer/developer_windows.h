#pragma once

// Registers the official form images loader, the developer tools window and
// the to-do notes, and installs the double-click aids that open them. Only a
// build configured with QUORVATH_DEVELOPER_WINDOWS calls it.
void RegisterDeveloperWindows();
