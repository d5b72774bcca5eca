// The platform layer of the failure report: hooking the fatal signals so that they
// reach corvaneCppLibSignalHandler, and the per-thread alternate signal stack on
// which the handler runs, so that even a stack overflow can be reported.
#pragma once

#include <vector>

namespace corvanecpplib {

// SIGSEGV, SIGILL, SIGFPE, SIGABRT, in this order.
const std::vector<int>& hookedSignals();

// Routes every hooked signal to the library's handler, on the alternate stack.
void hookFatalSignals();

// Gives every hooked signal its default action back.
void resetFatalSignals();

// Ends the process for output beyond the console's output limit. POSIX raises
// signal 10 (kOutputLimitSignal), whose default action ends the process; Windows
// has no signal 10, so the process ends there and then with exit status 3, the
// status of an abort.
void raiseOutputLimitSignal();

// Gives the calling thread an alternate signal stack (once per thread) and notes
// the bounds of its stack, so a fault on its guard region reads as an overflow.
void installSignalStackForThisThread();

}  // namespace corvanecpplib
