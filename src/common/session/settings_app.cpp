#include "common/session/settings_app.h"

#include <QSettings>

bool IsValidSettingName(const QString& s)
{
    return !s.trimmed().isEmpty() && !s.contains(QLatin1Char('/')) && !s.contains(QLatin1Char('\\'));
}

QString GetSettingApp(const QString&, const QString& section, const QString& key, const QString& defaultValue)
{
    if (!IsValidSettingName(section) || !IsValidSettingName(key))
        return QString();
    QSettings settings;
    if (settings.status() != QSettings::NoError)
        return QString();
    const QString path = section + QLatin1Char('/') + key;
    if (!settings.contains(path))
        return defaultValue;
    return settings.value(path).toString();
}

void SaveSettingApp(const QString&, const QString& section, const QString& key, const QVariant& value)
{
    if (!IsValidSettingName(section) || !IsValidSettingName(key))
        return;
    QSettings settings;
    settings.setValue(section + QLatin1Char('/') + key, value.toString());
}

QString LoginSettingsSection(const QString& login)
{
    QString out = login;
    out.replace(QLatin1Char('%'), QLatin1String("%25"));
    out.replace(QLatin1Char('/'), QLatin1String("%2F"));
    out.replace(QLatin1Char('\\'), QLatin1String("%5C"));
    return out;
}
