// What the minimum-vote recursion reports while it runs, for a window that shows
// it. A state is opened when a call sets out to decide it (its answer not yet in
// the memo), each of the two choices is announced before the call that follows it,
// and the state is closed when the call returns. A call whose answer is already in
// the memo reports a hit instead. Every member does nothing by default.
#pragma once

#include <string>

class MinimumVotesObserver {
  public:
    virtual ~MinimumVotesObserver() = default;

    // `stateIndex` is the state's place in the year's list.
    virtual void decisionOpened(int /*stateIndex*/, const std::string& /*state*/,
                                int /*electoralVotesNeeded*/) {}
    // `carry`: the state's electors are counted; `electoralVotesNeeded` is what the
    // states after it must still bring.
    virtual void choiceTried(bool /*carry*/, int /*electoralVotesNeeded*/) {}
    virtual void memoHit(int /*stateIndex*/, const std::string& /*state*/,
                         int /*electoralVotesNeeded*/) {}
    // The call's answer, just before it closes: the fewest popular votes that win
    // from here, MinInfo::kImpossible when no choice of the states left does.
    virtual void decisionAnswered(long long /*popularVotesNeeded*/) {}
    virtual void decisionClosed() {}
};
