// A disaster-planning test case: a road map of cities and the smallest number of
// stockpiles that covers it. After a successful load every city named anywhere is
// a key of both maps, every neighbour is a key of network, and roads are two-way.
#pragma once

#include <istream>
#include <string>

#include "collections/map.h"
#include "collections/set.h"
#include "graphics/gpoint.h"

struct DisasterTest {
    Map<std::string, Set<std::string>> network;  // city -> cities joined to it by road
    Map<std::string, GPoint> cityLocations;      // drawing position, in the file's units
    int solution = 0;                            // fewest stockpiles that cover every city
};

// Reads a whole map file from `in`. Raises ErrorException for the first malformed
// line, a road to an undeclared city, or a missing solution line. Given the name of
// the file read, the error's message ends with a line naming the file and line.
DisasterTest loadDisasterTest(std::istream& in, const std::string& fileName = "");
