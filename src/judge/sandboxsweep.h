// Ending whatever is left of a run: every process of the run's uid, or the run's
// process group when the run has no uid of its own.
#pragma once

#include <sys/types.h>

// Kills (SIGKILL) every process whose real or saved uid is `uid`, from a child that
// becomes `uid` and signals all it may (kill(-1)). A fork racing the kill cannot
// escape it: the kernel refuses to finish a fork in a process with a fatal signal.
// The caller must be root.
void killEveryProcessOf(uid_t uid);

// Kills the process group `group` (a run's session leader's pid).
void killProcessGroup(pid_t group);
