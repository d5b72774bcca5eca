// bwrap's command line for one run (sandbox.h says what the run sees).
#pragma once

#include <string>
#include <vector>

#include "judge/sandbox.h"

// Everything after the bwrap executable, the request's command last. bwrap reports
// the child's pid and then its exit code as JSON lines on `statusFd`.
std::vector<std::string> bubblewrapArguments(const SandboxRequest& request, int statusFd);

// The environment of every run: PATH, HOME and PWD (the work folder), LANG, then the
// request's (bwrap sets PWD itself when it changes folder).
std::vector<std::pair<std::string, std::string>> sandboxEnvironment(const SandboxRequest& request);
