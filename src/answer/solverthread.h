// Running a solver the way the program runs it, in a process that must say from
// outside how it ended: on a thread of its own with the program thread's 256 MB
// stack (a recursion the program survives survives here), and with a signal stack
// of that thread's own, so that a fault from running out of that stack is told
// apart: the handler writes `overflowNote` on `noteFd`, then the process ends of
// the fault as it would have.
//
//     runOnSolverThread([&] { answer = solve(file); }, 3, "failure stack-overflow\n");
//
// One solver thread at a time in a process; `solve` may throw, which ends the
// process as an uncaught exception does (catch inside `solve` to report it).
#pragma once

#include <functional>
#include <string>

// False, without running `solve`, when the thread cannot start.
bool runOnSolverThread(const std::function<void()>& solve, int noteFd,
                       const std::string& overflowNote);
