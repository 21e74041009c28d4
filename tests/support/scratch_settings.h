#pragma once

#include <QSettings>
#include <QTemporaryDir>

namespace testsupport {

// Settings of the test's own, in a temporary folder.
class ScratchSettings {
public:
    ScratchSettings()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

}  // namespace testsupport
