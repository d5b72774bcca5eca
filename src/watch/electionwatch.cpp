#include "watch/electionwatch.h"

#include "disaster/visualizerwindow.h"
#include "election/electionvisualizer.h"
#include "election/minimumvotes.h"
#include "system/error.h"
#include "util/stringutils.h"
#include "watch/callrecorder.h"
#include "watch/recordedpictures.h"
#include "watch/watchmode.h"

ElectionWatchView::ElectionWatchView(const ElectionData& election, const ElectionTrace& trace)
    : election_(election), trace_(trace) {
    beginElectionSearchMap(election_);
    // After the clearing, which would take the panel's shapes with it.
    overlay_.emplace();
}

void ElectionWatchView::show(std::size_t steps) {
    const ElectionPicture picture = electionAfter(trace_, steps);
    const int deciding = picture.stack.empty() ? -1 : picture.stack.back().state;
    drawElectionSearchStep(election_, carriedStates(picture), deciding);
    overlay_->show(electionStatus(trace_, picture, election_, steps),
                   electionCallLines(picture, election_));
}

namespace {

void replayRecordedElection(const ElectionData& election, const CallRecording& calls) {
    beginElectionSearchMap(election);
    WatchOverlay overlay;
    replaySearch(
        calls.size(),
        [&](std::size_t steps) {
            const RecordedPosition at =
                recordedPositionAfter(calls, kRecordedElectionFunction, steps);
            const ElectionPicture picture = electionFromCalls(calls, at, election);
            const int deciding = picture.stack.empty() ? -1 : picture.stack.back().state;
            drawElectionSearchStep(election, carriedStates(picture), deciding);
            overlay.show(recordedStatus(calls, at, steps), recordedCallLines(calls, at));
        },
        integerToString(election.year));
}

}  // namespace

MinInfo minimumVotesWatched(const ElectionData& election) {
    if (!isWatchingEnabled() || !isMapDrawingEnabled()) {
        return minimumVotesToWin(election);
    }
    ElectionTrace trace;
    corvanecpplib::CallRecordingSession session;
    MinInfo best = minimumVotesToWin(election, &trace);
    const CallRecording calls = session.take();
    try {
        if (trace.size() == 0 && recordsCallsOf(calls, kRecordedElectionFunction)) {
            // A recursion of the student's own, watched through its one recorded line.
            replayRecordedElection(election, calls);
            return best;
        }
        ElectionWatchView view(election, trace);
        replaySearch(
            trace.size(), [&view](std::size_t steps) { view.show(steps); },
            integerToString(election.year));
    } catch (const ErrorException&) {
        // No outlines to watch on (a missing or broken shape file): the year's own
        // drawing, after its report, says what is wrong.
    }
    return best;
}
