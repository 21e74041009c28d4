#include "common/session/program_exit.h"

#include <cstdio>
#include <cstdlib>

namespace {

std::function<void(int)>& handler()
{
    static std::function<void(int)> h;
    return h;
}

}  // namespace

void EndProgram(int exitCode)
{
    if (handler())
        handler()(exitCode);
    std::fflush(nullptr);
    std::exit(exitCode);
}

void setProgramExitHandler(std::function<void(int)> h) { handler() = std::move(h); }
