// What start-up and the program thread need to know about the console window,
// which lives in lib/console. The enabled flag is set by the static initialiser in
// console/console.h before the process entry runs; the rest is installed by the
// console window when it is created.
#pragma once

#include <functional>

namespace corvanecpplib {

void setConsoleEnabled(bool enabled);
bool isConsoleEnabled();

// A locked console ignores changes to its settings and failure-report mode.
void setConsoleLocked(bool locked);
bool isConsoleLocked();

// The console window's shutdown operation, run on the program thread after main
// returns. Installed by the console window; empty while no window exists.
void setConsoleShutdownHandler(std::function<void()> handler);

// Runs the installed shutdown handler. Returns false when there is none, that is,
// when no console window will keep the process alive after main returns.
bool shutdownConsole();

}  // namespace corvanecpplib
