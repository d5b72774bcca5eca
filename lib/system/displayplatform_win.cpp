// Windows always has its window system: Qt's own "windows" platform is used, and
// there is no runtime directory to provide.
#include "system/displayplatform.h"

namespace corvanecpplib {

bool displayAvailable() {
    return true;
}

void useOffscreenPlatformWithoutDisplay() {}

void provideRuntimeDirectory() {}

}  // namespace corvanecpplib
