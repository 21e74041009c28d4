#pragma once

#include <QDir>
#include <QTemporaryDir>

namespace testsupport {

// The process's temporary folder is a fresh one for this object's life, so
// a case can see what is left behind without other processes' files.
class PrivateTempFolder {
public:
    PrivateTempFolder() : m_old(qgetenv("TMPDIR")) { qputenv("TMPDIR", QFile::encodeName(m_dir.path())); }
    ~PrivateTempFolder()
    {
        if (m_old.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_old);
    }
    PrivateTempFolder(const PrivateTempFolder&) = delete;
    PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;

    // The names in the folder that match pattern.
    QStringList entries(const QString& pattern = QStringLiteral("*")) const
    {
        return QDir(m_dir.path()).entryList({pattern}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
};

}  // namespace testsupport
