#include "session/startup/cregistry.h"

#include "common/session/session_values.h"
#include "common/session/settings_store.h"
#include "session/startup/regional_settings.h"

#include <QLocale>
#include <QSettings>
#include <QStringList>

namespace {

QString registryGroup(qint32 hkey, const QString& path)
{
    QString root;
    switch (hkey) {
    case kHkeyClassesRoot: root = QStringLiteral("HKCR"); break;
    case kHkeyCurrentUser: root = QStringLiteral("HKCU"); break;
    case kHkeyLocalMachine: root = QStringLiteral("HKLM"); break;
    default: return QString();
    }
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList parts;
    for (const QString& part : p.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        parts << part.toLower();
    if (parts.isEmpty())
        return QString();
    return QStringLiteral("Registry/") + root + QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

std::optional<QString> internationalValue(const QString& value)
{
    const SessionValues& s = gSession();
    const bool checked = !s.SepDecimal.isEmpty();
    const LocaleInfo system = checked ? LocaleInfo() : LocaleInfo::fromLocale(QLocale::system());
    const QString v = value.toLower();
    if (v == QLatin1String("sdecimal"))
        return checked ? s.SepDecimal : system.decimal;
    if (v == QLatin1String("sthousand"))
        return checked ? s.SepMilhares : system.thousand;
    if (v == QLatin1String("sgrouping"))
        return checked ? s.GrupoDigitos : system.grouping;
    return std::nullopt;
}

}  // namespace

std::optional<QString> cRegistry::GetString(qint32 Hkey, const QString& Path, const QString& Value) const
{
    const QString group = registryGroup(Hkey, Path);
    if (group.isEmpty() || !IsSettingName(Value))
        return std::nullopt;
    if (group == QLatin1String("Registry/HKCU/control panel/international"))
        if (std::optional<QString> v = internationalValue(Value))
            return v;
    QSettings settings;
    const QString path = group + QLatin1Char('/') + Value;
    if (!settings.contains(path))
        return std::nullopt;
    const QVariant v = settings.value(path);
    if (!v.canConvert<QString>())
        return std::nullopt;
    return v.toString();
}

void cRegistry::SaveString(qint32 Hkey, const QString& Path, const QString& Value, const QString& Data) const
{
    const QString group = registryGroup(Hkey, Path);
    if (group.isEmpty() || !IsSettingName(Value))
        return;
    QSettings settings;
    settings.setValue(group + QLatin1Char('/') + Value, Data);
}

