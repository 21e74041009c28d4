#pragma once

#include <QString>
#include <QStringList>

// File patterns as the file lists of the windows take them: "*" stands for
// any run of characters, "?" for one; nothing else is special, and letter
// case does not matter.
bool MatchesFilePattern(const QString& name, const QString& pattern);

// The names of the plain files of folder that match pattern, sorted by name;
// several patterns may be separated by ";".
QStringList FilesMatching(const QString& folder, const QString& pattern);
