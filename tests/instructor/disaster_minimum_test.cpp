// The minimum search of menu choice 3 with its counts settled by the integer
// program: the same verdicts, minimum and stockpile set as the plain search on
// small maps of many kinds (brute force), and on maps of 150 to 400 cities the
// same minimum as an integer program written here and solved by glpsol.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "disaster/instructor/coveragemapindex.h"
#include "disaster/instructor/coverageprogram.h"
#include "disaster/disastersolver.h"
#include "disaster/instructor/firstcoverbyprogram.h"
#include "disaster/instructor/frontiercover.h"
#include "disaster/settledcoverage.h"

namespace {

using Network = Map<std::string, Set<std::string>>;
using Edges = std::vector<std::pair<int, int>>;

// "Caa", "Cab", ...: names that sort as their indexes do.
std::string cityName(int index) {
    std::string name = "C";
    for (int place = 2; place >= 0; --place) {
        int digit = index;
        for (int p = 0; p < place; ++p) {
            digit /= 26;
        }
        name += static_cast<char>('a' + digit % 26);
    }
    return name;
}

// Names in a scrambled order, so the search order is not the index order.
Network mapOf(int cities, const Edges& edges, unsigned seed) {
    std::vector<int> label(cities);
    for (int i = 0; i < cities; ++i) {
        label[i] = i;
    }
    std::mt19937 rng(seed);
    std::shuffle(label.begin(), label.end(), rng);
    Network net;
    for (int i = 0; i < cities; ++i) {
        net[cityName(label[i])];
    }
    for (const auto& [a, b] : edges) {
        if (a != b) {
            net[cityName(label[a])].add(cityName(label[b]));
            net[cityName(label[b])].add(cityName(label[a]));
        }
    }
    return net;
}

Edges randomEdges(int cities, int roads, unsigned seed) {
    std::mt19937 rng(seed);
    std::set<std::pair<int, int>> chosen;
    std::uniform_int_distribution<int> pick(0, cities - 1);
    const int most = cities * (cities - 1) / 2;
    while (static_cast<int>(chosen.size()) < std::min(roads, most)) {
        const int a = pick(rng);
        const int b = pick(rng);
        if (a != b) {
            chosen.insert({std::min(a, b), std::max(a, b)});
        }
    }
    return Edges(chosen.begin(), chosen.end());
}

Edges cycle(int cities, int from = 0) {
    Edges edges;
    for (int i = 0; i < cities; ++i) {
        edges.emplace_back(from + i, from + (i + 1) % cities);
    }
    return edges;
}

Edges grid(int width, int height) {
    Edges edges;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (x + 1 < width) {
                edges.emplace_back(y * width + x, y * width + x + 1);
            }
            if (y + 1 < height) {
                edges.emplace_back(y * width + x, (y + 1) * width + x);
            }
        }
    }
    return edges;
}

// A grid with one diagonal in each square: planar, every face a triangle, like
// counties that meet three at a corner.
Edges countyLike(int width, int height) {
    Edges edges = grid(width, height);
    for (int y = 0; y + 1 < height; ++y) {
        for (int x = 0; x + 1 < width; ++x) {
            edges.emplace_back(y * width + x, (y + 1) * width + x + 1);
        }
    }
    return edges;
}

Edges complete(int cities) {
    Edges edges;
    for (int a = 0; a < cities; ++a) {
        for (int b = a + 1; b < cities; ++b) {
            edges.emplace_back(a, b);
        }
    }
    return edges;
}

Edges completeBipartite(int left, int right) {
    Edges edges;
    for (int a = 0; a < left; ++a) {
        for (int b = 0; b < right; ++b) {
            edges.emplace_back(a, left + b);
        }
    }
    return edges;
}

Edges randomTree(int cities, unsigned seed) {
    std::mt19937 rng(seed);
    Edges edges;
    for (int i = 1; i < cities; ++i) {
        edges.emplace_back(std::uniform_int_distribution<int>(0, i - 1)(rng), i);
    }
    return edges;
}

