#include "watch/electionwatch.h"

#include "disaster/visualizerwindow.h"
#include "election/electionvisualizer.h"
#include "election/minimumvotes.h"
#include "system/error.h"
#include "util/stringutils.h"
#include "watch/watchmode.h"

namespace {

const std::string kAnswer = ", the answer: ";
const std::string kCarried = " carried";

}  // namespace

ElectionWatchView::ElectionWatchView(const ElectionData& election, const ElectionTrace& trace,
                                     const Vector<State>& answer)
    : election_(election), trace_(trace) {
    for (const State& state : answer) {
        for (int i = 0; i < election_.states.size(); ++i) {
            if (election_.states[i].name == state.name) {
                answer_.push_back(i);
                break;
            }
        }
    }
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
    if (steps >= trace_.size()) {
        // The search's answer: the states it carries, gold.
        drawElectionSearchStep(election_, answer_, -1);
        status +=
            kAnswer + countOf(static_cast<long long>(answer_.size()), "state", "states") + kCarried;
    } else {
        drawElectionSearchStep(election_, carriedStates(picture), deciding);
    }
    overlay_->show(status, electionCallLines(picture, election_));
}

MinInfo minimumVotesWatched(const ElectionData& election) {
    if (!isWatchingEnabled() || !isMapDrawingEnabled()) {
        return minimumVotesToWin(election);
    }
    ElectionTrace trace;
    MinInfo best = minimumVotesToWin(election, &trace);
    try {
        addSearchMenu();  // a menu bar added later warns on some platforms: only when asked
        ElectionWatchView view(election, trace, best.statesUsed);
        replaySearch(
            trace.size(), [&view](std::size_t steps) { view.show(steps); },
            integerToString(election.year));
    } catch (const ErrorException&) {
        // No outlines to watch on (a missing or broken shape file): the year's own
        // drawing, after its report, says what is wrong.
    }
    return best;
}
