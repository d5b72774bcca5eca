// The status line a running replay shows on the map window ("Step 4 of 18, ..."),
// read from the window's canvas on the GUI thread; empty when none shows. May be
// called from any thread.
#pragma once

#include <string>

namespace testsupport {

std::string replayStatusLine();

}  // namespace testsupport