Edges star(int leaves) {
    Edges edges;
    for (int i = 1; i <= leaves; ++i) {
        edges.emplace_back(0, i);
    }
    return edges;
}

// Twins: pairs of cities with the same neighbours (and joined to each other), so
// many stockpile sets of one size cover the same cities.
Edges twins(int pairs) {
    Edges edges;
    for (int p = 0; p < pairs; ++p) {
        edges.emplace_back(2 * p, 2 * p + 1);
        const int next = (p + 1) % pairs;
        for (const int a : {2 * p, 2 * p + 1}) {
            for (const int b : {2 * next, 2 * next + 1}) {
                edges.emplace_back(a, b);
            }
        }
    }
    return edges;
}

// Cycles of five: the linear relaxation covers each with 5/3 stockpiles, a cover
// needs 2, so the relaxation's optimum is fractional throughout.
Edges fiveCycles(int count) {
    Edges edges;
    for (int c = 0; c < count; ++c) {
        const Edges one = cycle(5, 5 * c);
        edges.insert(edges.end(), one.begin(), one.end());
    }
    return edges;
}

Edges joined(Edges a, int shift, const Edges& b) {
    for (const auto& [x, y] : b) {
        a.emplace_back(x + shift, y + shift);
    }
    return a;
}

// Random cubic map: every city has three roads. Its relaxation is 1/4 per city
// while covers need more: hard for bounds from the relaxation.
Edges cubic(int cities, unsigned seed) {
    std::mt19937 rng(seed);
    while (true) {
        std::vector<int> ends;
        for (int i = 0; i < cities; ++i) {
            ends.insert(ends.end(), {i, i, i});
        }
        std::shuffle(ends.begin(), ends.end(), rng);
        std::set<std::pair<int, int>> chosen;
        bool simple = true;
        for (std::size_t k = 0; k < ends.size() && simple; k += 2) {
            const auto edge =
                std::make_pair(std::min(ends[k], ends[k + 1]), std::max(ends[k], ends[k + 1]));
            simple = edge.first != edge.second && chosen.insert(edge).second;
        }
        if (simple) {
            return Edges(chosen.begin(), chosen.end());
        }
    }
}

struct MapCase {
    std::string kind;
    int cities;
    Edges edges;
};

std::vector<std::string> citiesOf(const Network& net) {
    std::vector<std::string> names;
    for (const std::string& city : net) {
        names.push_back(city);
    }
    return names;
}

bool covers(const Network& net, const Set<std::string>& stockpiles) {
    for (const std::string& city : net) {
        bool reached = stockpiles.contains(city);
        for (const std::string& neighbour : net.get(city)) {
            reached = reached || stockpiles.contains(neighbour);
        }
        if (!reached) {
            return false;
        }
    }
    return true;
}

// The fewest stockpiles by trying every subset, smallest first.
int bruteForceMinimum(const Network& net) {
    const std::vector<std::string> names = citiesOf(net);
    const int n = static_cast<int>(names.size());
    int best = n;
    for (unsigned mask = 0; mask < (1u << n); ++mask) {
        const int size = __builtin_popcount(mask);
        if (size >= best) {
            continue;
        }
        Set<std::string> chosen;
        for (int i = 0; i < n; ++i) {
            if ((mask >> i) & 1u) {
                chosen.add(names[i]);
            }
        }
        if (covers(net, chosen)) {
            best = size;
        }
    }
    return best;
}

bool plainSearch(const Network& net, int count, Set<std::string>& stockpiles) {
    Set<std::string> everyCity;
    for (const std::string& city : net) {
        everyCity.add(city);
    }
    return canCoverRemainingUnpruned(net, count, stockpiles, everyCity);
}

struct BinarySearch {
    int answer = 0;
    Set<std::string> best;
    std::vector<int> countsTried;
};

