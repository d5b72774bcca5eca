#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "system/displayplatform.h"

namespace corvanecpplib {
namespace {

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
    const std::string dir = "/tmp/cvl-" + std::to_string(getuid());
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        return;
    }
    struct stat info {};
    if (lstat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
        (info.st_mode & 0077) != 0) {
        return;
    }
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 0);
}

}  // namespace corvanecpplib
