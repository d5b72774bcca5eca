// The disaster search as the drivers run it, watched on its map when watching is on.
#pragma once

#include <string>

#include "collections/set.h"
#include "disaster/disastertest.h"

// canBeMadeDisasterReady on `map`. With watching on, the search is recorded and
// replayed on the map drawn last before this returns; the answer is the same.
bool searchCoverageWatched(const DisasterTest& map, int count, Set<std::string>& stockpiles);
