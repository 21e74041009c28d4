#pragma once

#include <functional>

// Ends the program at once, without the closing events of its windows (the
// answer "Terminar o Programa", an update that must replace the program, the
// end of an updater's order).
[[noreturn]] void EndProgram(int exitCode = 0);

// Tests install a handler that throws, so that a run can be followed up to
// the point where it would end; an empty function restores the default.
void setProgramExitHandler(std::function<void(int exitCode)> handler);
