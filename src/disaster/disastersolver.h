// The coverage solver: can stockpiles in at most a given number of cities cover
// every city of a road map? A city is covered when it, or a city joined to it by
// road, holds a stockpile. Plain backtracking; no I/O, no state between calls.
#pragma once

#include <string>

#include "collections/map.h"
#include "collections/set.h"

// True when at most `numCities` stockpiles cover every city of the two-way
// `network`; `locations` (passed in empty) then holds one such set. The set found
// is the first in this order: the alphabetically first uncovered city is covered
// next, by itself or a neighbour, candidates tried in ascending order. On false,
// `locations` is as it was passed in.
bool canBeMadeDisasterReady(const Map<std::string, Set<std::string>>& network, int numCities,
                            Set<std::string>& locations);

// The recursive step: can `allowed` more stockpiles, added to `stockpiles`, cover
// the `uncovered` cities? `stockpiles` is changed and restored in place.
bool canCoverRemaining(const Map<std::string, Set<std::string>>& network, int allowed,
                       Set<std::string>& stockpiles, Set<std::string> uncovered);
