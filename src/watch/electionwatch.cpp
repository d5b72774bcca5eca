/*
 * Runs the minimum-vote search once, recording it if watching is on, and replays the recording on
 * the election map before handing back the result. The search fills two records in that one run:
 * the trace of observer callbacks and the recording of the function's own calls. One of them is
 * chosen for the replay, and each has its own painter that rebuilds the picture for whatever step
 * it is given. Both painters switch to the final answer at the last step.
 */
#include "watch/electionwatch.h"

#include "election/electionvisualizer.h"
#include "election/minimumvotes.h"
#include "util/stringutils.h"
#include "watch/electioncalltree.h"
#include "watch/recordedpictures.h"
#include "watch/recordingcalltree.h"
#include "watch/replay.h"
#include "watch/watchedsearch.h"

namespace {

const std::string kAnswer = ", the answer: ";
const std::string kCarried = " carried";

// The places in the year's list of the states in `answer`.
std::vector<int> statePlaces(const ElectionData& election, const Vector<State>& answer) {
    // Matched by name, first match only, in the order of the answer. A name the year does not have
    // is dropped, so it is also missing from the count in answerText.
    std::vector<int> places;
    for (const State& state : answer) {
        for (int i = 0; i < election.states.size(); ++i) {
            if (election.states[i].name == state.name) {
                places.push_back(i);
                break;
            }
        }
    }
    return places;
}

std::string answerText(const std::vector<int>& answer) {
    return kAnswer + countOf(static_cast<long long>(answer.size()), "state", "states") + kCarried;
}

}  // namespace

// The election and the trace are kept by reference and must outlive the view; the answer is turned
// into places once, here.
ElectionWatchView::ElectionWatchView(const ElectionData& election, const ElectionTrace& trace,
                                     const Vector<State>& answer)
    : election_(election), trace_(trace), answer_(statePlaces(election, answer)) {
    beginElectionSearchMap(election_);
    // After the clearing, which would take the panel's shapes with it.
    overlay_.emplace();
}

void ElectionWatchView::show(std::size_t steps) {
    const ElectionPicture picture = electionAfter(trace_, steps);
    int deciding = picture.stack.empty() ? -1 : picture.stack.back().state;
    if (deciding >= election_.states.size()) {
        deciding = -1;  // a state the year does not have: the status line names it
    }
    std::string status = electionStatus(trace_, picture, election_, steps);
    // An empty trace meets this at step 0, so its first picture is already the answer.
    if (steps >= trace_.size()) {
        // The search's answer: the states it carries, gold.
        drawElectionSearchStep(election_, answer_, -1);
        status += answerText(answer_);
    } else {
        drawElectionSearchStep(election_, carriedStates(picture), deciding);
    }
    overlay_->show(status, electionCallLines(picture, election_));
}

namespace {

// The painter captures these locals by reference, which holds because replaySearch returns only
// when the replay is over. The overlay then goes and gives the window its size back.
void replayRecordedElection(const ElectionData& election, const CallRecording& calls,
                            const Vector<State>& best) {
    const std::vector<int> answer = statePlaces(election, best);
    beginElectionSearchMap(election);
    WatchOverlay overlay;
    replaySearch(
        calls.size(),
        [&](std::size_t steps) {
            // Steps here count the recording's entries, not the trace's, and the position is
            // worked out afresh each time because the replay can jump either way.
            const RecordedPosition at =
                recordedPositionAfter(calls, kRecordedElectionFunction, steps);
            std::string status = recordedStatus(calls, at, steps);
            if (steps >= calls.size()) {
                drawElectionSearchStep(election, answer, -1);
                status += answerText(answer);
            } else {
                const ElectionPicture picture = electionFromCalls(calls, at, election);
                const int deciding = picture.stack.empty() ? -1 : picture.stack.back().state;
                drawElectionSearchStep(election, carriedStates(picture), deciding);
            }
            overlay.show(status, recordedCallLines(calls, at));
        },
        integerToString(election.year), corvanecpplib::callTreeOf(calls));
}

}  // namespace

MinInfo minimumVotesWatched(const ElectionData& election) {
    if (!searchIsWatched()) {
        return minimumVotesToWin(election);
    }
    ElectionTrace trace;
    MinInfo best;
    // The search assigns best from inside the recorded call, so the result is there whether or not
    // a replay follows.
    const CallRecording calls =
        callsRecordedDuring([&] { best = minimumVotesToWin(election, &trace); });
    replayIfDrawable([&] {
        if (replaysRecordedCalls(trace.size(), calls, kRecordedElectionFunction)) {
            // A recursion of the student's own, watched through its one recorded line.
            replayRecordedElection(election, calls, best.statesUsed);
            // Leaves only the lambda; best is still returned below.
            return;
        }
        // Must stay alive through replaySearch, whose painter draws through it.
        ElectionWatchView view(election, trace, best.statesUsed);
        replaySearch(
            trace.size(), [&view](std::size_t steps) { view.show(steps); },
            integerToString(election.year), electionCallTree(trace, election));
    });
    return best;
}
