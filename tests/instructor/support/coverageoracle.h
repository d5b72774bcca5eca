// An exact, independent answer to "can at most k stockpiles cover these cities of a
// two-way road map?", for checking the coverage solver on maps too large for its
// plain search. On maps of up to kOwnSearchCities cities it branches on the
// uncovered city with the fewest candidates and cuts with two simple bounds, none
// of which the solver uses; on larger maps that takes minutes, and it solves the
// integer program instead (GLPK's branch and cut, the method that gives the map
// files their solutions), checking every cover it returns.
//
//   CoverageOracle oracle(test.network);
//   std::optional<std::vector<std::string>> set = oracle.plainSearchAnswer(10);
#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <vector>

#include "collections/map.h"
#include "collections/set.h"

class CoverageOracle {
  public:
    static constexpr int kMaxCities = 256;
    static constexpr int kOwnSearchCities = 70;

    enum class Method { bySize, ownSearch, integerProgram };

    // The network must be two-way with at most kMaxCities cities (it throws
    // std::invalid_argument otherwise).
    explicit CoverageOracle(const Map<std::string, Set<std::string>>& network,
                            Method method = Method::bySize);

    // Can at most `count` stockpiles cover every city?
    bool canCoverAll(int count) const;

    // The stockpile set the plain backtracking search reports for `count`, in
    // ascending order, or nothing when it fails. The plain search tries every branch,
    // so a branch succeeds exactly when the cities it leaves uncovered can be
    // covered with the count left; walking the plain order and asking that question
    // at each candidate reaches the set it reports without its exponential cost.
    std::optional<std::vector<std::string>> plainSearchAnswer(int count) const;

  private:
    using Cities = std::bitset<kMaxCities>;

    bool feasible(const Cities& uncovered, int count) const;
    bool searchFeasible(const Cities& uncovered, int count) const;
    int smallestCover(const Cities& uncovered) const;

    std::vector<std::string> names_;  // ascending
    std::vector<Cities> hood_;        // per city: itself and its neighbours
    Cities everyCity_;
    bool integerProgram_ = false;
};
