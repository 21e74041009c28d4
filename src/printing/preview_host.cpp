#include "printing/preview_host.h"

#include "printing/wvsprint_window.h"

namespace printing {

namespace {

PreviewHost::Factory& factory()
{
    static PreviewHost::Factory f;
    return f;
}

}  // namespace

std::shared_ptr<PreviewHost> PreviewHost::create()
{
    if (factory())
        return factory()();
    return createWVSPrint();
}

void PreviewHost::installFactory(Factory f) { factory() = std::move(f); }

}  // namespace printing
