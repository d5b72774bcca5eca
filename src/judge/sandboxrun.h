// One run in a sandbox of a kind chosen by the caller (runSandboxed chooses the
// machine's, sandboxmode.h); the mode probe uses it to try bubblewrap.
#pragma once

#include "judge/sandbox.h"
#include "judge/sandboxmode.h"

SandboxResult runSandboxedAs(const SandboxRequest& request, int slot, SandboxKind kind);
