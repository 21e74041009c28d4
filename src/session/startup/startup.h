#pragma once

#include "session/startup/command_line.h"
#include "session/startup/program_identity.h"
#include "session/startup/single_instance.h"

#include <QString>
#include <memory>

// Which window the start-up leaves open, or whether the program ends.
enum class StartupRoad { EndProgram, LoginWindow, MainWindow };

struct StartupOutcome {
    StartupRoad road = StartupRoad::EndProgram;
    int exitCode = 0;
};

// What the start-up uses of the workstation; tests give their own.
struct StartupEnvironment {
    ProgramIdentity program = ProgramIdentity::current();
    QString lockFolder;                                  // empty: the user's runtime folder
    PasswordReader readPassword = ReadPasswordFromStdin; // for a password field left empty
};

// The program's entry: obeys an updater order, sets the fixed session
// values, refuses a second copy, sets the help file, repairs the regional
// settings, checks the printer, and takes either the hand-over road (update
// and version checks, the handed-over user and company checked, main window)
// or the ordinary one (login window). Every failure is shown before the
// outcome says that the program ends.
class Startup {
public:
    explicit Startup(StartupEnvironment environment = {});
    ~Startup();

    StartupOutcome run(const QString& commandLine);

    // The lock that keeps other copies out; the program holds it until it ends.
    std::unique_ptr<SingleInstance> takeInstanceLock() { return std::move(m_instance); }

private:
    StartupOutcome handOver(const QString& commandLine);
    StartupOutcome noPrinter();
    StartupOutcome unexpected(const StartupError& error);

    StartupEnvironment m_env;
    std::unique_ptr<SingleInstance> m_instance;
};
