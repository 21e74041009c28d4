#pragma once

#include "platform/updater/updater.h"

#include <QStringList>
#include <memory>

namespace sessiontest {

// An updater that answers from the test's script and records every call.
struct FakeUpdaterScript {
    QStringList waiting;      // files for which an update is waiting
    bool startEndsProgram = true;
    QStringList calls;
};

class FakeUpdater final : public updater::Updater {
public:
    explicit FakeUpdater(FakeUpdaterScript& s) : m_s(s) {}
    bool checkForUpdate(const QString& file) override
    {
        m_s.calls << QStringLiteral("check ") + file;
        return m_s.waiting.contains(file);
    }
    bool startUpdate(const QString& path) override
    {
        m_s.calls << QStringLiteral("start ") + path;
        return m_s.startEndsProgram;
    }
    void startClientUpdate() override { m_s.calls << QStringLiteral("start-client"); }
    bool startSupportUpdate(const QString& path) override
    {
        m_s.calls << QStringLiteral("start-support ") + path;
        return m_s.startEndsProgram;
    }

private:
    FakeUpdaterScript& m_s;
};

// Installs the fake for its lifetime.
class FakeUpdaterInstall {
public:
    explicit FakeUpdaterInstall(FakeUpdaterScript& s)
    {
        updater::setFactory([&s] { return std::make_unique<FakeUpdater>(s); });
    }
    ~FakeUpdaterInstall() { updater::setFactory({}); }
};

}  // namespace sessiontest
