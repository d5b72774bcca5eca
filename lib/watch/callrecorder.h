// Who receives the calls that WATCH_CALL records.
//
// A watched search opens a session, runs, and takes its calls:
//
//     CallRecordingSession session;            // records only when watching is on
//     bool ok = canCoverRemaining(...);
//     CallRecording calls = session.take();
//
// Calls made outside any session (a course program of the student's own) are
// recorded from the outermost watched call until it returns, then handed to the
// finished-calls handler (the "Calls" window), on the thread that made them.
// Only the thread that starts a recording is recorded; calls from other threads
// are counted and left out.
#pragma once

#include <functional>

#include "watch/callrecording.h"

namespace corvanecpplib {

class CallRecordingSession {
  public:
    CallRecordingSession();
    ~CallRecordingSession();
    CallRecordingSession(const CallRecordingSession&) = delete;
    CallRecordingSession& operator=(const CallRecordingSession&) = delete;

    // False when watching was off at the start, or another session was open.
    bool active() const { return active_; }
    // The calls so far; the session records no more.
    CallRecording take();

  private:
    bool active_ = false;
};

using FinishedCallsHandler = std::function<void(CallRecording)>;
// Replaces the handler; an empty one drops such recordings.
void setFinishedCallsHandler(FinishedCallsHandler handler);

}  // namespace corvanecpplib
