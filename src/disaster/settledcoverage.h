// The counts of the minimum search (menu choice 3) answered from one integer
// program rather than one search each. The program settles the fewest stockpiles
// k; a count is enough exactly when it is at least k. Only the search at k itself
// is run, once, for its set: the binary search keeps the set of the last count that
// succeeds, which is always k when k is below the number of cities.
//
//   SettledCoverage settled(map.network, search);
//   if (settled.search(mid, stockpiles)) { high = mid; best = stockpiles; }
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "collections/map.h"
#include "collections/set.h"

class SettledCoverage {
  public:
    // The search a count would otherwise get: canBeMadeDisasterReady, watched or not.
    using Search = std::function<bool(int count, Set<std::string>& stockpiles)>;

    // Solves the program and, when it applies, runs `search` once at its minimum.
    SettledCoverage(const Map<std::string, Set<std::string>>& network, Search search);

    // The verdict of `search` for `count`. At the minimum, or for every count when
    // the program did not settle one, `stockpiles` gets the set `search` finds; for
    // counts above the minimum it is left empty, as no binary search keeps it.
    bool search(int count, Set<std::string>& stockpiles) const;

    // The fewest stockpiles, when the program settled them.
    const std::optional<int>& minimum() const { return minimum_; }

  private:
    Search search_;
    std::optional<int> minimum_;
    Set<std::string> atMinimum_;  // what `search_` found for *minimum_
};
