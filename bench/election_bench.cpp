// Solving all 48 historical election years with the memoized solver, beside a
// bottom-up knapsack over the same states (the reference: an array of the fewest
// popular votes for each number of electors reached).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "election/electiondata.h"
#include "election/minimumvotes.h"
#include "electionyears.h"

namespace {

// Each best[v] holds the fewest popular votes that win exactly v electors, with LLONG_MAX marking
// totals not reachable yet; only 0 electors for 0 votes is known at the start.
int knapsackMinimum(const ElectionData& election) {
    const int total = static_cast<int>(totalElectoralVotes(election.states));
    std::vector<long long> best(total + 1, LLONG_MAX);
    best[0] = 0;
    for (const State& state : election.states) {
        // A strict majority of the state's votes: both 100 and 101 votes cost 51.
        const long long cost = state.popularVotes / 2 + 1;
        // Going downwards means best[v - electoralVotes] does not yet include this state. Going
        // upwards, a state with 3 electors would fill best[3] and then reuse it for best[6],
        // winning twice.
        for (int v = total; v >= state.electoralVotes; --v) {
            const long long from = best[v - state.electoralVotes];
            // The sentinel is tested first because adding cost to LLONG_MAX would overflow.
            if (from != LLONG_MAX && from + cost < best[v]) {
                best[v] = from + cost;
            }
        }
    }
    // A winner may overshoot the majority, so every total from there up competes: with 538
    // electors, cells 270 to 538.
    return static_cast<int>(*std::min_element(best.begin() + (total / 2 + 1), best.end()));
}

// The kernel keeps this as a high-water mark for the whole process, so a benchmark that runs later
// reports at least the peak of those before it.
long peakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_MemoizedSolver_All48Years(benchmark::State& state) {
    const auto& years = allYears();
    for (auto _ : state) {
        for (const ElectionData& year : years) {
            const MinInfo result = minimumVotesToWin(year);
            if (result.popularVotesNeeded != year.expectedMinimum) {
                state.SkipWithError("memoized solver disagrees with the reference");
                return;
            }
            benchmark::DoNotOptimize(result.popularVotesNeeded);
        }
    }
    state.counters["peak_rss_kB"] = static_cast<double>(peakResidentKilobytes());
}
BENCHMARK(BM_MemoizedSolver_All48Years)->Unit(benchmark::kMillisecond);

void BM_BottomUpKnapsack_All48Years(benchmark::State& state) {
    const auto& years = allYears();
    for (auto _ : state) {
        for (const ElectionData& year : years) {
            const int minimum = knapsackMinimum(year);
            if (minimum != year.expectedMinimum) {
                state.SkipWithError("knapsack disagrees with the reference");
                return;
            }
            benchmark::DoNotOptimize(minimum);
        }
    }
    state.counters["peak_rss_kB"] = static_cast<double>(peakResidentKilobytes());
}
BENCHMARK(BM_BottomUpKnapsack_All48Years)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
