// Ending whatever is left of a run: every process of the run's uid, or the run's
// process group when the run has no uid of its own.
#pragma once

#include <sys/types.h>

// Kills (SIGKILL) every process whose real or saved uid is `uid`, from a child that
// becomes `uid` and signals all it may (kill(-1)). A fork racing the kill cannot
// escape it: the kernel refuses to finish a fork in a process with a fatal signal.
// Killed processes count against the uid's process limit until they are reaped, so
// it kills again until /proc shows none, lest the uid's next run start short.
// Returns once none is left (or after two seconds, when their parent does not
// reap them). The caller must be root.
void killEveryProcessOf(uid_t uid);

// Kills the process group `group` (a run's session leader's pid, already reaped),
// and returns once none of it is left, as above.
void killProcessGroup(pid_t group);