// The driver's binary search over counts.
BinarySearch binarySearch(int cities, const std::function<bool(int, Set<std::string>&)>& search) {
    BinarySearch result;
    int low = 0;
    int high = cities;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        result.countsTried.push_back(mid);
        Set<std::string> stockpiles;
        if (search(mid, stockpiles)) {
            high = mid;
            result.best = stockpiles;
        } else {
            low = mid + 1;
        }
    }
    result.answer = low;
    return result;
}

std::vector<MapCase> smallCases() {
    std::vector<MapCase> cases = {
        {"empty map", 0, {}},
        {"single city", 1, {}},
        {"isolated cities", 6, {}},
        {"star of 9", 10, star(9)},
        {"path of 12 (a tree)", 12, grid(12, 1)},
        {"random tree of 15", 15, randomTree(15, 3)},
        {"odd cycle of 13", 13, cycle(13)},
        {"even cycle of 12", 12, cycle(12)},
        {"grid 4x4", 16, grid(4, 4)},
        {"county-like 5x3", 15, countyLike(5, 3)},
        {"complete 8", 8, complete(8)},
        {"complete bipartite 3+5", 8, completeBipartite(3, 5)},
        {"complete bipartite 1+1 and a cycle of 7", 9, joined({{0, 1}}, 2, cycle(7))},
        {"twin neighbourhoods of 7 pairs", 14, twins(7)},
        {"three cycles of five", 15, fiveCycles(3)},
        {"cubic 16", 16, cubic(16, 5)},
        {"union: star, isolated, triangle", 12, joined(star(5), 8, complete(3))},
    };
    for (unsigned seed = 1; seed <= 6; ++seed) {
        cases.push_back({"random sparse 16 #" + std::to_string(seed), 16,
                         randomEdges(16, 16 + static_cast<int>(seed), seed)});
        cases.push_back({"random dense 12 #" + std::to_string(seed), 12,
                         randomEdges(12, 30 + 3 * static_cast<int>(seed), 100 + seed)});
    }
    return cases;
}

// Every count the binary search tries gets the plain search's verdict, and it ends
// on the brute-force minimum with the plain search's set at that count.
TEST(DisasterMinimum, SettledCountsMatchThePlainSearchOnSmallMaps) {
    for (const MapCase& c : smallCases()) {
        SCOPED_TRACE(c.kind);
        const Network net = mapOf(c.cities, c.edges, 7);
        const int minimum = bruteForceMinimum(net);
        ASSERT_EQ(fewestStockpilesByProgram(net), minimum);

        std::vector<int> searched;
        SettledCoverage settled(net, [&](int count, Set<std::string>& found, CoverageObserver*) {
            searched.push_back(count);
            return canBeMadeDisasterReady(net, count, found);
        });
        ASSERT_EQ(settled.minimum(), minimum);
        // One search at most, at the minimum, and none when it is every city.
        EXPECT_EQ(searched, minimum < c.cities ? std::vector<int>{minimum} : std::vector<int>{});

        const BinarySearch fast = binarySearch(c.cities, [&](int count, Set<std::string>& found) {
            return settled.search(count, found);
        });
        const BinarySearch plain = binarySearch(c.cities, [&](int count, Set<std::string>& found) {
            return plainSearch(net, count, found);
        });
        EXPECT_EQ(fast.answer, minimum);
        EXPECT_EQ(fast.countsTried, plain.countsTried);
        EXPECT_EQ(fast.best, plain.best);
        if (minimum < c.cities) {
            EXPECT_EQ(fast.best.size(), minimum);
        } else {
            EXPECT_TRUE(fast.best.isEmpty());
        }
    }
}

