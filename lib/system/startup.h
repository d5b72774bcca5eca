// Start-up: the library owns the process entry. The program's main.cpp includes
// "console/console.h", which turns the program's `int main()` into the process
// entry's callee; runLibraryMain first reads the command line (options/processoptions.h:
// --help, --version and a refused option end the process there), then initialises the
// library on the main thread (which becomes the GUI thread), starts the chosen main
// function on the program thread and runs the Qt event loop until the process ends.
#pragma once

#include <string>

namespace corvanecpplib {

// The library's entry: initialises once, then selects and runs the main function.
// programMain is the program's own main. Returns 0 if the event loop ever returns.
int runLibraryMain(int argc, char** argv, int (*programMain)());

// Run-once initialisation on the calling thread (the GUI thread from then on):
// records the GUI thread, keeps argv[0], creates the application object, sets up
// the console and installs the failure handlers.
void initializeLibrary(int argc, char** argv);
bool isLibraryInitialized();

// argv[0] as given to the process entry; empty before initialisation.
const std::string& programName();

// The program's own main; null until runLibraryMain records it.
using ProgramMain = int (*)();
void setProgramMain(ProgramMain programMain);
ProgramMain getProgramMain();

}  // namespace corvanecpplib
