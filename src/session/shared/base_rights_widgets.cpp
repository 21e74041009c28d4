#include "session/shared/base_rights_widgets.h"

#include "session/shared/base_rights.h"

#include <QPointer>
#include <QWidget>

void RunCreateAcessosBase(QWidget* mainWindow)
{
    QPointer<QWidget> window(mainWindow);
    CreateAcessosBase([window](bool running) {
        if (!window)
            return;
        if (running)
            window->showMinimized();
        else
            window->showMaximized();
    });
}
