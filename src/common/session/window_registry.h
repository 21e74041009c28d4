#pragma once

#include "common/session/window_descriptor.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The program's windows by name: what the rights routines know of each
// (name, caption, command buttons) and how to make one. Each area registers
// its windows at start-up; the menu, the rights check and the base-rights
// creation read them. Names compare without regard to case.
struct RegisteredWindow {
    WindowDescriptor descriptor;
    // A new instance of the window, without a parent; nullptr when it cannot
    // be made.
    std::function<QWidget*()> factory;
};

namespace WindowRegistry {

// Adds the window, or replaces the one of the same name.
void add(const WindowDescriptor& descriptor, std::function<QWidget*()> factory);
void remove(const QString& name);
// nullptr when no window of that name is registered.
const RegisteredWindow* find(const QString& name);
// Every registered window, in the order they were first added.
QList<WindowDescriptor> descriptors();

// What the window itself shows: it is made through its factory, its title
// and its command buttons ("cmd" controls, in the order of its controls) are
// read, and it is destroyed. The registered descriptor when the factory
// makes nothing; nullopt for a name not registered.
std::optional<WindowDescriptor> liveDescriptor(const QString& name);

// What the user is told of a window or action this version does not have.
QString notAvailableText(const QString& name);

}  // namespace WindowRegistry
