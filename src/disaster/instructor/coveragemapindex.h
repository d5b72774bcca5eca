// A road map by city numbers for the integer programs of the coverage problem: the
// cities in ascending name order (the order the searches meet them in) and, for each,
// its candidates (itself and its neighbours) by number, in ascending order.
#pragma once

#include <string>
#include <vector>

#include "collections/map.h"
#include "collections/set.h"

struct glp_prob;

struct CoverageMapIndex {
    std::vector<std::string> names;
    std::vector<std::vector<int>> candidates;
};

// False, with `index` unusable, when some road is listed at one end only or leads to a
// name that is no city.
bool indexTwoWayMap(const Map<std::string, Set<std::string>>& network, CoverageMapIndex& index);

// Whether stockpiles at the chosen cities reach every city: checked on the map itself,
// without a solver's arithmetic.
bool coversEveryCity(const CoverageMapIndex& index, const std::vector<char>& chosen);

// Loads the coverage program of the map into an empty GLPK problem: one 0/1 column per
// city (a stockpile there or not) and one row per city (its candidates hold at least
// one stockpile), then, when `atMost` is 0 or more, a last row holding the stockpiles
// to at most that many. The costs are left to the caller.
void loadCoverRows(glp_prob* lp, const CoverageMapIndex& index, int atMost = -1);