// The line A-B-C-D-E with two stockpiles, by hand: the plain search covers A with A,
// then C with B (nothing left for E), with C (E left), then with D: {A, D}, though
// {B, D} and {B, E} cover it too. One stockpile covers nothing of it.
TEST(DisasterMinimum, TheProgramWalksThePlainSearchsPathToItsFirstSet) {
    Network net;
    const std::vector<std::string> line = {"A", "B", "C", "D", "E"};
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        net[line[i]].add(line[i + 1]);
        net[line[i + 1]].add(line[i]);
    }
    const std::optional<Set<std::string>> two = firstCoverByProgram(net, 2);
    ASSERT_TRUE(two.has_value());
    EXPECT_EQ(*two, Set<std::string>({"A", "D"}));
    EXPECT_FALSE(firstCoverByProgram(net, 1).has_value());
    net["F"].add("A");  // a road listed at one end only
    EXPECT_FALSE(firstCoverByProgram(net, 3).has_value());
}

// Where the set at the minimum may come from the program, it is the plain search's
// set. These maps are settled before any count is searched, so the search given to
// SettledCoverage runs at the minimum at most (the quick first try for its set).
TEST(DisasterMinimum, TheProgramsSetAtTheMinimumIsThePlainSearchsOnSmallMaps) {
    for (const MapCase& c : smallCases()) {
        SCOPED_TRACE(c.kind);
        const Network net = mapOf(c.cities, c.edges, 7);
        const int minimum = bruteForceMinimum(net);
        std::vector<int> searched;
        SettledCoverage settled(
            net,
            [&](int count, Set<std::string>& found, CoverageObserver* interrupt) {
                searched.push_back(count);
                return canBeMadeDisasterReady(net, count, found, interrupt);
            },
            SettledCoverage::SetAtMinimum::ByProgram);
        ASSERT_EQ(settled.minimum(), minimum);
        EXPECT_EQ(searched, minimum < c.cities ? std::vector<int>{minimum} : std::vector<int>{});
        if (minimum < c.cities) {
            Set<std::string> fromProgram;
            Set<std::string> plain;
            ASSERT_TRUE(settled.search(minimum, fromProgram));
            ASSERT_TRUE(plainSearch(net, minimum, plain));
            EXPECT_EQ(fromProgram, plain);
            // These maps are quick for the search, so the walk is asked here itself.
            EXPECT_EQ(firstCoverByProgram(net, minimum), std::optional<Set<std::string>>(plain));
        }
    }
}

// A map with a road listed at one end only is left to the search itself.
TEST(DisasterMinimum, OneWayRoadIsLeftToTheSearch) {
    Network net;
    net["A"].add("B");
    net["B"];
    net["C"].add("B");
    net["B"].add("C");
    EXPECT_FALSE(fewestStockpilesByProgram(net).has_value());
    net["D"].add("Elsewhere");  // a road to a name that is no city
    EXPECT_FALSE(fewestStockpilesByProgram(net).has_value());
}

// ---- the frontier tables of narrow maps ----

// Every small map is narrow enough for the tables: the fewest stockpiles by brute
// force, and at the minimum and one above it the plain search's set (none below).
TEST(FrontierCover, MatchesBruteForceAndThePlainSearchOnSmallMaps) {
    for (const MapCase& c : smallCases()) {
        SCOPED_TRACE(c.kind);
        const Network net = mapOf(c.cities, c.edges, 7);
        CoverageMapIndex index;
        ASSERT_TRUE(indexTwoWayMap(net, index));
        FrontierCover frontier(index);
        ASSERT_TRUE(frontier.usable());
        const int minimum = bruteForceMinimum(net);
        EXPECT_EQ(frontier.fewest(), minimum);
        for (const int count : {minimum - 1, minimum, minimum + 1}) {
            if (count < 0 || count > c.cities) {
                continue;
            }
            Set<std::string> plain;
            const bool enough = plainSearch(net, count, plain);
            EXPECT_EQ(frontier.firstCover(count),
                      enough ? std::optional<Set<std::string>>(plain) : std::nullopt)
                << count << " stockpiles";
        }
    }
}

