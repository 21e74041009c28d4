#include "session/shared/base_rights_windows.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The table lives in this static library's resources, which the linker would
// otherwise leave out.
static void initBaseRightsResource()
{
    Q_INIT_RESOURCE(base_rights);
}

namespace {

// In the order the base rights register them; each window's command buttons
// in the order of its controls ("..." search buttons, which carry no right,
// left out).
QList<WindowDescriptor> load()
{
    initBaseRightsResource();
    QFile file(QStringLiteral(":/rights/base_rights_windows.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("base rights table missing from the program's resources");
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        qFatal("base rights table unreadable: %s", qPrintable(error.errorString()));
    QList<WindowDescriptor> windows;
    for (const QJsonValue& w : doc.array()) {
        const QJsonObject window = w.toObject();
        WindowDescriptor d{window.value(QLatin1String("name")).toString(), window.value(QLatin1String("caption")).toString(), {}};
        for (const QJsonValue& b : window.value(QLatin1String("buttons")).toArray()) {
            const QJsonObject button = b.toObject();
            d.buttons << CommandButtonDescriptor{button.value(QLatin1String("name")).toString(),
                                                 button.value(QLatin1String("caption")).toString()};
        }
        windows << d;
    }
    return windows;
}

}  // namespace

const QList<WindowDescriptor>& BaseRightsWindows()
{
    static const QList<WindowDescriptor> windows = load();
    return windows;
}
