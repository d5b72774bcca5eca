// The sandbox as a command, for the grader's shell scripts (the student's build runs
// through it):
//
//     recursion-lab-judge sandbox [--rw PATH]... [--ro PATH]... [--work DIR]
//         [--timeout SECONDS] [--memory MB] [--output-bytes N] [--processes N]
//         [--file-bytes N] [--slot N] [--as-caller] -- COMMAND ARGS...
//
// COMMAND is an absolute path, a path relative to the current folder, or a name
// looked up in /usr/bin and /bin (the sandbox's PATH). --work defaults to the current
// folder. As root the work folder and the --rw folders must be writable by the slot's
// uid, 60000 + N (sandbox.h), unless --as-caller keeps the caller's uid (a build).
// QT_QPA_PLATFORM=offscreen is set in the command's environment.
//
// The command's output (standard output and error, capped) goes to `out`; the result
// is the command's exit status, 124 after the time limit, 125 when the output cap
// ended it, 126 when it could not start (or the command line is wrong) and 128+N
// after signal N; in those cases one line on `err` says why.
#pragma once

#include <ostream>
#include <string>
#include <vector>

int runSandboxCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
