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
// `network`; `locations` (passed in empty) then holds one such set.
bool canBeMadeDisasterReady(const Map<std::string, Set<std::string>>& network, int numCities,
                            Set<std::string>& locations);
// The same, watched (--watch): the search may report its steps to `observer`.
bool canBeMadeDisasterReady(const Map<std::string, Set<std::string>>& network, int numCities,
                            Set<std::string>& locations, CoverageObserver* observer);

// The search step: can `allowed` more stockpiles, added to `stockpiles`, cover the
// `uncovered` cities?
bool canCoverRemaining(const Map<std::string, Set<std::string>>& network, int allowed,
                       Set<std::string>& stockpiles, Set<std::string> uncovered);
