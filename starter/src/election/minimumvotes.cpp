#include "election/minimumvotes.h"

#include "watch/watchcall.h"

MinInfo minimumVotesToWin(const ElectionData& election) {
    // TODO: make a memo with one row per state and one column per electoral vote,
    // and ask minimumVotesFor for a strict majority of the electoral votes, from
    // the first state on.
    (void)election;
    return MinInfo{};
}

MinInfo minimumVotesToWin(const ElectionData& election, MinimumVotesObserver* observer) {
    // Watching needs nothing here: the WATCH_CALL line in minimumVotesFor records
    // your recursion.
    (void)observer;
    return minimumVotesToWin(election);
}

MinInfo minimumVotesFor(int electoralVotesNeeded, const ElectionData& election, int firstState,
                        SparseGrid<MinInfo>& memo, MinimumVotesObserver* observer) {
    // With --watch, this line records every call of this function: keep it first.
    WATCH_CALL(electoralVotesNeeded, firstState);
    // TODO: write this function recursively, with memoization. Nothing more needed
    // costs nothing; no states left means it cannot be done (MinInfo::kImpossible).
    // Otherwise take the cheaper of skipping the state at firstState and carrying it
    // (a strict majority of its popular votes, half plus one), and remember the
    // answer in memo[firstState][electoralVotesNeeded].
    // Return through WATCH_RESULT so the replay shows each call's answer.
    (void)election;
    (void)memo;
    (void)observer;
    return WATCH_RESULT(MinInfo{});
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
