#pragma once

#include "common/session/window_descriptor.h"

#include <QList>

// The report windows whose rights the base rights hold, with their captions
// and command buttons, in registration order (56), read from the program's
// resources (base_rights_windows.json). Until the windows register
// themselves in the window registry, this table describes them.
const QList<WindowDescriptor>& BaseRightsWindows();
