// The minimum-vote recursion recorded as a trace of steps, and the picture after
// any number of them: the chain of states being decided with the choice tried at
// each, recomputed from the start of the trace.
//
//   ElectionTrace trace;
//   minimumVotesToWin(year, &trace);
//   ElectionPicture picture = electionAfter(trace, 40);
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "election/electiondata.h"
#include "election/minimumvotesobserver.h"
#include "watch/steplimit.h"
#include "watch/steplog.h"

struct ElectionStep {
    enum class Kind : std::uint8_t { Open, Skip, Carry, MemoHit, Close };
    Kind kind = Kind::Open;
    int state = -1;  // Open and MemoHit: the state's place in the year's list
    int needed = 0;  // electoral votes needed: by the call (Open, MemoHit) or after the choice
    // Close: the popular votes the call returned (MinInfo::kImpossible when it cannot
    // win), kNoVotesReported when the search did not say.
    long long votes = kNoVotesReported;
    static constexpr long long kNoVotesReported = -1;
};

class ElectionTrace : public MinimumVotesObserver {
  public:
    explicit ElectionTrace(std::size_t limit = kDefaultStepLimit) : log_(limit) {}

    void decisionOpened(int stateIndex, const std::string& state,
                        int electoralVotesNeeded) override;
    void choiceTried(bool carry, int electoralVotesNeeded) override;
    void memoHit(int stateIndex, const std::string& state, int electoralVotesNeeded) override;
    void decisionAnswered(long long popularVotesNeeded) override;
    void decisionClosed() override;

    std::size_t size() const { return log_.size(); }
    const ElectionStep& step(std::size_t k) const { return log_[k]; }
    bool truncated() const { return log_.truncated(); }
    std::size_t memoryBytes() const { return log_.memoryBytes(); }

  private:
    StepLog<ElectionStep> log_;
    long long answered_ = ElectionStep::kNoVotesReported;  // for the next Close
};

struct ElectionFrame {
    int state = -1;
    int needed = 0;        // electoral votes the call must bring
    bool decided = false;  // a choice has been tried
    bool carried = false;  // the choice tried is to carry the state
    int neededAfter = 0;   // what the states after it must bring, given the choice
};

struct ElectionPicture {
    std::vector<ElectionFrame> stack;  // outermost first
    int memoHits = 0;
    int votesNeeded = 0;  // by the call being made now
    // "step 40: a choice tried with no state being decided" when a step could not
    // be applied; the picture is the one before it.
    std::string fault;
};

// The picture once the first `steps` steps of `trace` have happened. Steps reported
// out of order never break it: the first that cannot be applied is named in
// `fault` and it and the steps after it are left out.
ElectionPicture electionAfter(const ElectionTrace& trace, std::size_t steps);

// The states carried on the current chain of calls, in file order.
std::vector<int> carriedStates(const ElectionPicture& picture);

// One line per call, innermost first: "decide Ohio: 121 electoral votes needed",
// and the choice being tried. A state the year does not have is "state #60".
std::vector<std::string> electionCallLines(const ElectionPicture& picture,
                                           const ElectionData& election);

// "Step 5 of 9, 2 memo hits, 121 electoral votes needed, deciding Ohio", and the
// fault when a step could not be applied.
std::string electionStatus(const ElectionTrace& trace, const ElectionPicture& picture,
                           const ElectionData& election, std::size_t steps);
