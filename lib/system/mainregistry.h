// The registry of named main functions, for programs that offer several, and the
// choice among them at start-up. Written only before the program thread starts.
// With an empty registry the program's own main runs.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace corvanecpplib {

using MainFunction = std::function<int()>;

// Stores or replaces func under name. Returns 0, so that a registration can
// initialise a static variable.
int addMainFunction(const std::string& name, MainFunction func);

// As above; also ORs chooseByDialog into the choose-by-dialog flag, and returns it.
bool addMainFunction(const std::string& name, MainFunction func, bool chooseByDialog);

const std::map<std::string, MainFunction>& mainFunctions();
bool isChooseByDialog();

// Starts the program's main, the only registered entry, or a chooser on the
// program thread, and runs the event loop. Returns 0 if that ever returns.
int selectMainFunction();

// Lists the entries on standard output, reads a number (0 runs nothing) and runs
// the chosen entry, returning its result.
int chooseMainFunctionInConsole();

// Offers the entries and "Cancel" in an option dialog and runs the chosen entry.
int chooseMainFunctionByDialog();

}  // namespace corvanecpplib