// Strips of 1 to 5 rows have known fewest stockpiles: a row of n needs ceil(n/3); two
// rows floor((n+2)/2); three floor((3n+4)/4); four n, or n+1 for n = 1, 2, 3, 5, 6, 9;
// five floor((6n+8)/5), or floor((6n+6)/5) for n = 2, 3, 7.
TEST(FrontierCover, KnowsTheFewestStockpilesOfStrips) {
    const auto known = [](int rows, int n) {
        switch (rows) {
            case 1:
                return (n + 2) / 3;
            case 2:
                return (n + 2) / 2;
            case 3:
                return (3 * n + 4) / 4;
            case 4:
                return n == 1 || n == 2 || n == 3 || n == 5 || n == 6 || n == 9 ? n + 1 : n;
            default:
                return n == 2 || n == 3 || n == 7 ? (6 * n + 6) / 5 : (6 * n + 8) / 5;
        }
    };
    for (int rows = 1; rows <= 5; ++rows) {
        for (const int n : {1, 2, 3, 5, 6, 7, 9, 10, 17, 40, 80}) {
            SCOPED_TRACE(std::to_string(rows) + " x " + std::to_string(n));
            const Network net = mapOf(rows * n, grid(n, rows), 3);
            CoverageMapIndex index;
            ASSERT_TRUE(indexTwoWayMap(net, index));
            FrontierCover frontier(index);
            ASSERT_TRUE(frontier.usable());
            const int fewest = frontier.fewest();
            EXPECT_EQ(fewest, known(rows, n));
            // The set is checked against the bounded search where that is quick.
            if (rows * n <= 30) {
                Set<std::string> searched;
                ASSERT_TRUE(canBeMadeDisasterReady(net, fewest, searched));
                EXPECT_EQ(frontier.firstCover(fewest), std::optional<Set<std::string>>(searched));
            } else {
                const std::optional<Set<std::string>> set = frontier.firstCover(fewest);
                ASSERT_TRUE(set.has_value());
                EXPECT_EQ(set->size(), fewest);
                EXPECT_TRUE(covers(net, *set));
            }
        }
    }
}

// A walk told to stop gives no set, rather than one it has not finished; the tables
// still answer afterwards.
TEST(FrontierCover, AWalkToldToStopGivesNoSet) {
    const Network net = mapOf(15, grid(5, 3), 2);
    CoverageMapIndex index;
    ASSERT_TRUE(indexTwoWayMap(net, index));
    FrontierCover frontier(index);
    ASSERT_TRUE(frontier.usable());
    const std::atomic<bool> stop{true};
    EXPECT_FALSE(frontier.firstCover(4, &stop).has_value());
    const std::optional<Set<std::string>> set = frontier.firstCover(4);  // 3 x 5 needs 4
    ASSERT_TRUE(set.has_value());
    EXPECT_EQ(set->size(), 4);
    EXPECT_TRUE(covers(net, *set));
}

// Too wide for the tables: a complete map of 14 has 13 cities open at once in any
// order, and a 12 x 12 grid at least 12.
TEST(FrontierCover, IsNotUsedOnWideMaps) {
    for (const auto& [kind, net] : std::vector<std::pair<std::string, Network>>{
             {"complete 14", mapOf(14, complete(14), 1)},
             {"grid 12x12", mapOf(144, grid(12, 12), 1)}}) {
        SCOPED_TRACE(kind);
        CoverageMapIndex index;
        ASSERT_TRUE(indexTwoWayMap(net, index));
        EXPECT_FALSE(FrontierCover(index).usable());
    }
}

// ---- larger maps against an integer program written here, solved by glpsol ----

