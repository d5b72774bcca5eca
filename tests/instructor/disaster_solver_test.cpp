// The coverage solver on small maps whose answers follow from its search order, and
// the bounded search against the plain one (and the test oracle) on random maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "coverageoracle.h"
#include "disaster/disastersolver.h"
#include "disaster/disastertest.h"

namespace {

using Network = Map<std::string, Set<std::string>>;

Network network(const std::string& mapLines) {
    std::istringstream in(mapLines + "\nSolution: 0\n");
    return loadDisasterTest(in).network;
}

std::string listed(const Set<std::string>& cities) {
    std::string text;
    for (const std::string& city : cities) {
        text += text.empty() ? city : "," + city;
    }
    return "{" + text + "}";
}

// Runs the solver with a fresh set; returns the set found, or "no" on failure
// (after checking that the set was left empty).
std::string solve(const Network& net, int count) {
    Set<std::string> stockpiles;
    if (!canBeMadeDisasterReady(net, count, stockpiles)) {
        EXPECT_TRUE(stockpiles.isEmpty()) << "left behind " << listed(stockpiles);
        return "no";
    }
    return listed(stockpiles);
}

const char* const kLineOfThree = "A (0, 0): B\nB (1, 0): C\nC (2, 0):";

TEST(DisasterSolver, EmptyMapIsReadyWithAnyCount) {
    const Network empty;
    for (int count : {0, -1, -100, 1, 5}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(solve(empty, count), "{}");
    }
}

TEST(DisasterSolver, NoStockpilesAllowedFailsOnAnyCity) {
    const Network one = network("Solo (0, 0):");
    EXPECT_EQ(solve(one, 0), "no");
    EXPECT_EQ(solve(one, -1), "no");
    EXPECT_EQ(solve(one, 1), "{Solo}");
}

TEST(DisasterSolver, LineOfThreeReportsTheMiddleCity) {
    const Network line = network(kLineOfThree);
    EXPECT_EQ(solve(line, 1), "{B}");
    // With two allowed, the first candidate A is kept, and B then covers C.
    EXPECT_EQ(solve(line, 2), "{A,B}");
    EXPECT_EQ(solve(line, 3), "{A,B}");
}

TEST(DisasterSolver, IsolatedCitiesNeedOneStockpileEach) {
    const Network isolated = network("P (0, 0):\nQ (1, 0):\nR (2, 0):");
    EXPECT_EQ(solve(isolated, 2), "no");
    EXPECT_EQ(solve(isolated, 3), "{P,Q,R}");
}

TEST(DisasterSolver, SearchOrderDecidesWhichSetIsReported) {
    struct Case {
        const char* what;
        std::string map;
        int count;
        std::string expected;
    };
    const Case cases[] = {
        // Target A: A is tried first, leaves C and D; then C's candidates B, C, D:
        // B leaves D uncovered, C covers the rest.
        {"path of four", "A (0, 0): B\nB (1, 0): C\nC (2, 0): D\nD (3, 0):", 2, "{A,C}"},
        // Capitals sort first: B is the target and tried before a.
        {"byte order", "a (0, 0): B\nB (1, 0):", 1, "{B}"},
        // Target K is tried first and fails; its neighbour M covers all.
        {"target before neighbour", "M (0, 0): K, N\nK (1, 0):\nN (2, 0):", 1, "{M}"},
        // After A, the target is C; its covered neighbour B sorts first, is tried
        // first and covers the rest (C would have done too).
        {"neighbour before target", "A (0,0): B\nB (0,0): C, D\nC (0,0): D\nD (0,0):", 2, "{A,B}"},
        {"star", "Hub (0, 0): E, F, G\nE (1, 0):\nF (2, 0):\nG (3, 0):", 1, "{Hub}"},
        {"self road", "Loop (0, 0): Loop", 1, "{Loop}"},
        {"ring of five needs two", "A (0,0): B\nB (0,0): C\nC (0,0): D\nD (0,0): E\nE (0,0): A", 1,
         "no"},
        {"ring of five with two", "A (0,0): B\nB (0,0): C\nC (0,0): D\nD (0,0): E\nE (0,0): A", 2,
         "{A,C}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(solve(network(c.map), c.count), c.expected);
    }
}

TEST(DisasterSolver, CallerCountsAboveTheCityCountStillSucceed) {
    EXPECT_EQ(solve(network(kLineOfThree), 1000), "{A,B}");
}

// ---- the bounded search against the plain one ----

struct Outcome {
    bool ready;
    std::string set;
    bool operator==(const Outcome& other) const { return ready == other.ready && set == other.set; }
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
    return out << (outcome.ready ? "ready " : "not ready ") << outcome.set;
}

Outcome bounded(const Network& net, int count, const Set<std::string>& uncovered) {
    Set<std::string> stockpiles;
    const bool ready = canCoverRemaining(net, count, stockpiles, uncovered);
    return {ready, listed(stockpiles)};
}

Outcome plain(const Network& net, int count, const Set<std::string>& uncovered) {
    Set<std::string> stockpiles;
    const bool ready = canCoverRemainingUnpruned(net, count, stockpiles, uncovered);
    return {ready, listed(stockpiles)};
}

Set<std::string> everyCity(const Network& net) {
    Set<std::string> cities;
    for (const std::string& city : net) {
        cities.add(city);
    }
    return cities;
}

// The map as map-file lines, for failure messages.
std::string mapText(const Network& net) {
    std::string text;
    for (const std::string& city : net) {
        text += city + ": " + listed(net.get(city)) + "\n";
    }
    return text;
}

// Names that test byte order: capitals sort before lower case, a name before the
// longer names it starts, and blanks, periods and hyphens before letters.
std::string randomName(std::mt19937& rng) {
    static const std::string kFirst = "ABCabc";
    static const std::string kRest = "ABab -.";
    std::string name(1, kFirst[rng() % kFirst.size()]);
    const int extra = static_cast<int>(rng() % 3);
    for (int i = 0; i < extra; ++i) {
        name += kRest[rng() % kRest.size()];
    }
    return name;
}

std::vector<std::string> distinctNames(std::mt19937& rng, int count) {
    std::set<std::string> names;
    while (static_cast<int>(names.size()) < count) {
        names.insert(randomName(rng) + (count > 40 ? std::to_string(rng() % 1000) : ""));
    }
    return std::vector<std::string>(names.begin(), names.end());
}

// A random map; with `oneWay` some roads are listed at one end only, and some lead
// to names that are not on the map.
Network randomNetwork(std::mt19937& rng, const std::vector<std::string>& names, double roadChance,
                      bool oneWay) {
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    Network net;
    for (const std::string& name : names) {
        net[name];
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (chance(rng) < 0.05) {
            net[names[i]].add(names[i]);  // a road to itself
        }
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            if (chance(rng) < roadChance) {
                net[names[i]].add(names[j]);
                if (!oneWay || chance(rng) < 0.5) {
                    net[names[j]].add(names[i]);
                }
            }
        }
        if (oneWay && chance(rng) < 0.1) {
            net[names[i]].add("Zz");
        }
    }
    return net;
}

TEST(DisasterSolverBounds, SameAnswerAsPlainSearchOnRandomMaps) {
    std::mt19937 rng(15);
    const double densities[] = {0.1, 0.25, 0.4, 0.7};
    for (int trial = 0; trial < 3000; ++trial) {
        const int cities = static_cast<int>(rng() % 12);
        const Network net =
            randomNetwork(rng, distinctNames(rng, cities), densities[trial % 4], false);
        const Set<std::string> all = everyCity(net);
        const CoverageOracle oracle(net);
        for (int count = -1; count <= cities + 1; ++count) {
            SCOPED_TRACE("count " + std::to_string(count) + " on\n" + mapText(net));
            const Outcome expected = plain(net, count, all);
            Set<std::string> stockpiles;
            const bool ready = canBeMadeDisasterReady(net, count, stockpiles);
            ASSERT_EQ((Outcome{ready, listed(stockpiles)}), expected);
            // The oracle that checks the shipped maps must find the same set too.
            const std::optional<std::vector<std::string>> replayed =
                oracle.plainSearchAnswer(count);
            ASSERT_EQ(replayed.has_value(), expected.ready);
            if (replayed) {
                Set<std::string> replayedSet;
                for (const std::string& city : *replayed) {
                    replayedSet.add(city);
                }
                ASSERT_EQ(listed(replayedSet), expected.set);
            }
        }
    }
}

// Part of the map left to cover, a city that is not on the map among it, and maps
// with one-way roads (searched by the plain search).
TEST(DisasterSolverBounds, SameAnswerAsPlainSearchForAnyUncoveredCities) {
    std::mt19937 rng(1515);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    for (int trial = 0; trial < 1500; ++trial) {
        const int cities = 1 + static_cast<int>(rng() % 10);
        const bool oneWay = trial % 3 == 0;
        const Network net = randomNetwork(rng, distinctNames(rng, cities), 0.3, oneWay);
        Set<std::string> uncovered;
        for (const std::string& city : net) {
            if (chance(rng) < 0.6) {
                uncovered.add(city);
            }
        }
        if (chance(rng) < 0.2) {
            uncovered.add("Nowhere");
        }
        for (int count = 0; count <= uncovered.size() + 1; ++count) {
            SCOPED_TRACE("count " + std::to_string(count) + ", uncovered " + listed(uncovered) +
                         " on\n" + mapText(net));
            ASSERT_EQ(bounded(net, count, uncovered), plain(net, count, uncovered));
        }
    }
}

// Maps of 60 to 150 cities, so that the uncovered cities and roads span several
// 64-bit words; few cities are left to cover, which keeps the plain search short.
TEST(DisasterSolverBounds, SameAnswerAsPlainSearchOnLargeMaps) {
    std::mt19937 rng(150);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    for (int trial = 0; trial < 150; ++trial) {
        const int cities = 60 + static_cast<int>(rng() % 91);
        const std::vector<std::string> names = distinctNames(rng, cities);
        const Network net = randomNetwork(rng, names, 3.0 / cities, false);
        Set<std::string> uncovered;
        const int left = 1 + static_cast<int>(rng() % 6);
        while (uncovered.size() < left) {
            uncovered.add(names[rng() % names.size()]);
        }
        for (int count = 0; count <= left; ++count) {
            SCOPED_TRACE("count " + std::to_string(count) + ", uncovered " + listed(uncovered) +
                         " on\n" + mapText(net));
            ASSERT_EQ(bounded(net, count, uncovered), plain(net, count, uncovered));
        }
    }
}

// The plain search drops a city that was already in the stockpile set when it
// tries that city in a branch that fails; the bounded search leaves the caller's
// cities alone.
TEST(DisasterSolverBounds, CitiesAlreadyStockpiledStayInTheSet) {
    const Network net = network("A (0, 0): B\nB (1, 0): C\nC (2, 0): D\nD (3, 0):\nE (4, 0):");
    struct Case {
        const char* what;
        Set<std::string> uncovered;
        int count;
        bool ready;
        std::string after;
    };
    const Case cases[] = {
        {"A fails, then B covers what is left", {"A", "C"}, 1, true, "{B}"},
        {"E stays uncovered whatever is chosen", {"A", "C", "E"}, 1, false, "{B}"},
        {"B is tried and fails, then C succeeds", {"C", "D"}, 1, true, "{B,C}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set<std::string> stockpiles = {"B"};
        EXPECT_EQ(canCoverRemaining(net, c.count, stockpiles, c.uncovered), c.ready);
        EXPECT_EQ(listed(stockpiles), c.after);
    }
}

// Whole maps of 20 to 60 cities with about as many roads per city as county maps,
// at every count the minimum search tries: deep enough that the search needs its
// strongest bounds, checked against the oracle's replay of the plain search.
TEST(DisasterSolverBounds, SameSetAsOracleOnCountySizedRandomMaps) {
    std::mt19937 rng(2323);
    for (int trial = 0; trial < 60; ++trial) {
        const int cities = 20 + static_cast<int>(rng() % 41);
        const Network net = randomNetwork(rng, distinctNames(rng, cities), 5.0 / cities, false);
        const CoverageOracle oracle(net, CoverageOracle::Method::ownSearch);
        int low = 0;
        int high = cities;
        while (low < high) {
            const int count = low + (high - low) / 2;
            SCOPED_TRACE("count " + std::to_string(count) + " on\n" + mapText(net));
            const std::optional<std::vector<std::string>> expected =
                oracle.plainSearchAnswer(count);
            Set<std::string> expectedSet;
            for (const std::string& city : expected.value_or(std::vector<std::string>{})) {
                expectedSet.add(city);
            }
            ASSERT_EQ(solve(net, count), expected ? listed(expectedSet) : "no");
            (expected ? high : low) = expected ? count : count + 1;
        }
    }
}

// ---- maps far larger than any county map ----

// City names are letters only: `first` and then `index` in base 26, four lower
// case letters wide, so byte order is index order (Caaaa, Caaab, ...).
std::string letterName(char first, int index) {
    std::string name(5, first);
    for (int place = 4; place >= 1; --place) {
        name[place] = static_cast<char>('a' + index % 26);
        index /= 26;
    }
    return name;
}

// "Hub (0, 0): Caaaa, Caaab, ...": one city joined to every other. The leaves
// sort before the hub (C before H).
Network star(int leaves) {
    std::string text = "Hub (0, 0):";
    for (int i = 0; i < leaves; ++i) {
        text += (i == 0 ? " " : ", ") + letterName('C', i);
    }
    for (int i = 0; i < leaves; ++i) {
        text += "\n" + letterName('C', i) + " (" + std::to_string(i) + ", 1):";
    }
    return network(text);
}

// The plain order on a star: the first uncovered leaf is covered by itself while
// more than one stockpile is left, and by the hub with the last one. So `count`
// stockpiles give the first count - 1 leaves and the hub.
std::string starAnswer(int count) {
    std::string text;
    for (int i = 0; i < count - 1; ++i) {
        text += letterName('C', i) + ",";
    }
    return "{" + text + "Hub}";
}

void checkStar(int leaves) {
    const Network net = star(leaves);
    // The first count the minimum search tries is half the cities.
    const int firstTried = (leaves + 1) / 2;
    EXPECT_EQ(solve(net, 1), "{Hub}");
    EXPECT_EQ(solve(net, 2), "{Caaaa,Hub}");
    EXPECT_EQ(solve(net, 3), "{Caaaa,Caaab,Hub}");
    EXPECT_EQ(solve(net, firstTried), starAnswer(firstTried));
    EXPECT_EQ(solve(net, 0), "no");
}

// Searched without square tables or a bound per level, this takes seconds.
TEST(DisasterSolverLarge, StarOfTenThousandLeaves) {
    checkStar(10000);
}

// Minutes under the address sanitizer; on request:
// --gtest_also_run_disabled_tests --gtest_filter='*HundredThousand*'
TEST(DisasterSolverLarge, DISABLED_StarOfAHundredThousandLeaves) {
    checkStar(100000);
}

// Every city joined to every other: the first city by name covers them all.
TEST(DisasterSolverLarge, CompleteGraphOf450Cities) {
    std::string text;
    for (int i = 0; i < 450; ++i) {
        text += letterName('K', i) + " (" + std::to_string(i) + ", 0):";
        for (int j = 0; j < 450; ++j) {
            if (j != i) {
                text += (text.back() == ':' ? " " : ", ") + letterName('K', j);
            }
        }
        text += "\n";
    }
    const Network net = network(text);
    EXPECT_EQ(solve(net, 1), "{Kaaaa}");
    EXPECT_EQ(solve(net, 225), "{Kaaaa}");
    EXPECT_EQ(solve(net, 0), "no");
}

}  // namespace
