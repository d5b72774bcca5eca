// A copy of a built program where a run as another user can reach it: the judge's
// tests run programs as a slot's own uid, which cannot pass through a build folder
// under a home folder of mode 0700 (/root/project on a fresh machine). The copies
// sit in one folder of this process, removed when it ends.
//
//     const std::string probe = stagedProgram(CVL_HOSTILE_PROBE);
#pragma once

#include <string>

namespace testsupport {

// The path of a copy of `program`, readable and runnable by every user, made once.
const std::string& stagedProgram(const std::string& program);

}  // namespace testsupport