// The same problem, in CPLEX LP format, and its optimum as glpsol reports it; -1
// when glpsol cannot be run or reports no optimum.
int glpsolMinimum(const Network& net, const std::string& stem) {
    const std::vector<std::string> names = citiesOf(net);
    const std::string lpPath = stem + ".lp";
    const std::string outPath = stem + ".out";
    {
        std::ofstream lp(lpPath);
        lp << "Minimize\n obj:";
        for (std::size_t i = 0; i < names.size(); ++i) {
            lp << (i == 0 ? " " : " + ") << names[i];
        }
        lp << "\nSubject To\n";
        for (const std::string& city : names) {
            lp << " cover_" << city << ": " << city;
            for (const std::string& neighbour : net.get(city)) {
                lp << " + " << neighbour;
            }
            lp << " >= 1\n";
        }
        lp << "Binary\n";
        for (const std::string& city : names) {
            lp << " " << city << "\n";
        }
        lp << "End\n";
    }
    const std::string command = "glpsol --lp " + lpPath + " -o " + outPath + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        return -1;
    }
    std::ifstream out(outPath);
    const std::string report((std::istreambuf_iterator<char>(out)),
                             std::istreambuf_iterator<char>());
    std::remove(lpPath.c_str());
    std::remove(outPath.c_str());
    std::smatch match;
    if (report.find("INTEGER OPTIMAL") == std::string::npos ||
        !std::regex_search(report, match, std::regex(R"(Objective:\s+obj = (\d+))"))) {
        return -1;
    }
    return std::stoi(match[1]);
}

std::vector<MapCase> largeCases() {
    return {
        {"random sparse 150", 150, randomEdges(150, 300, 11)},
        {"random sparse 200", 200, randomEdges(200, 400, 12)},
        {"random sparse 300", 300, randomEdges(300, 450, 13)},
        {"random sparse 400", 400, randomEdges(400, 600, 14)},
        {"county-like 15x10", 150, countyLike(15, 10)},
        {"random tree 300", 300, randomTree(300, 17)},
        {"five-cycles and a tree", 160, joined(fiveCycles(4), 20, randomTree(140, 15))},
        {"complete bipartite 4+150", 154, completeBipartite(4, 150)},
        {"twin neighbourhoods of 80 pairs", 160, twins(80)},
        // 150 cities on their own and a star of 10: the minimum, 151, is below the
        // number of cities, so the search runs at it
        {"isolated cities and a star", 161, joined({}, 150, star(10))},
    };
}

// The minimum matches glpsol's, and the set shown has that many cities and covers
// the whole map.
TEST(DisasterMinimum, LargeMapsMatchAnIndependentIntegerProgram) {
    int index = 0;
    for (const MapCase& c : largeCases()) {
        SCOPED_TRACE(c.kind);
        const Network net = mapOf(c.cities, c.edges, 21);
        const int expected =
            glpsolMinimum(net, testing::TempDir() + "coverage-" + std::to_string(index++));
        ASSERT_GT(expected, 0) << "glpsol (scripts/install-deps: glpk-utils) gave no optimum";

        SettledCoverage settled(net, [&net](int count, Set<std::string>& found, CoverageObserver*) {
            return canBeMadeDisasterReady(net, count, found);
        });
        ASSERT_EQ(settled.minimum(), expected);
        const BinarySearch result = binarySearch(c.cities, [&](int count, Set<std::string>& found) {
            return settled.search(count, found);
        });
        EXPECT_EQ(result.answer, expected);
        EXPECT_EQ(result.best.size(), expected);
        EXPECT_TRUE(covers(net, result.best));

        // The program's walk ends on the same set where it finishes in time.
        const std::optional<Set<std::string>> walked = firstCoverByProgram(net, expected);
        if (walked && expected < c.cities) {
            EXPECT_EQ(*walked, result.best);
        }

        // As choice 3 runs unwatched (the tables or the program first, beside the
        // searches, and the set from the race of the search and the walk): the same.
        SettledCoverage unwatched(
            net,
            [&net](int count, Set<std::string>& found, CoverageObserver* interrupt) {
                return canBeMadeDisasterReady(net, count, found, interrupt);
            },
            SettledCoverage::SetAtMinimum::ByProgram);
        const BinarySearch raced = binarySearch(c.cities, [&](int count, Set<std::string>& found) {
            return unwatched.search(count, found);
        });
        EXPECT_EQ(raced.answer, expected);
        EXPECT_EQ(raced.countsTried, result.countsTried);
        EXPECT_EQ(raced.best, result.best);
    }
}

}  // namespace
