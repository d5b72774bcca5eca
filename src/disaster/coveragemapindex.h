// A road map by city numbers for the integer programs of the coverage problem: the
// cities in ascending name order (the order the searches meet them in) and, for each,
// its candidates (itself and its neighbours) by number, in ascending order.
#pragma once

#include <string>
#include <vector>

#include "collections/map.h"
#include "collections/set.h"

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
