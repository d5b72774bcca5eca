// The cheapest way found to reach a number of electoral votes.
#pragma once

#include <climits>

#include "collections/vector.h"
#include "election/state.h"

struct MinInfo {
    // Fewest popular votes that reach the target; kImpossible when no choice of the
    // remaining states does.
    // 64 bits: a sum over many states can pass the range of int.
    long long popularVotesNeeded = 0;
    // The states carried, from the last in file order to the first; empty when the
    // target was already reached or cannot be reached.
    Vector<State> statesUsed;

    static constexpr long long kImpossible = LLONG_MAX;
};
