#include "election/minimumvotes.h"

#include <algorithm>
#include <utility>

namespace {

// A strict majority of the state's popular votes; a state where no one voted costs 1.
int votesToCarry(const State& state) {
    // Integer division rounds down, so 10 votes and 11 votes both cost 6.
    return state.popularVotes / 2 + 1;
}

}  // namespace

MinInfo minimumVotesToWin(const ElectionData& election) {
    return minimumVotesToWin(election, nullptr);
}

MinInfo minimumVotesToWin(const ElectionData& election, MinimumVotesObserver* observer) {
    // The loader bounds the total (see electiondata.cpp), so it fits the memo's int
    // column count.
    const int total = static_cast<int>(totalElectoralVotes(election.states));
    const int target = total / 2 + 1;
    // The votes still needed never exceed the target, so columns 0..target hold every
    // cell; a column per electoral vote alone would leave out the target itself when
    // the total is below 3 (a lone state of 2 electors needs both of them).
    SparseGrid<MinInfo> memo;
    memo.resize(election.states.size(), std::max(total, target + 1));
    return minimumVotesFor(target, election, 0, memo, observer);
}

MinInfo minimumVotesFor(int electoralVotesNeeded, const ElectionData& election, int firstState,
                        SparseGrid<MinInfo>& memo, MinimumVotesObserver* observer) {
    if (electoralVotesNeeded <= 0) {
        return MinInfo{};
    }
    if (firstState == election.states.size()) {
        MinInfo impossible;
        impossible.popularVotesNeeded = MinInfo::kImpossible;
        return impossible;
    }
    const State& state = election.states[firstState];
    if (memo.containsCell(firstState, electoralVotesNeeded)) {
        if (observer != nullptr) {
            observer->memoHit(firstState, state.name, electoralVotesNeeded);
        }
        return memo[firstState][electoralVotesNeeded];
    }
    if (observer != nullptr) {
        observer->decisionOpened(firstState, state.name, electoralVotesNeeded);
        observer->choiceTried(false, electoralVotesNeeded);
    }
    MinInfo skip = minimumVotesFor(electoralVotesNeeded, election, firstState + 1, memo, observer);
    if (observer != nullptr) {
        observer->choiceTried(true, electoralVotesNeeded - state.electoralVotes);
    }
    MinInfo carry = minimumVotesFor(electoralVotesNeeded - state.electoralVotes, election,
                                    firstState + 1, memo, observer);

    MinInfo* best = &skip;
    if (carry.popularVotesNeeded != MinInfo::kImpossible) {
        carry.popularVotesNeeded += votesToCarry(state);
        carry.statesUsed.add(state);
        if (carry.popularVotesNeeded < skip.popularVotesNeeded) {
            best = &carry;
        }
    }
    memo[firstState][electoralVotesNeeded] = *best;
    if (observer != nullptr) {
        observer->decisionAnswered(best->popularVotesNeeded);
        observer->decisionClosed();
    }
    return std::move(*best);
}

long long totalElectoralVotes(const Vector<State>& states) {
    long long total = 0;
    for (const State& state : states) {
        total += state.electoralVotes;
    }
    return total;
}

long long totalPopularVotes(const Vector<State>& states) {
    long long total = 0;
    for (const State& state : states) {
        total += state.popularVotes;
    }
    return total;
}
