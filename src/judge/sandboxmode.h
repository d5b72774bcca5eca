// How student code is confined on this machine, probed once: bubblewrap where it can
// make its namespaces, else a fallback with limits only (sandbox.h). CVL_SANDBOX=off
// in the environment chooses the fallback without probing.
#pragma once

#include <string>

enum class SandboxKind {
    Bubblewrap,    // bwrap with a user, PID, network, IPC, UTS and cgroup namespace
    SeparateUser,  // the caller is root: the run is the slot's own uid, with limits
    LimitsOnly     // neither: limits and a session of its own
};

struct SandboxMode {
    SandboxKind kind = SandboxKind::LimitsOnly;
    std::string description;  // one line for logs: "bubblewrap 0.12.0", or why not and what instead
};

// The first call probes (runs bwrap on /bin/true as the runs' uid); later calls
// return what it found.
SandboxMode detectSandboxMode();

// Probes again, reading CVL_SANDBOX afresh.
SandboxMode probeSandboxMode();

// The kind that runs when bubblewrap does not: SeparateUser for root, else LimitsOnly.
SandboxKind fallbackSandboxKind();

// Where bwrap is: /usr/bin/bwrap, else the first in PATH; empty when none.
std::string bubblewrapPath();
