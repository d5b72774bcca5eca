// How long an integer program's solve may run, and a flag another thread sets to end
// it sooner (none: only the time ends it). A solve ended either way reports no result.
//
//   std::atomic<bool> stop{false};
//   fewestStockpilesByProgram(network, {INT_MAX, &stop});  // until `stop` is set
#pragma once

#include <atomic>
#include <climits>

struct SolveLimit {
    int milliseconds = INT_MAX;  // the solver's own "no limit"
    const std::atomic<bool>* stop = nullptr;
};

// How long the coverage program runs when nothing else bounds it (milliseconds):
// some maps (grids, many small rings) take its branch and cut minutes where the
// bounded search of every count takes less.
constexpr int kProgramLimitMs = 2000;
