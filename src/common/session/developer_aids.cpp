#include "common/session/developer_aids.h"

namespace DeveloperAids {
namespace {

Hooks& hooks()
{
    static Hooks h;
    return h;
}

}  // namespace

void install(Hooks h) { hooks() = std::move(h); }

bool installed() { return bool(hooks().mainWindowBackground) || bool(hooks().showControls); }

void mainWindowBackgroundDoubleClicked()
{
    if (hooks().mainWindowBackground)
        hooks().mainWindowBackground();
}

void windowBackgroundDoubleClicked(QWidget* window)
{
    if (hooks().showControls && window)
        hooks().showControls(window);
}

}  // namespace DeveloperAids
