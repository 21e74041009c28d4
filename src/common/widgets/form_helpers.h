#pragma once

#include <QString>

class QTreeWidget;
class QWidget;

// Edit/read-only switch of a whole window by the controls' name prefixes
// (see ediv_widgets.h): "txt" boxes, buttons, check and option boxes, labels,
// frames, tab controls and the program's input controls follow flag, "deci"
// controls are always disabled, list views are left alone, and a control
// whose Tag is above 1 is left alone. The cancel button is enabled first.
void SetFormControlsEnabled(QWidget* window, bool flag);

// Whether a window of that name is open; the caller's name becomes its
// trimmed upper-case form.
bool IsFormLoaded(QString& name);

// Inverts the checked state of every item of a list.
void InvertSelListView(QTreeWidget* list);
