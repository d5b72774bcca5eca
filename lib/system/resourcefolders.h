// Where the program's own resources are (test folders, election data, the console's
// icons): found relative to the executable, never through a path fixed at build time,
// so a build tree and an installed tree under any prefix both work.
#pragma once

#include <string>
#include <vector>

namespace corvanecpplib {

// The folders that may hold the resources, in order: the executable's own folder
// (a build tree), then <that folder>/../share/recursion-lab (an installed tree, where
// bin/ and share/ sit side by side). `applicationDir` is the executable's folder.
std::vector<std::string> resourceFolders(const std::string& applicationDir);

// The first <folder>/<relative> of resourceFolders(the running executable's folder)
// that is a file; "" when none is.
std::string findResourceFile(const std::string& relative);

}  // namespace corvanecpplib
