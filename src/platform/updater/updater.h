#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace updater {

// The suite's updater, reached through a command configured in the settings
// (group "Updater", key "Command"). The command is run with these arguments
// and answers through its exit status (0 = yes):
//   check <file>                 an update for that file is waiting
//   start <program path>         the update of the program started; it must end
//   start-client                 start the update of the updater's client
//   start-support <program path> the update of the support tool started; the program must end
// With no command configured there is no updater and nothing is asked.
class Updater {
public:
    virtual ~Updater() = default;
    virtual bool checkForUpdate(const QString& file) = 0;
    virtual bool startUpdate(const QString& programPath) = 0;
    virtual void startClientUpdate() = 0;
    virtual bool startSupportUpdate(const QString& programPath) = 0;
};

// The configured updater, or nullptr when none is configured.
std::unique_ptr<Updater> create();

// Tests replace the factory; an empty function restores the configured one.
void setFactory(std::function<std::unique_ptr<Updater>()> factory);

}  // namespace updater
