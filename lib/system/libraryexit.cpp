/*
 * Ends the process or raises an error, depending on one atomic flag that is read at each call;
 * std::exit runs atexit handlers and static destructors first.
 */
#include "system/libraryexit.h"

#include <atomic>
#include <cstdlib>
#include <string>

#include "system/error.h"

namespace {

std::atomic<bool> exitEnabled{true};

}  // namespace

void setExitEnabled(bool enabled) {
    exitEnabled = enabled;
}

bool isExitEnabled() {
    return exitEnabled;
}

void libraryExit(int status) {
    if (exitEnabled) {
        std::exit(status);
    }
    error("Program tried to call exit(" + std::to_string(status) +
          ") to quit. \n"
          "*** This function has been disabled; main should end through \n"
          "*** normal program control flow.\n");
}
