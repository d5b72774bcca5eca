// The linear relaxation's charges on maps whose relaxed optimum is known by hand: the
// charges must sum to that optimum (a weaker sum makes a slow search, a stronger one a
// wrong minimum) and leave every stockpile charged at most 1, and the fractional
// stockpiles must cover every uncovered city.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "disaster/instructor/coveragerelaxation.h"

namespace {

struct RelaxationCase {
    std::string name;
    int cities;
    std::vector<std::pair<int, int>> roads;
    std::vector<int> uncovered;  // empty: every city
    double optimum;
};

// Candidates of each city: itself and its neighbours, in offsets/candidates form.
struct Candidates {
    std::vector<int> offsets;
    std::vector<int> candidates;
};

Candidates candidatesOf(int cities, const std::vector<std::pair<int, int>>& roads) {
    std::vector<std::vector<int>> reach(cities);
    for (int city = 0; city < cities; ++city) {
        reach[city].push_back(city);
    }
    for (const auto& road : roads) {
        reach[road.first].push_back(road.second);
        reach[road.second].push_back(road.first);
    }
    Candidates result{{0}, {}};
    for (const auto& list : reach) {
        result.candidates.insert(result.candidates.end(), list.begin(), list.end());
        result.offsets.push_back(static_cast<int>(result.candidates.size()));
    }
    return result;
}

TEST(CoverageRelaxation, ChargesSumToTheRelaxedOptimumAndNoStockpilePaysMoreThanOne) {
    const std::vector<RelaxationCase> cases = {
        // every closed neighbourhood of a 5-cycle has 3 cities: a third on each, 5/3 in all
        {"five-cycle", 5, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}}, {}, 5.0 / 3.0},
        // one stockpile at the centre covers the whole star
        {"star", 5, {{0, 1}, {0, 2}, {0, 3}, {0, 4}}, {}, 1.0},
        // cities without roads each need their own
        {"three isolated cities", 3, {}, {}, 3.0},
        // two roads apart, the ends of a path share no candidate: 2
        {"ends of a five-city path", 5, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}, {0, 4}, 2.0},
        // a single uncovered city of the cycle needs one stockpile
        {"one city of the five-cycle", 5, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}}, {2}, 1.0},
    };
    for (const RelaxationCase& c : cases) {
        const Candidates map = candidatesOf(c.cities, c.roads);
        std::vector<char> uncovered(c.cities, c.uncovered.empty() ? 1 : 0);
        for (int city : c.uncovered) {
            uncovered[city] = 1;
        }
        CoverageRelaxation relaxation(map.offsets, map.candidates);
        std::vector<double> charges;
        std::vector<double> amounts;
        std::vector<int> basis;
        ASSERT_TRUE(relaxation.solve(uncovered, nullptr, charges, amounts, basis)) << c.name;

        EXPECT_NEAR(c.optimum, std::accumulate(charges.begin(), charges.end(), 0.0), 1e-9)
            << c.name;
        EXPECT_NEAR(c.optimum, std::accumulate(amounts.begin(), amounts.end(), 0.0), 1e-9)
            << c.name;
        for (int city = 0; city < c.cities; ++city) {
            double load = 0;
            double cover = 0;
            for (int at = map.offsets[city]; at < map.offsets[city + 1]; ++at) {
                load += charges[map.candidates[at]];
                cover += amounts[map.candidates[at]];
            }
            EXPECT_GE(charges[city], 0.0) << c.name << ", city " << city;
            EXPECT_LE(load, 1.0 + 1e-9) << c.name << ", stockpile at " << city;
            if (uncovered[city] != 0) {
                EXPECT_GE(cover, 1.0 - 1e-9) << c.name << ", city " << city;
            } else {
                EXPECT_EQ(0.0, charges[city]) << c.name << ", covered city " << city;
            }
        }
    }
}

// Solved again from the basis of a larger set, the relaxation gives the smaller set's own
// optimum, not the larger one's.
TEST(CoverageRelaxation, ASolveFromAnEarlierBasisGivesTheNewOptimum) {
    const Candidates map = candidatesOf(5, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}});
    CoverageRelaxation relaxation(map.offsets, map.candidates);
    std::vector<double> charges;
    std::vector<double> amounts;
    std::vector<int> basis;
    ASSERT_TRUE(relaxation.solve(std::vector<char>(5, 1), nullptr, charges, amounts, basis));
    const std::vector<int> start = basis;
    ASSERT_TRUE(relaxation.solve({1, 0, 1, 0, 0}, &start, charges, amounts, basis));
    // A stockpile at city 1 reaches both 0 and 2.
    EXPECT_NEAR(1.0, std::accumulate(charges.begin(), charges.end(), 0.0), 1e-9);
}

// Charges that leave a stockpile paying more than 1 give a wrong minimum: on a
// ring of five, where two stockpiles cover every city, 0.45 on each city sums to
// 2.25, which rounds up to 3 stockpiles. Made valid they are scaled by the worst
// load (each stockpile reaches 3 cities: 1.35) to 1/3 each, 5/3 in all, which
// rounds up to 2. Charges already valid are kept as they are.
TEST(CoverageRelaxation, UnsoundChargesAreScaledBackToASoundMinimum) {
    const Candidates ring = candidatesOf(5, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}});
    std::vector<double> charges(5, 0.45);
    EXPECT_EQ(3, std::ceil(std::accumulate(charges.begin(), charges.end(), 0.0)));
    CoverageRelaxation::makeValid(ring.offsets, ring.candidates, charges);
    for (const double charge : charges) {
        EXPECT_NEAR(1.0 / 3.0, charge, 1e-12);
    }
    EXPECT_EQ(2, std::ceil(std::accumulate(charges.begin(), charges.end(), 0.0) - 1e-9));

    // Valid already (the centre of a star reaches all five cities: 5 * 0.2 = 1).
    const Candidates star = candidatesOf(5, {{0, 1}, {0, 2}, {0, 3}, {0, 4}});
    std::vector<double> fifths(5, 0.2);
    CoverageRelaxation::makeValid(star.offsets, star.candidates, fifths);
    EXPECT_EQ(fifths, std::vector<double>(5, 0.2));
}

}  // namespace
