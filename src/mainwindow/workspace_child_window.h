#pragma once

class QMdiArea;
class QWidget;

// Puts a fixed-size window of the program into the main window's workspace,
// at its top left, with a close box and no minimise or maximise buttons;
// closing it deletes it. Without a workspace the window stands on its own.
// Returns the frame that carries the window.
QWidget* AddWorkspaceChild(QWidget* window, QMdiArea* workspace);

// The frame that carries a window: its workspace frame, or the window.
QWidget* WorkspaceFrameOf(QWidget* window);
