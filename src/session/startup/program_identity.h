#pragma once

#include <QString>

// What the program knows of itself: its folder, its file name without
// extension and its version.
struct ProgramIdentity {
    QString folder;
    QString baseName;
    int major = 0;
    int minor = 0;
    int revision = 0;

    // The running program (QCoreApplication's file) and the built version.
    static ProgramIdentity current();
    QString filePath() const;
};

// The program's version as the databases store it: major, minor and
// revision, each left-padded with zeros to at least 4 digits ("000400010000").
QString ProgramVersionText(int major, int minor, int revision);
QString ProgramVersionText();

// "Quorvath": the application part of every access-rights key.
QString GetAppName();

// The whole command line: the arguments after the program's name joined by
// blanks.
QString WholeCommandLine();
