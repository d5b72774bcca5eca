// Keeping a failure report readable in the console window. Without it the process
// ends the moment its report is written, and the window goes with it. With a hold
// armed (by the console window), a failing thread other than the GUI thread waits,
// after writing its report, until the person closes the console window; the GUI
// thread meanwhile shows the report and marks the window as failed. The failing
// thread then ends the process as it would have anyway (abort, or the signal).
//
//     armFailureHold([] { markWindowFailed(); });   // console window, once
//     ... write the report ...
//     holdAfterFailure();                           // returns once the window is closed
//     std::abort();
#pragma once

#include <functional>

namespace corvanecpplib {

// Arms the hold. `onFailure` runs on the GUI thread when a thread starts to hold.
void armFailureHold(std::function<void()> onFailure);

// True once a thread has begun to hold after a failure.
bool failureIsHeld();

// Waits until releaseFailureHold is called. Returns at once when no hold is armed
// or when called on the GUI thread, which must keep running for the window to be
// seen. Safe in a signal handler: it only writes and reads a pipe.
void holdAfterFailure();

// Lets a held thread go on to end the process. Does nothing when none holds.
void releaseFailureHold();

}  // namespace corvanecpplib
