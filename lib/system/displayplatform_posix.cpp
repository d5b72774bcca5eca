/*
 * Prepares environment variables that Qt reads at start-up, keeping any that already hold a
 * non-empty value.
 */
#include <cstdlib>

#include "system/displayplatform.h"
#include "system/privatedir.h"

namespace corvanecpplib {
namespace {

// A variable set to an empty text counts as unset.
bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

}  // namespace

bool displayAvailable() {
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

void useOffscreenPlatformWithoutDisplay() {
    if (!displayAvailable() && !isSet("QT_QPA_PLATFORM")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
}

void provideRuntimeDirectory() {
    if (isSet("XDG_RUNTIME_DIR")) {
        return;
    }
    const PrivateDir dir = preparePrivateDirectory(false);
    // Without a usable directory the variable is left as it was, and start-up simply goes on.
    if (dir.state != PrivateDirState::Ready) {
        return;
    }
    setenv("XDG_RUNTIME_DIR", dir.path.c_str(), 0);
}

}  // namespace corvanecpplib
