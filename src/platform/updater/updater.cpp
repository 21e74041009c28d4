#include "platform/updater/updater.h"

#include <QProcess>
#include <QSettings>
#include <QStringList>

namespace updater {

namespace {

// Each question may take a moment (the updater may look at a server), but a
// hung updater must not hold the program forever.
constexpr int kTimeoutMs = 120000;

class CommandUpdater final : public Updater {
public:
    CommandUpdater(QString program, QStringList baseArgs) : m_program(std::move(program)), m_baseArgs(std::move(baseArgs)) {}

    bool checkForUpdate(const QString& file) override { return run({QStringLiteral("check"), file}); }
    bool startUpdate(const QString& programPath) override { return run({QStringLiteral("start"), programPath}); }
    void startClientUpdate() override { run({QStringLiteral("start-client")}); }
    bool startSupportUpdate(const QString& programPath) override
    {
        return run({QStringLiteral("start-support"), programPath});
    }

private:
    bool run(const QStringList& args) const
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(m_program, m_baseArgs + args);
        if (!p.waitForStarted(kTimeoutMs))
            return false;
        if (!p.waitForFinished(kTimeoutMs)) {
            p.kill();
            p.waitForFinished(1000);
            return false;
        }
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    QString m_program;
    QStringList m_baseArgs;
};

std::function<std::unique_ptr<Updater>()>& factory()
{
    static std::function<std::unique_ptr<Updater>()> f;
    return f;
}

}  // namespace

std::unique_ptr<Updater> create()
{
    if (factory())
        return factory()();
    const QString command = QSettings().value(QStringLiteral("Updater/Command")).toString().trimmed();
    if (command.isEmpty())
        return nullptr;
    QStringList parts = QProcess::splitCommand(command);
    if (parts.isEmpty())
        return nullptr;
    const QString program = parts.takeFirst();
    return std::make_unique<CommandUpdater>(program, parts);
}

void setFactory(std::function<std::unique_ptr<Updater>()> f) { factory() = std::move(f); }

}  // namespace updater
