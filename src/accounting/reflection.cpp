#include "accounting/reflection.h"

namespace {

ReflectionWindowFactory& factory()
{
    static ReflectionWindowFactory f;
    return f;
}

}  // namespace

void SetReflectionWindowFactory(ReflectionWindowFactory f) { factory() = std::move(f); }

std::unique_ptr<ReflectionWindow> CreateReflectionWindow()
{
    return factory() ? factory()() : nullptr;
}
