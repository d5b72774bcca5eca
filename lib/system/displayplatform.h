// Choosing Qt's platform plugin before the application object exists.
#pragma once

namespace corvanecpplib {

// Whether a window system is reachable (an X11 or Wayland display is named).
bool displayAvailable();

// Selects Qt's offscreen platform when no display is available and the user has
// not chosen a platform (QT_QPA_PLATFORM unset); otherwise changes nothing.
void useOffscreenPlatformWithoutDisplay();

// Qt warns on standard error when XDG_RUNTIME_DIR is unset (as under a plain
// ssh session or a CI job). When it is unset, points it at the user's private
// directory /tmp/cvl-<uid> (created with mode 0700; used only when the user owns
// it and nobody else can enter it).
void provideRuntimeDirectory();

}  // namespace corvanecpplib
