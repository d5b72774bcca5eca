// The cost of the one watching line with watching off: all 48 historical election
// years solved by the plain memoized recursion, once as written and once with
// WATCH_CALL and WATCH_RESULT added, in the same run. The two should be within a
// few per cent of each other.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "collections/sparsegrid.h"
#include "election/electiondata.h"
#include "election/minimumvotes.h"
#include "electionyears.h"
#include "watch/watchcall.h"

namespace {

// The recursion as the course's students write it; `Watched` adds the one line.
template <bool Watched>
MinInfo plainMinimum(int needed, const ElectionData& election, int first,
                     SparseGrid<MinInfo>& memo);

// Finds the cheapest way to win `needed` more electoral votes using only the states from index
// `first` on, by comparing the answer without this state to the answer with it.
template <>
MinInfo plainMinimum<false>(int needed, const ElectionData& election, int first,
                            SparseGrid<MinInfo>& memo) {
    // Must come before the end-of-list test, so that a goal met by the very last state counts as
    // met. A state may overshoot: with 3 votes needed and a state worth 10, the call gets -7,
    // which must never become a memo column.
    if (needed <= 0) {
        return MinInfo{};
    }
    // Votes are still needed here but no state is left to give them.
    if (first == election.states.size()) {
        MinInfo impossible;
        impossible.popularVotesNeeded = MinInfo::kImpossible;
        return impossible;
    }
    if (memo.containsCell(first, needed)) {
        return memo[first][needed];
    }
    const State& state = election.states[first];
    MinInfo skip = plainMinimum<false>(needed, election, first + 1, memo);
    MinInfo carry = plainMinimum<false>(needed - state.electoralVotes, election, first + 1, memo);
    // Adding votes to the marker would make it look like a real count to the callers.
    if (carry.popularVotesNeeded != MinInfo::kImpossible) {
        // The smallest strict majority: 51 for 100 votes and also 51 for 101.
        carry.popularVotesNeeded += state.popularVotes / 2 + 1;
        carry.statesUsed.add(state);
    }
    // Relies on kImpossible ranking above every real count; a tie goes to leaving the state out.
    MinInfo& best = carry.popularVotesNeeded < skip.popularVotesNeeded ? carry : skip;
    memo[first][needed] = best;
    return best;
}

// Must stay step for step the same as the unwatched version, or the two timings measure different
// work.
template <>
MinInfo plainMinimum<true>(int needed, const ElectionData& election, int first,
                           SparseGrid<MinInfo>& memo) {
    WATCH_CALL(needed, first);
    if (needed <= 0) {
        return WATCH_RESULT(MinInfo{});
    }
    if (first == election.states.size()) {
        MinInfo impossible;
        impossible.popularVotesNeeded = MinInfo::kImpossible;
        return WATCH_RESULT(impossible);
    }
    if (memo.containsCell(first, needed)) {
        return WATCH_RESULT(memo[first][needed]);
    }
    const State& state = election.states[first];
    MinInfo skip = plainMinimum<true>(needed, election, first + 1, memo);
    MinInfo carry = plainMinimum<true>(needed - state.electoralVotes, election, first + 1, memo);
    if (carry.popularVotesNeeded != MinInfo::kImpossible) {
        carry.popularVotesNeeded += state.popularVotes / 2 + 1;
        carry.statesUsed.add(state);
    }
    MinInfo& best = carry.popularVotesNeeded < skip.popularVotesNeeded ? carry : skip;
    memo[first][needed] = best;
    return WATCH_RESULT(best);
}

template <bool Watched>
void BM_All48Years(benchmark::State& state) {
    // Set before the timed loop, so neither the switch nor the call to allYears is measured.
    setWatchingEnabled(false);
    const auto& years = allYears();
    for (auto _ : state) {
        for (const ElectionData& year : years) {
            const int total = static_cast<int>(totalElectoralVotes(year.states));
            // Cells are keyed by state index and votes needed alone, so answers from one year
            // would be wrong for another.
            SparseGrid<MinInfo> memo;
            memo.resize(year.states.size(), total);
            // With 538 electoral votes the goal is 270; `needed` only falls from there, so it
            // stays inside the columns.
            const MinInfo result = plainMinimum<Watched>(total / 2 + 1, year, 0, memo);
            // SkipWithError marks the run as failed but does not leave the function, hence the
            // return.
            if (result.popularVotesNeeded != year.expectedMinimum) {
                state.SkipWithError("the plain recursion disagrees with the year's file");
                return;
            }
        }
    }
}

void BM_PlainRecursion_NoLine(benchmark::State& state) {
    BM_All48Years<false>(state);
}
void BM_PlainRecursion_WatchLineOff(benchmark::State& state) {
    BM_All48Years<true>(state);
}

// With repetitions the library also reports mean, median and standard deviation, which show
// whether a small gap is just noise.
BENCHMARK(BM_PlainRecursion_NoLine)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_PlainRecursion_WatchLineOff)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
