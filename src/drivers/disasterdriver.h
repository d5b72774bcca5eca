// The two disaster-planning drivers behind the main menu: trying counts of
// stockpiles on one map, and finding the smallest count by binary search. Both
// draw the map and colour the stockpiles found.
#pragma once

#include <string>

#include "disaster/disastertest.h"

// Asks for a ".dst" file until one opens (and the user accepts a wrong suffix)
// and loads it; a malformed map raises ErrorException.
DisasterTest chooseDisasterTest();
// The same, giving back the path of the file that was loaded.
DisasterTest chooseDisasterTest(std::string& path);

// Lets the user try counts on one map at a time and checks every answer.
void testDisasterPreparation();

// Finds the fewest stockpiles for one map at a time and compares with the file.
void findMinimumCoverage();
