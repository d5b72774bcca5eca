// The coverage solver on small maps whose answers follow from its search order.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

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

}  // namespace
