#pragma once

#include <QList>
#include <QString>

// What the rights routines need to know of a window without creating it: its
// name, its caption and its command buttons in control order.
struct CommandButtonDescriptor {
    QString name;     // "cmdImprimir"
    QString caption;  // as shown, ampersands included: "&Imprimir"
};

struct WindowDescriptor {
    QString name;     // "frmImpPrevisaoIntegracao"
    QString caption;
    QList<CommandButtonDescriptor> buttons;
};
