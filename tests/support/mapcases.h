// Random maps whose fewest stockpiles are known by how they are built, for the
// self-checks of canBeMadeDisasterReady: no reference solver decides them. Each
// hub city has a farm joined to it alone; towns join one or more hubs, and roads
// join hubs and towns at random. The hubs cover the map, and no stockpile covers
// two farms, so the fewest stockpiles are exactly the number of hubs.
// A case shows (in rapidcheck's report) as the .dst file it is.
#pragma once

#include <iosfwd>
#include <string>

#include <rapidcheck.h>

#include "collections/map.h"
#include "collections/set.h"

struct MapCase {
    Map<std::string, Set<std::string>> network;
    int fewest = 0;  // the number of hubs
};

void showValue(const MapCase& map, std::ostream& out);

rc::Gen<MapCase> mapsWithKnownHubs();

// "" when canBeMadeDisasterReady answers `allowed` stockpiles rightly (yes from the
// number of hubs on, with a set that covers the map; no below it); else what is wrong.
std::string mapProblem(const MapCase& map, int allowed);
