#pragma once

#include <functional>

class QAbstractButton;
class QWidget;

// A window's key preview: every key pressed in it goes first to the key
// filter EDivWidgets::ControlEnter with the Tag of the control that has the
// focus (Enter and Escape move the focus when the Tag is numeric, an
// apostrophe arrives as a backquote, accent keys are dropped). Escape is
// left to the window's cancel button when it has one; Enter on a button
// presses it.
// dropKey, when given, is asked first: a key (Qt::Key) it answers true for
// in the control that has the focus is dropped.
void InstallKeyPreview(QWidget* window, QAbstractButton* cancelButton = nullptr,
                       std::function<bool(QWidget* focus, int key)> dropKey = {});
