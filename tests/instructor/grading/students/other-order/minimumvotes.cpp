// A correct student who fills the memo bottom-up: row i holds, for every number of
// electoral votes still needed, the cheapest win with the states from i on. On a
// tie it carries the state, and it lists the states carried in file order.
#include "election/minimumvotes.h"

#include "watch/watchcall.h"

namespace {

long long costToCarry(const State& state) {
    return state.popularVotes / 2 + 1;
}

MinInfo impossible() {
    MinInfo info;
    info.popularVotesNeeded = MinInfo::kImpossible;
    return info;
}

// The cheapest way to reach `needed` with the states from `row` on, read from the
// rows filled so far (row `states` stands for "no state left").
MinInfo lookUp(const SparseGrid<MinInfo>& table, int row, int states, int needed) {
    if (needed <= 0) {
        return MinInfo{};
    }
    if (row == states) {
        return impossible();
    }
    return table.get(row, needed);
}

}  // namespace

MinInfo minimumVotesToWin(const ElectionData& election) {
    const int states = election.states.size();
    const int total = static_cast<int>(totalElectoralVotes(election.states));
    const int target = total / 2 + 1;
    SparseGrid<MinInfo> table(states, total);
    for (int row = states - 1; row >= 0; row--) {
        const State& state = election.states[row];
        for (int needed = 1; needed <= target; needed++) {
            const MinInfo skip = lookUp(table, row + 1, states, needed);
            MinInfo carry = lookUp(table, row + 1, states, needed - state.electoralVotes);
            MinInfo best = skip;
            if (carry.popularVotesNeeded != MinInfo::kImpossible) {
                carry.popularVotesNeeded += costToCarry(state);
                carry.statesUsed.insert(0, state);
                if (carry.popularVotesNeeded <= skip.popularVotesNeeded) {
                    best = carry;
                }
            }
            table[row][needed] = best;
        }
    }
    return lookUp(table, 0, states, target);
}

MinInfo minimumVotesToWin(const ElectionData& election, MinimumVotesObserver* observer) {
    (void)observer;
    return minimumVotesToWin(election);
}

// The top-down form, for callers that bring a memo of their own.
MinInfo minimumVotesFor(int electoralVotesNeeded, const ElectionData& election, int firstState,
                        SparseGrid<MinInfo>& memo, MinimumVotesObserver* observer) {
    WATCH_CALL(electoralVotesNeeded, firstState);
    if (electoralVotesNeeded <= 0) {
        return WATCH_RESULT(MinInfo{});
    }
    if (firstState == election.states.size()) {
        return WATCH_RESULT(impossible());
    }
    if (memo.containsCell(firstState, electoralVotesNeeded)) {
        return WATCH_RESULT(memo.get(firstState, electoralVotesNeeded));
    }
    const State& state = election.states[firstState];
    const MinInfo skip =
        minimumVotesFor(electoralVotesNeeded, election, firstState + 1, memo, observer);
    MinInfo carry = minimumVotesFor(electoralVotesNeeded - state.electoralVotes, election,
                                    firstState + 1, memo, observer);
    MinInfo best = skip;
    if (carry.popularVotesNeeded != MinInfo::kImpossible) {
        carry.popularVotesNeeded += costToCarry(state);
        carry.statesUsed.add(state);
        if (carry.popularVotesNeeded < skip.popularVotesNeeded) {
            best = carry;
        }
    }
    memo[firstState][electoralVotesNeeded] = best;
    return WATCH_RESULT(best);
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
