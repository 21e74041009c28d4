#pragma once

#include "common/session/window_descriptor.h"

#include <QList>
#include <functional>

// The windows whose rights the base rights hold: the table of them, where a
// window registered in the program is described by what it really shows (its
// caption and command buttons), so that no button escapes its right.
QList<WindowDescriptor> BaseRightsSource();

// "Criação de Acessos Base": the template rights of user "XX" and company
// "XXXX" in acessos: the application row (value 0), then for each window of
// the list one row for the window and one per command button (value 1), the
// close, cancel, back, exit and yes/no buttons apart. Existing rows keep
// their value and only get their captions refreshed.
//
// Only an administrator identity of the installation or a user whose
// AdminTasks is 1 may run it; anybody else gets "Acesso Negado!".
// mainWindowState is called with true as the run starts (the main window goes
// down) and with false when it ends, whatever happened in between.
void CreateAcessosBase(const std::function<void(bool running)>& mainWindowState = {});
// The same over a list of windows of the caller's.
void CreateAcessosBase(const QList<WindowDescriptor>& windows,
                       const std::function<void(bool running)>& mainWindowState = {});
