#pragma once

#include <QList>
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

// A tab control's change of tab where each tab holds one frame: the frame of
// the tab left is disabled (its fields take no focus while hidden) and that
// of the tab shown enabled; shown becomes the tab's index.
void SwitchTabFrame(const QList<QWidget*>& frames, int& shown, int next);

// Inverts the checked state of every item of a list.
void InvertSelListView(QTreeWidget* list);
