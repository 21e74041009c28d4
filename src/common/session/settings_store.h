#pragma once

#include <QString>
#include <QVariant>

// The per-user settings store of the application ("Quorvath"): one group per
// section, one value per key, all text. The application name that callers
// pass is ignored.
QString GetSettingApp(const QString& appName, const QString& section, const QString& key,
                      const QString& defaultValue = QString());
void SaveSettingApp(const QString& appName, const QString& section, const QString& key, const QVariant& value);

// A section or key the store can hold: not blank, no "/" or backslash.
bool IsSettingName(const QString& s);

// A section named after a login ("DOMINIO\ana"): "%", "/" and "\" are
// written as "%25", "%2F" and "%5C", so that every login keeps a group of
// its own.
QString LoginSettingsSection(const QString& login);

// The text with each character that a file name cannot hold replaced by a blank.
QString CleanFileName(const QString& text);
