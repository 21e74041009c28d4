#pragma once

#include <QString>
#include <memory>

class QLockFile;

// Refuses a second running copy for the same user on the same workstation:
// a lock file in the user's runtime folder, held for the whole run and
// released when the program ends (also when it dies: a lock left by a dead
// process is taken over).
class SingleInstance {
public:
    // folder empty: the user's runtime folder.
    explicit SingleInstance(const QString& folder = QString());
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // False when another copy holds the lock.
    bool tryLock();
    QString lockFilePath() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};
