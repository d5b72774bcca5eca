// The shipped disaster maps: each loads, keeps the map invariants, its solution is
// what the solver finds, and the solver reports what the plain search reports at
// every count the minimum search tries. Coverage is checked here without the solver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "coverageoracle.h"
#include "disaster/disastersolver.h"
#include "disaster/disastertest.h"
#include "testsupport.h"

namespace {

using Network = Map<std::string, Set<std::string>>;

std::string mapFolder() {
    return testsupport::resPath("DisasterPlanning");
}

std::vector<std::string> shippedMaps() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(mapFolder())) {
        if (entry.path().extension() == ".dst") {
            files.push_back(entry.path().filename().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

DisasterTest loadMap(const std::string& file) {
    std::ifstream in(mapFolder() + "/" + file);
    EXPECT_TRUE(in.good()) << file;
    return loadDisasterTest(in);
}

// Every city holds a stockpile or is joined to one; returns the first that is not.
std::string firstUncovered(const Network& network, const Set<std::string>& stockpiles) {
    for (const std::string& city : network) {
        bool covered = stockpiles.contains(city);
        for (const std::string& neighbour : network.get(city)) {
            covered = covered || stockpiles.contains(neighbour);
        }
        if (!covered) {
            return city;
        }
    }
    return "";
}

TEST(DisasterMaps, EveryExpectedMapIsShipped) {
    const std::vector<std::string> files = shippedMaps();
    const std::set<std::string> present(files.begin(), files.end());
    struct Expected {
        std::string file;
        int cities;
    };
    const Expected expected[] = {
        {"empty.dst", 0},
        {"single-city.dst", 1},
        {"isolated-cities.dst", 4},
        {"line-of-three.dst", 3},
        {"ring.dst", 8},
        {"star.dst", 7},
        {"grid.dst", 16},
        {"rhode-island-counties.dst", 5},
        {"connecticut-counties.dst", 8},
        {"massachusetts-counties.dst", 14},
        {"arizona-counties.dst", 15},
        {"new-jersey-counties.dst", 21},
        {"maryland-counties.dst", 24},
        {"utah-counties.dst", 29},
        {"washington-counties.dst", 39},
        {"california-counties.dst", 58},
        {"colorado-counties.dst", 64},
        {"florida-counties.dst", 67},
        {"pennsylvania-counties.dst", 67},
        {"iowa-counties.dst", 99},
        {"illinois-counties.dst", 102},
        {"missouri-counties.dst", 115},
        {"kentucky-counties.dst", 120},
        {"georgia-counties.dst", 159},
        {"contiguous-states.dst", 49},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.file);
        ASSERT_EQ(present.count(e.file), 1u);
        EXPECT_EQ(loadMap(e.file).network.size(), e.cities);
    }
}

TEST(DisasterMaps, EveryMapKeepsTheMapInvariants) {
    for (const std::string& file : shippedMaps()) {
        SCOPED_TRACE(file);
        const DisasterTest test = loadMap(file);
        EXPECT_EQ(test.network.size(), test.cityLocations.size());
        for (const std::string& city : test.network) {
            EXPECT_TRUE(test.cityLocations.containsKey(city)) << city;
            for (const std::string& neighbour : test.network.get(city)) {
                EXPECT_TRUE(test.network.get(neighbour).contains(city))
                    << city << " -> " << neighbour;
                EXPECT_NE(neighbour, city) << "no map here has a road to itself";
            }
        }
        EXPECT_GE(test.solution, 0);
        EXPECT_LE(test.solution, test.network.size());
    }
}

TEST(DisasterMaps, GeneratedMapsFollowTheRealBorders) {
    struct Road {
        std::string file;
        std::string from;
        std::string to;
        bool joined;
    };
    const Road roads[] = {
        {"california-counties.dst", "Los Angeles", "Orange", true},
        {"california-counties.dst", "Los Angeles", "Kern", true},
        {"california-counties.dst", "Los Angeles", "San Diego", false},
        {"colorado-counties.dst", "Denver", "Arapahoe", true},
        {"maryland-counties.dst", "Baltimore City", "Baltimore", true},
        {"maryland-counties.dst", "Prince Georges", "Montgomery", true},
        {"contiguous-states.dst", "District of Columbia", "Maryland", true},
        {"contiguous-states.dst", "District of Columbia", "Virginia", true},
        {"contiguous-states.dst", "Utah", "New Mexico", false},  // only a corner
        {"contiguous-states.dst", "Maine", "New Hampshire", true},
        {"pennsylvania-counties.dst", "Philadelphia", "Montgomery", true},
        {"pennsylvania-counties.dst", "Philadelphia", "Delaware", true},
        {"pennsylvania-counties.dst", "Philadelphia", "Allegheny", false},
        {"florida-counties.dst", "Miami-Dade", "Broward", true},
        {"florida-counties.dst", "Miami-Dade", "Monroe", true},
        {"florida-counties.dst", "Miami-Dade", "Palm Beach", false},
        {"georgia-counties.dst", "Fulton", "Cobb", true},
        {"georgia-counties.dst", "Fulton", "DeKalb", true},
        {"georgia-counties.dst", "Fulton", "Chatham", false},
        {"kentucky-counties.dst", "Jefferson", "Oldham", true},
        {"kentucky-counties.dst", "Jefferson", "Fayette", false},
        {"illinois-counties.dst", "Cook", "DuPage", true},
        {"illinois-counties.dst", "Cook", "Sangamon", false},
        {"iowa-counties.dst", "Polk", "Story", true},
        {"missouri-counties.dst", "St. Louis City", "St. Louis", true},
        {"missouri-counties.dst", "St. Louis City", "Jefferson", false},
        {"missouri-counties.dst", "Jackson", "Clay", true},
    };
    for (const Road& r : roads) {
        SCOPED_TRACE(r.file + ": " + r.from + " - " + r.to);
        const DisasterTest test = loadMap(r.file);
        ASSERT_TRUE(test.network.containsKey(r.from));
        ASSERT_TRUE(test.network.containsKey(r.to));
        EXPECT_EQ(test.network.get(r.from).contains(r.to), r.joined);
    }
    // Maine has one neighbouring state; y grows down the window, so Maine sits
    // above (north of) Florida and to its right.
    const DisasterTest states = loadMap("contiguous-states.dst");
    EXPECT_EQ(states.network.get("Maine").size(), 1);
    EXPECT_LT(states.cityLocations.get("Maine").getY(), states.cityLocations.get("Florida").getY());
    EXPECT_GT(states.cityLocations.get("Maine").getX(),
              states.cityLocations.get("California").getX());
}

// One test per map, so that maps run in parallel and each reports on its own.
class DisasterMapSolution : public testing::TestWithParam<std::string> {};

TEST_P(DisasterMapSolution, SolverMeetsItExactly) {
    const std::string file = GetParam();
    const DisasterTest test = loadMap(file);

    Set<std::string> stockpiles;
    ASSERT_TRUE(canBeMadeDisasterReady(test.network, test.solution, stockpiles));
    EXPECT_LE(stockpiles.size(), test.solution);
    EXPECT_EQ(firstUncovered(test.network, stockpiles), "");
    for (const std::string& city : stockpiles) {
        EXPECT_TRUE(test.network.containsKey(city)) << city;
    }

    if (test.solution > 0) {
        Set<std::string> fewer;
        EXPECT_FALSE(canBeMadeDisasterReady(test.network, test.solution - 1, fewer));
        EXPECT_TRUE(fewer.isEmpty());
    }
}

std::string testName(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param.substr(0, info.param.size() - 4);
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
}

// Each count the minimum search of menu choice 3 tries, given the verdict at each.
std::vector<int> countsTried(int cities, const std::function<bool(int)>& ready) {
    std::vector<int> counts;
    int low = 0;
    int high = cities;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        counts.push_back(mid);
        if (ready(mid)) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    return counts;
}

std::string listed(const Set<std::string>& cities) {
    std::string text;
    for (const std::string& city : cities) {
        text += text.empty() ? city : ", " + city;
    }
    return text;
}

std::string listed(const std::vector<std::string>& cities) {
    Set<std::string> set;
    for (const std::string& city : cities) {
        set.add(city);
    }
    return listed(set);
}

// The bounded search against the plain search's answer, found by the oracle (the
// plain search itself takes minutes on the largest maps; see the disabled test).
class DisasterMapSameAnswer : public testing::TestWithParam<std::string> {};

TEST_P(DisasterMapSameAnswer, BoundedSearchReportsThePlainSearchSet) {
    const DisasterTest test = loadMap(GetParam());
    const CoverageOracle oracle(test.network);
    // The oracle agrees with the file's minimum, found by integer programming.
    ASSERT_TRUE(oracle.canCoverAll(test.solution));
    ASSERT_EQ(oracle.canCoverAll(test.solution - 1), test.solution == 0);
    const std::vector<int> counts =
        countsTried(test.network.size(), [&](int count) { return oracle.canCoverAll(count); });
    for (const int count : counts) {
        SCOPED_TRACE(count);
        const std::optional<std::vector<std::string>> expected = oracle.plainSearchAnswer(count);
        Set<std::string> stockpiles;
        const bool ready = canBeMadeDisasterReady(test.network, count, stockpiles);
        ASSERT_EQ(ready, expected.has_value());
        EXPECT_EQ(listed(stockpiles), expected ? listed(*expected) : "");
    }
}

// The oracle's two methods, its own search and the integer program it uses on
// larger maps, agree where both are quick: the minimum, one below it, and the
// plain search's set at the minimum.
TEST(DisasterMaps, OracleMethodsAgree) {
    for (const char* file : {"washington-counties.dst", "california-counties.dst",
                             "florida-counties.dst", "pennsylvania-counties.dst"}) {
        SCOPED_TRACE(file);
        const DisasterTest test = loadMap(file);
        const CoverageOracle search(test.network, CoverageOracle::Method::ownSearch);
        const CoverageOracle program(test.network, CoverageOracle::Method::integerProgram);
        EXPECT_TRUE(program.canCoverAll(test.solution));
        EXPECT_FALSE(program.canCoverAll(test.solution - 1));
        EXPECT_EQ(listed(*program.plainSearchAnswer(test.solution)),
                  listed(*search.plainSearchAnswer(test.solution)));
    }
}

// The bounded search against the plain search run in full. Up to Washington's 39
// cities that takes about a second; above it tens of seconds to minutes (California
// about 20 s, Colorado about seven CPU minutes in a release build), so there it runs
// only on request:
// --gtest_also_run_disabled_tests --gtest_filter='*PlainSearch*'
class DisasterMapPlainSearch : public testing::TestWithParam<std::string> {};

std::vector<std::string> shippedMaps(bool small) {
    std::vector<std::string> files;
    for (const std::string& file : shippedMaps()) {
        if ((loadMap(file).network.size() <= 39) == small) {
            files.push_back(file);
        }
    }
    return files;
}

TEST_P(DisasterMapPlainSearch, BoundedSearchMatchesItAtEveryCountTried) {
    const DisasterTest test = loadMap(GetParam());
    Set<std::string> everyCity;
    for (const std::string& city : test.network) {
        everyCity.add(city);
    }
    countsTried(test.network.size(), [&](int count) {
        SCOPED_TRACE(count);
        Set<std::string> plain;
        const bool plainReady = canCoverRemainingUnpruned(test.network, count, plain, everyCity);
        Set<std::string> bounded;
        EXPECT_EQ(canBeMadeDisasterReady(test.network, count, bounded), plainReady);
        EXPECT_EQ(listed(bounded), listed(plain));
        return plainReady;
    });
}

INSTANTIATE_TEST_SUITE_P(Shipped, DisasterMapSolution, testing::ValuesIn(shippedMaps()), testName);
INSTANTIATE_TEST_SUITE_P(Shipped, DisasterMapSameAnswer, testing::ValuesIn(shippedMaps()),
                         testName);
INSTANTIATE_TEST_SUITE_P(Small, DisasterMapPlainSearch, testing::ValuesIn(shippedMaps(true)),
                         testName);
INSTANTIATE_TEST_SUITE_P(DISABLED_Large, DisasterMapPlainSearch,
                         testing::ValuesIn(shippedMaps(false)), testName);

}  // namespace
