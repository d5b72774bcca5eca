/*
 * Builds maps in three steps, hubs with their farms, then towns, then random roads, and checks
 * canBeMadeDisasterReady against the number of hubs. The known minimum rests on each farm having a
 * single road, so the later steps must not touch a farm.
 */
#include "mapcases.h"

#include <ostream>
#include <vector>

#include "casefiles.h"
#include "disaster/disastersolver.h"
#include "solvercheck/answercheck.h"

namespace {

std::string letter(int index) {
    return std::string(1, static_cast<char>('A' + index));
}

// Enters the road at both ends, which keeps the network symmetric. Joining the same two cities
// again changes nothing, as neighbours are kept in sets.
void join(Map<std::string, Set<std::string>>& network, const std::string& a, const std::string& b) {
    network[a].add(b);
    network[b].add(a);
}

}  // namespace

void showValue(const MapCase& map, std::ostream& out) {
    out << "this map (save it as case.dst to load it in the program, or run "
           "recursion-lab-term --test-solvers case.dst):\n"
        << mapFileText(map.network, map.fewest,
                       "Made up by a self-check: each hub has a farm joined to it alone, so\n"
                       "the hubs are the fewest stockpiles that cover the map.");
}

rc::Gen<MapCase> mapsWithKnownHubs() {
    return rc::gen::exec([] {
        MapCase map;
        const int hubs = *rc::gen::inRange(1, 5);
        const int towns = *rc::gen::inRange(0, 6);
        for (int h = 0; h < hubs; ++h) {
            join(map.network, "Hub " + letter(h), "Farm " + letter(h));
        }
        for (int t = 0; t < towns; ++t) {
            // Bit h says whether the town joins hub h, and starting from 1 leaves no town without
            // a hub. With 3 hubs the values run from 1 to 7, and 5 joins Hub A and Hub C.
            const int joined = *rc::gen::inRange(1, 1 << hubs);
            for (int h = 0; h < hubs; ++h) {
                if ((joined >> h) & 1) {
                    join(map.network, "Town " + letter(t), "Hub " + letter(h));
                }
            }
        }
        // One numbering covers both kinds, hubs first: with 2 hubs, index 2 is Town A. Starting b
        // after a visits each pair once and never joins a city to itself.
        for (int a = 0; a < hubs + towns; ++a) {
            for (int b = a + 1; b < hubs + towns; ++b) {
                if (*rc::gen::weightedElement<bool>({{4, false}, {1, true}})) {
                    join(map.network, a < hubs ? "Hub " + letter(a) : "Town " + letter(a - hubs),
                         b < hubs ? "Hub " + letter(b) : "Town " + letter(b - hubs));
                }
            }
        }
        map.fewest = hubs;
        return map;
    });
}

std::string mapProblem(const MapCase& map, int allowed) {
    Set<std::string> stockpiles;
    const bool got = canBeMadeDisasterReady(map.network, allowed, stockpiles);
    const bool expected = allowed >= map.fewest;
    const std::string asked =
        "canBeMadeDisasterReady with " + std::to_string(allowed) + " stockpiles";
    if (got != expected) {
        return asked + " should answer " + (expected ? "true" : "false") + ", got " +
               (got ? "true" : "false");
    }
    if (got) {
        const std::string problem = coverProblem(map.network, allowed, stockpiles);
        if (!problem.empty()) {
            return asked + " answered true, but its set is wrong: " + problem;
        }
    }
    return "";
}
