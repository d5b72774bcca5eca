// Included by the program's main.cpp. It does two things:
// - enables the console window (a static initialiser sets the console-enabled flag
//   before the process entry runs), unless CVL_CONSOLE_DISABLED is defined;
// - makes the library the process entry: the program's `int main()` is renamed to
//   corvaneProgramMain, and a process entry `main(argc, argv)` that hands it to the
//   library's start-up is defined in its place.
// Include it only in the file that defines main.
#pragma once

#include "system/consolestate.h"
#include "system/startup.h"

#ifndef CVL_CONSOLE_DISABLED
namespace corvanecpplib {
inline const bool consoleEnabledByHeader = (setConsoleEnabled(true), true);
}  // namespace corvanecpplib
#endif

int corvaneProgramMain();

// `int main() { ... }` becomes
// `int main(int argc, char** argv) { return <library entry>; } int corvaneProgramMain() { ... }`
#define main                                                                     \
    main(int argc, char** argv) {                                                \
        return ::corvanecpplib::runLibraryMain(argc, argv, &corvaneProgramMain); \
    }                                                                            \
    int corvaneProgramMain
