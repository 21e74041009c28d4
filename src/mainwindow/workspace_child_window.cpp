#include "mainwindow/workspace_child_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>

QWidget* AddWorkspaceChild(QWidget* window, QMdiArea* workspace)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (!workspace) {
        window->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        window->move(0, 0);
        return window;
    }
    QMdiSubWindow* frame = workspace->addSubWindow(
        window, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                    | Qt::WindowCloseButtonHint);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setWindowIcon(window->windowIcon());
    frame->adjustSize();
    frame->setFixedSize(frame->size());
    frame->move(0, 0);
    return frame;
}

QWidget* WorkspaceFrameOf(QWidget* window)
{
    if (!window)
        return nullptr;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        return frame;
    return window;
}
