// Replaying the calls of a student's own watched function (watch/watchcall.h) once
// its outermost call has returned: step by step in the "Calls" window, driven by the
// keys of every replay (see StepCursor), or, where no one could press them (no
// display, the offscreen platform), printed on standard output:
//
//     Calls of subsets:
//       subsets(elements = {"a"}) at depth 0
//         subsets(elements = {}) at depth 1
//         subsets returned {{}}
//       subsets returned {{}, {"a"}}
#pragma once

#include <iosfwd>

#include "watch/callrecording.h"

class GWindow;

namespace corvanecpplib {

// The calls as text: "Calls of NAME:", one describe() line per step indented by two
// blanks and two more per level of depth, then the problems() lines.
void printCalls(const CallRecording& calls, std::ostream& out);

// Shows the calls in `window` (see CallsWindow) from the first step and waits on the
// calling thread, which must not be the GUI thread, until Escape or Enter, or until
// the window is closed.
void replayCalls(GWindow* window, CallRecording calls);

// The finished-calls handler: prints the calls where no window could be driven
// (the offscreen platform, or calls made on the GUI thread), else replays them in
// the "Calls" window. An empty recording shows nothing.
void showFinishedCalls(CallRecording calls);

// Makes showFinishedCalls the finished-calls handler (the library's start-up does).
void showFinishedCallsWhenWatching();

}  // namespace corvanecpplib
