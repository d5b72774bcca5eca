// Self-checks of canBeMadeDisasterReady (and canCoverRemaining under it): on every
// shipped map the plain backtracking search settles in a moment, one stockpile fewer
// than the map's minimum must fail, and the minimum must succeed with a set that
// covers every city. Small hand-made maps show one mistake each. They fail until the
// solver is right: run them first (ctest in the build folder).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "disaster/disastersolver.h"
#include "disaster/disastertest.h"

namespace {

using Network = Map<std::string, Set<std::string>>;

// The shipped maps checked here. Left out, because trying every choice of
// stockpiles takes far longer than a test should on them (the plain search needs
// over five seconds for washington-counties.dst and more than ten for each of the
// others): california, colorado, florida, georgia, illinois, iowa, kentucky,
// missouri and pennsylvania counties, contiguous-states and washington-counties.
// They are the maps for timing a search that cuts off hopeless branches.
const char* const kShippedMaps[] = {
    "arizona-counties.dst",
    "connecticut-counties.dst",
    "empty.dst",
    "grid.dst",
    "isolated-cities.dst",
    "line-of-three.dst",
    "maryland-counties.dst",
    "massachusetts-counties.dst",
    "new-jersey-counties.dst",
    "rhode-island-counties.dst",
    "ring.dst",
    "single-city.dst",
    "star.dst",
    "utah-counties.dst",
};

// "" when `stockpiles` (at most `allowed` of them, all cities of the map) covers
// every city; else what is wrong with it.
std::string coverProblem(const Network& network, int allowed, const Set<std::string>& stockpiles) {
    if (stockpiles.size() > allowed) {
        return std::to_string(stockpiles.size()) + " stockpiles were placed, but only " +
               std::to_string(allowed) + " are allowed";
    }
    for (const std::string& city : stockpiles) {
        if (!network.containsKey(city)) {
            return "a stockpile is placed in \"" + city + "\", which is not on the map";
        }
    }
    for (const std::string& city : network) {
        bool covered = stockpiles.contains(city);
        for (const std::string& neighbour : network.get(city)) {
            covered = covered || stockpiles.contains(neighbour);
        }
        if (!covered) {
            return "the city " + city + " is not covered";
        }
    }
    return "";
}

// Asks the solver about `allowed` stockpiles and reports a wrong answer or a set
// that does not cover the map, naming `what`.
void expectAnswer(const std::string& what, const Network& network, int allowed, bool expected) {
    Set<std::string> locations;
    const bool got = canBeMadeDisasterReady(network, allowed, locations);
    EXPECT_EQ(got, expected) << what << ": canBeMadeDisasterReady with " << allowed
                             << " stockpiles should answer " << (expected ? "true" : "false")
                             << ", got " << (got ? "true" : "false");
    if (got && expected) {
        const std::string problem = coverProblem(network, allowed, locations);
        EXPECT_EQ(problem, "") << what << ": canBeMadeDisasterReady with " << allowed
                               << " stockpiles answered true, but its set is wrong: " << problem;
    }
}

TEST(CanBeMadeDisasterReady, FindsEachShippedMapsMinimum) {
    for (const char* name : kShippedMaps) {
        const std::string path = std::string(CVL_RES_DIR) + "/DisasterPlanning/" + name;
        std::ifstream in(path);
        ASSERT_TRUE(in) << "cannot open " << path;
        const DisasterTest test = loadDisasterTest(in, path);
        const std::string what =
            std::string(name) + " (its Solution line: " + std::to_string(test.solution) + ")";
        if (test.solution > 0) {
            expectAnswer(what, test.network, test.solution - 1, false);
        }
        expectAnswer(what, test.network, test.solution, true);
    }
}

// A two-way map from its roads; `cities` lists those without roads too.
Network mapOf(const std::vector<std::string>& cities,
              const std::vector<std::pair<std::string, std::string>>& roads) {
    Network network;
    for (const std::string& city : cities) {
        network[city];
    }
    for (const auto& [from, to] : roads) {
        network[from].add(to);
        network[to].add(from);
    }
    return network;
}

struct SmallMap {
    const char* what;  // the mistake the case catches
    Network network;
    int allowed;
    bool expected;  // worked out by hand
};

TEST(CanBeMadeDisasterReady, SmallMaps) {
    const std::vector<SmallMap> maps = {
        {"an empty map needs no stockpile", mapOf({}, {}), 0, true},
        {"one city and no stockpile", mapOf({"A"}, {}), 0, false},
        {"a city can hold its own stockpile", mapOf({"A"}, {}), 1, true},
        {"a stockpile covers the cities next to it", mapOf({}, {{"A", "B"}, {"B", "C"}}), 1, true},
        {"a stockpile covers only the next cities, not two roads away",
         mapOf({}, {{"A", "B"}, {"B", "C"}, {"C", "D"}}), 1, false},
        {"cities without roads each need their own", mapOf({"A", "B", "C"}, {}), 2, false},
        {"the stockpile for the first city goes in its neighbour",
         mapOf({}, {{"A", "B"}, {"B", "C"}, {"B", "D"}, {"B", "E"}}), 1, true},
        {"more stockpiles allowed than needed still succeeds", mapOf({}, {{"A", "B"}}), 5, true},
        {"a line of six needs two: backtrack past the first choice",
         mapOf({}, {{"A", "B"}, {"B", "C"}, {"C", "D"}, {"D", "E"}, {"E", "F"}}), 2, true},
    };
    for (const SmallMap& map : maps) {
        expectAnswer(map.what, map.network, map.allowed, map.expected);
    }
}

}  // namespace
