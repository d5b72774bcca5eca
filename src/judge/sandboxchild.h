// Starting the process of one run: everything the child needs is laid out before the
// fork, so that between fork and exec it only makes system calls (the judge may have
// threads, and a forked child of a threaded process must not allocate or lock).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "judge/sandbox.h"

struct ChildPlan {
    std::vector<std::string> argv;         // argv[0] an absolute path, executed as is
    std::vector<std::string> environment;  // "NAME=value", the whole environment
    std::string folder;  // the working folder to change to; empty: keep the caller's
    int uid = -1;        // the uid (and gid) to become, with no groups; -1: stay who we are
    SandboxLimits limits;
};

// The descriptors the child gets: stdin on 0, `output` on 1 and 2, `answer` on 3 and
// `status` on 4 when not -1; nothing else stays open. When the child cannot become
// its user or exec, it writes errno as an int on `failure` (close-on-exec) and exits
// with 127.
struct ChildFds {
    int input = -1;
    int output = -1;
    int answer = -1;
    int status = -1;
    int failure = -1;
    int report = -1;  // the keeper's, below
};

// Forks a keeper (a subreaper, still the caller's user) that forks the worker, which
// leads a session of its own, sets its limits, becomes its user and execs. The keeper
// writes on `report` the worker's pid (an int; -1 when the fork failed), then its wait
// status once it ended, and closes `report` once everything the run left has died
// and been reaped. Returns the keeper's pid, or -1 (errno set).
pid_t startChild(const ChildPlan& plan, const ChildFds& fds);
