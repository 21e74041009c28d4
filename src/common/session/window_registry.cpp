#include "common/session/window_registry.h"

namespace {

QList<RegisteredWindow>& windows()
{
    static QList<RegisteredWindow> list;
    return list;
}

qsizetype indexOf(const QString& name)
{
    const QList<RegisteredWindow>& list = windows();
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i].descriptor.name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

}  // namespace

namespace WindowRegistry {

void add(const WindowDescriptor& descriptor, std::function<QWidget*()> factory)
{
    const qsizetype i = indexOf(descriptor.name);
    if (i >= 0)
        windows()[i] = RegisteredWindow{descriptor, std::move(factory)};
    else
        windows().append(RegisteredWindow{descriptor, std::move(factory)});
}

void remove(const QString& name)
{
    const qsizetype i = indexOf(name);
    if (i >= 0)
        windows().removeAt(i);
}

const RegisteredWindow* find(const QString& name)
{
    const qsizetype i = indexOf(name);
    return i >= 0 ? &windows()[i] : nullptr;
}

QList<WindowDescriptor> descriptors()
{
    QList<WindowDescriptor> out;
    for (const RegisteredWindow& w : windows())
        out << w.descriptor;
    return out;
}

}  // namespace WindowRegistry
