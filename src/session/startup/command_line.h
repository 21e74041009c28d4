#pragma once

#include "session/startup/program_identity.h"

#include <QString>
#include <functional>
#include <optional>

// An unexpected error of the start-up, shown as "number - description".
struct StartupError {
    qint32 number = 0;
    QString description;
    QString text() const { return QString::number(number) + QStringLiteral(" - ") + description; }
};

// Error numbers of the command-line readers.
inline constexpr qint32 kErrMissingField = 9;
inline constexpr qint32 kErrNotANumber = 13;
inline constexpr qint32 kErrFileAccess = 75;

// Where a password that the command line leaves empty comes from, so that
// it never has to be written on the command line (standard input by default).
using PasswordReader = std::function<QString()>;
QString ReadPasswordFromStdin();

struct UpdaterOrderResult {
    bool isOrder = false;               // the program ends after it
    QString action;                     // upper case
    std::optional<StartupError> error;  // shown before the program ends
};

// An order of the suite's updater: the command line, trimmed, beginning with
// "<@>", then fields cut at "<@>": action, server, authentication flag, user,
// password, company. Sets ServerName, UserLogin, UserPassword and, for a
// flag of 1, WindowsAuth. "ACT_CHK" leaves the empty marker file in the
// program's folder. Any other command line is not an order and is left alone.
UpdaterOrderResult CheckCommandLine(const QString& commandLine, const ProgramIdentity& program,
                                    const PasswordReader& readPassword = ReadPasswordFromStdin);

// Name of the updater's marker: the program's name, then major (2 digits),
// minor (2) and revision (3), each padded and never cut, then ".txt".
QString MarkerFileName(const ProgramIdentity& program);

// The session handed over by the suite's main module: the command line's
// first four characters are "show" in any case, and its parts cut at "<#>"
// are: anything, server, authentication flag, user, password, company.
struct HandOver {
    QString server;
    bool windowsAuth = false;
    QString login;
    QString password;
    QString company;
};
bool IsHandOverCommandLine(const QString& commandLine);
// nullopt, with the error, when fewer than six parts are given.
std::optional<HandOver> ParseHandOver(const QString& commandLine, StartupError* error,
                                      const PasswordReader& readPassword = ReadPasswordFromStdin);

// A hand-over password written on the command line (field 4) is readable
// by every local user for as long as the program runs: its bytes are taken
// out of the process's own arguments (what ps and /proc show), after the
// command line has been read. True when there was one to take out.
bool WipeHandOverPassword(int argc, char** argv);
// What standard error says when a password was taken out.
QString HandOverPasswordWarning();

// The leading number of a text, 0 when it has none ("1abc" gives 1).
double LeadingNumber(const QString& text);
