// Stopping a run of child processes cleanly when the user interrupts it: while an
// InterruptGuard lives, SIGINT, SIGTERM and SIGHUP no longer end the process at
// once but are only noted; runChildProcess sees the note within one poll, ends the
// child's whole process group and returns, so the caller can remove its scratch
// files before it ends in turn (resendInterrupt ends it by the same signal, the
// way a shell expects). Windows has no such signals: the guard notes nothing there.
//
//     InterruptGuard guard;
//     ... run children, stopping when InterruptGuard::pendingSignal() != 0 ...
//     // scratch removed here, then:
//     InterruptGuard::resendInterrupt(signal);
#pragma once

namespace corvanecpplib {

class InterruptGuard {
  public:
    InterruptGuard();   // notes the three signals from now on
    ~InterruptGuard();  // gives them back the actions they had
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

    // The signal noted while a guard lived, or 0.
    static int pendingSignal();

    // Ends the process by signal with its default action (no guard must be alive).
    static void resendInterrupt(int signal);
};

}  // namespace corvanecpplib
