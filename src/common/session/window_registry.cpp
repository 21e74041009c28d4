#include "common/session/window_registry.h"

#include <QAbstractButton>
#include <QWidget>
#include <memory>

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

std::optional<WindowDescriptor> liveDescriptor(const QString& name)
{
    const RegisteredWindow* registered = find(name);
    if (!registered)
        return std::nullopt;
    const std::unique_ptr<QWidget> window(registered->factory ? registered->factory() : nullptr);
    if (!window)
        return registered->descriptor;
    WindowDescriptor live{registered->descriptor.name, window->windowTitle(), {}};
    if (live.caption.isEmpty())
        live.caption = registered->descriptor.caption;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->objectName().startsWith(QLatin1String("cmd"), Qt::CaseInsensitive))
            live.buttons << CommandButtonDescriptor{b->objectName(), b->text()};
    return live;
}

QString notAvailableText(const QString& name)
{
    return QStringLiteral("A janela \"") + name + QStringLiteral("\" ainda não está disponível nesta versão.");
}

}  // namespace WindowRegistry
