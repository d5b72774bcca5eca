/*
 * Decides whether a search is recorded, records it, chooses what its replay is drawn from, and
 * keeps a replay's ErrorException away from the answer.
 */
#include "watch/watchedsearch.h"

#include "mapwindow/mapwindow.h"
#include "system/error.h"
#include "watch/callrecorder.h"
#include "watch/recordedcalls.h"
#include "watch/watchmode.h"

bool searchIsWatched() {
    return isWatchingEnabled() && isMapDrawingEnabled();
}

CallRecording callsRecordedDuring(const std::function<void()>& search) {
    // Opened before the search starts and emptied after it returns, so the recording spans the
    // whole search.
    corvanecpplib::CallRecordingSession session;
    search();
    return session.take();
}

bool replaysRecordedCalls(std::size_t traceSteps, const CallRecording& calls,
                          const std::string& function) {
    // A single reported step is enough to choose the trace.
    return traceSteps == 0 && recordsCallsOf(calls, function);
}

void replayIfDrawable(const std::function<void()>& replay) {
    try {
        replay();
    } catch (const ErrorException&) {
        // The replay is an extra: the answer and its report do not depend on it.
    }
}
