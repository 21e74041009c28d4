#pragma once

#include <QByteArray>
#include <QString>

// Files that hold personal data (databases, their copies, exports) are the
// owner's alone, whatever the process's umask allows others.
namespace files {

// Creates the folder and any missing parent, each one it creates readable by
// its owner only (0700). True when the folder exists afterwards.
bool makePrivateFolder(const QString& path);

// Creates an empty file that only its owner may read or write (0600), for a
// writer that fills an existing file. False when the name is taken or the
// file cannot be made.
bool createPrivateFile(const QString& path);

// Writes the whole file in one step (a reader never finds half of it),
// readable by its owner only. False, with the reason, when it cannot.
bool writePrivateFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Takes every right of group and others away from an existing file.
bool makePrivate(const QString& path);

}  // namespace files
