// The cheapest way found to reach a number of electoral votes.
#pragma once

#include <climits>
#include <ostream>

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
    // How kImpossible reads wherever a figure is printed.
    static constexpr const char* kImpossibleText = "impossible";
};

// The votes, or "impossible": how a watched call prints its result.
inline std::ostream& operator<<(std::ostream& out, const MinInfo& info) {
    if (info.popularVotesNeeded == MinInfo::kImpossible) {
        return out << MinInfo::kImpossibleText;
    }
    return out << info.popularVotesNeeded;
}
