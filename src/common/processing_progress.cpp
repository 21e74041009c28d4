#include "common/processing_progress.h"

namespace {

class SilentProgress final : public ProcessingProgress {
public:
    void SetValor(qint32, const QString&) override {}
};

SilentProgress g_silent;
ProcessingProgress* g_current = nullptr;

}  // namespace

ProcessingProgress& ProcessingProgress::current()
{
    return g_current ? *g_current : static_cast<ProcessingProgress&>(g_silent);
}

void ProcessingProgress::install(ProcessingProgress* progress) { g_current = progress; }
