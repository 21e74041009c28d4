#include "common/userprompt.h"

#include <QDebug>

namespace {

// Used before a window exists (command-line orders) and in tools: answers
// "cancel" and writes messages to the log, so nothing blocks on input.
class SilentPrompt final : public UserPrompt {
public:
    void message(const QString& text, const QString& title, Icon) override
    {
        qWarning().noquote() << (title.isEmpty() ? programTitle() : title) << ":" << text;
    }
    int question(const QString& text, const QStringList&, const QString& title, int, Icon) override
    {
        qWarning().noquote() << (title.isEmpty() ? programTitle() : title) << ":" << text << "(sem resposta)";
        return 0;
    }
    void setBusy(bool) override {}
    void progress(const QString&, int, int) override {}
};

SilentPrompt g_silent;
UserPrompt* g_current = nullptr;

}  // namespace

UserPrompt& UserPrompt::current()
{
    return g_current ? *g_current : static_cast<UserPrompt&>(g_silent);
}

void UserPrompt::install(UserPrompt* prompt) { g_current = prompt; }

QString UserPrompt::programTitle() { return QStringLiteral("Quorvath"); }
