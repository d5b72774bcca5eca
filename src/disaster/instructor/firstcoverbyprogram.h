// The set the plain search (canCoverRemainingUnpruned) finds with `count` stockpiles,
// found without searching: the plain search is walked choice by choice, and at each
// one an integer program says whether the candidate leads to a cover, so only the
// path to the first cover in the search's order is ever walked.
//
//   const std::optional<Set<std::string>> set = firstCoverByProgram(network, minimum);
//   if (set) { /* what the plain search would find with `minimum` stockpiles */ }
#pragma once

#include <optional>
#include <string>

#include "collections/map.h"
#include "collections/set.h"
#include "disaster/solvelimit.h"

// How long all the solves of one walk take together, when nothing else bounds them,
// before the caller's own search takes over (milliseconds).
constexpr int kWalkLimitMs = 1000;

// The plain search's set for `count`, or nothing when the program does not apply (a
// road listed at one end only), no cover of `count` exists, or the program's solves
// reach `limit` in all (the caller then runs the search itself).
std::optional<Set<std::string>> firstCoverByProgram(
    const Map<std::string, Set<std::string>>& network, int count,
    const SolveLimit& limit = {kWalkLimitMs});
