#include "system/consolestate.h"

#include <utility>

namespace corvanecpplib {
namespace {

// Constant-initialised, so the header's static initialiser may set them before
// any dynamic initialisation of this file has run.
bool consoleEnabled = false;
bool consoleLocked = false;

std::function<void()>& shutdownHandler() {
    static std::function<void()> handler;
    return handler;
}

}  // namespace

void setConsoleEnabled(bool enabled) {
    consoleEnabled = enabled;
}

bool isConsoleEnabled() {
    return consoleEnabled;
}

void setConsoleLocked(bool locked) {
    consoleLocked = locked;
}

bool isConsoleLocked() {
    return consoleLocked;
}

void setConsoleShutdownHandler(std::function<void()> handler) {
    shutdownHandler() = std::move(handler);
}

bool shutdownConsole() {
    const std::function<void()>& handler = shutdownHandler();
    if (!handler) {
        return false;
    }
    handler();
    return true;
}

}  // namespace corvanecpplib
