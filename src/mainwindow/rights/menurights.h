#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The main window's menu: its bar, the entries of each submenu in order, the
// rights key and the window of each entry, and the check an entry makes
// before it opens its window.

struct MenuBarItem {
    QString control;   // "mnuAnalise"
    QString caption;   // "&Análise"
    bool submenu = true;
};

struct MenuEntry {
    enum class Kind {
        OpenWindow,  // rights check, then the window
        Utility,     // "Mudar Password", "Bloquear Programa", "Criação de Acessos Base" (by index)
        Info,        // "In&fo"
        LogOff,      // "Log&Off"
    };
    QString menu;        // control of its submenu; empty for an item of the bar itself
    QString control;     // "mnuPainel"
    int index = 0;       // the element of a control array (mnuMudaPass 1 to 3)
    QString caption;
    QString shortcut;    // "Ctrl+P"
    Kind kind = Kind::OpenWindow;
    QString rightsWindow;  // window name of the rights key
    QString rightsButton;  // button name of the rights key (empty for most)
    QString window;        // window opened
    QString publicWindow;  // window opened instead for a public-sector body
    bool hidden = false;   // never shown

    // The window the entry opens for the company's sector.
    QString windowFor(bool publicSector) const
    {
        return publicSector && !publicWindow.isEmpty() ? publicWindow : window;
    }
};

// The nine items of the bar, left to right.
const QList<MenuBarItem>& MenuBarItems();
// Every entry: those of the submenus in their order, and the items of the
// bar that act (their menu is empty).
const QList<MenuEntry>& MenuEntries();
// The items SetTopMenusEnabled switches, in its order.
const QStringList& LoadLockedMenus();

enum class MenuRight { Allowed, Refused, NotConnected };

// An entry's check, on a configuration connection of its own: the session
// user's right to the key (application name, window, button). A failed open
// shows the connection error, a refusal (a failing check included) shows
// "Acesso Negado!".
MenuRight CheckMenuRight(const QString& window, const QString& button = QString());
