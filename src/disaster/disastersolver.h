// The coverage solver: can stockpiles in at most a given number of cities cover
// every city of a road map? A city is covered when it, or a city joined to it by
// road, holds a stockpile. No I/O, no state between calls.
//
//   Set<std::string> stockpiles;
//   if (canBeMadeDisasterReady(test.network, 5, stockpiles)) { ... }
#pragma once

#include <string>

#include "collections/map.h"
#include "collections/set.h"
#include "disaster/coverageobserver.h"

// True when at most `numCities` stockpiles cover every city of the two-way
// `network`; `locations` (passed in empty) then holds one such set. The set found
// is the first in this order: the alphabetically first uncovered city is covered
// next, by itself or a neighbour, candidates tried in ascending order. On false,
// `locations` is as it was passed in. With an `observer`, the search reports its
// steps to it (a map with a one-way road is searched unwatched).
bool canBeMadeDisasterReady(const Map<std::string, Set<std::string>>& network, int numCities,
                            Set<std::string>& locations);
bool canBeMadeDisasterReady(const Map<std::string, Set<std::string>>& network, int numCities,
                            Set<std::string>& locations, CoverageObserver* observer);

// The search step: can `allowed` more stockpiles, added to `stockpiles`, cover the
// `uncovered` cities? It follows the order above and skips only branches that
// cannot succeed (by lower bounds on the stockpiles the cities left need, and by
// passing over a candidate that covers no more than one that already failed), so
// it gives the same answer and set as canCoverRemainingUnpruned. Cities already in
// `stockpiles` stay there.
// A network with a one-way road is searched by canCoverRemainingUnpruned itself.
bool canCoverRemaining(const Map<std::string, Set<std::string>>& network, int allowed,
                       Set<std::string>& stockpiles, Set<std::string> uncovered);
bool canCoverRemaining(const Map<std::string, Set<std::string>>& network, int allowed,
                       Set<std::string>& stockpiles, Set<std::string> uncovered,
                       CoverageObserver* observer);

// The plain backtracking search, every branch tried: the reference for tests and
// benchmarks. `stockpiles` is changed in place and each candidate removed again
// when its branch fails.
bool canCoverRemainingUnpruned(const Map<std::string, Set<std::string>>& network, int allowed,
                               Set<std::string>& stockpiles, Set<std::string> uncovered);
