// The minimum-vote search as the drivers run it, watched on the election map when
// watching is on.
//
//     MinInfo best = minimumVotesWatched(data);   // replays first when watching
//     reportElection(data, best);
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "election/electiondata.h"
#include "election/mininfo.h"
#include "watch/electiontrace.h"
#include "watch/replay.h"

// minimumVotesToWin on `election`. With watching on (and a map window to show it
// in), the search is recorded and replayed on the year's map before this returns;
// the answer is the same.
MinInfo minimumVotesWatched(const ElectionData& election);

// A recorded search on the year's map: the states carried on the current chain of
// calls gold, the state being decided outlined bright blue, and the status line
// and call panel of the step. Made on a cleared map (beginElectionSearchMap); the
// panel goes with the object.
class ElectionWatchView {
  public:
    // `answer`: the states the search carries in the end, gold at its last step.
    ElectionWatchView(const ElectionData& election, const ElectionTrace& trace,
                      const Vector<State>& answer = {});

    // Draws the picture after the first `steps` steps, without repainting.
    void show(std::size_t steps);

  private:
    const ElectionData& election_;
    const ElectionTrace& trace_;
    std::vector<int> answer_;  // places in the year's list
    std::optional<WatchOverlay> overlay_;
};
