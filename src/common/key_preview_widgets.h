#pragma once

#include <functional>

class QKeyEvent;
class QWidget;

// Keyboard preview of a window: every key pressed in the window or in one of
// its controls is first seen by the window. `first` may take a key for the
// window (true: the key goes no further); every other key goes through
// ControlEnter with the Tag of the control that has the focus, and what
// ControlEnter drops or turns into a move of the focus never reaches the
// control. The preview ends with the window.
void InstallKeyPreview(QWidget* window, std::function<bool(QWidget* focus, QKeyEvent* key)> first = {});
