#include "common/files/file_patterns.h"

#include <QDir>
#include <QFileInfo>

bool MatchesFilePattern(const QString& name, const QString& pattern)
{
    // Greedy match with one backtrack point per "*".
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern.at(p) == u'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size()
                   && (pattern.at(p) == u'?' || pattern.at(p).toCaseFolded() == name.at(n).toCaseFolded())) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern.at(p) == u'*')
        ++p;
    return p == pattern.size();
}

QStringList FilesMatching(const QString& folder, const QString& pattern)
{
    QStringList patterns;
    for (const QString& p : pattern.split(u';'))
        if (!p.trimmed().isEmpty())
            patterns << p.trimmed();
    QStringList out;
    if (patterns.isEmpty() || folder.isEmpty())
        return out;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& fi : entries) {
        for (const QString& p : patterns) {
            if (MatchesFilePattern(fi.fileName(), p)) {
                out << fi.fileName();
                break;
            }
        }
    }
    return out;
}
