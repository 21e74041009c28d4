#include "common/session/settings_store.h"

#include <QSettings>

bool IsSettingName(const QString& s)
{
    return !s.trimmed().isEmpty() && !s.contains(QLatin1Char('/')) && !s.contains(QLatin1Char('\\'));
}

QString GetSettingApp(const QString&, const QString& section, const QString& key, const QString& defaultValue)
{
    if (!IsSettingName(section) || !IsSettingName(key))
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
    if (!IsSettingName(section) || !IsSettingName(key))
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

QString CleanFileName(const QString& text)
{
    static const QString bad = QStringLiteral("\\/:*?\"<>|");
    QString out = text;
    for (QChar& c : out)
        if (bad.contains(c))
            c = QLatin1Char(' ');
    return out;
}
