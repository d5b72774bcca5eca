// The counts of the minimum search (menu choice 3) answered from one integer
// program rather than one search each. The program settles the fewest stockpiles
// k; a count is enough exactly when it is at least k. Only the search at k itself
// is run, once, for its set: the binary search keeps the set of the last count that
// succeeds, which is always k when k is below the number of cities. Where no one
// watches that search, the set can come from the program too (firstCoverByProgram:
// the same set, without the search's time on maps it finds hard).
//
//   SettledCoverage settled(map.network, search, SettledCoverage::SetAtMinimum::ByProgram);
//   if (settled.search(mid, stockpiles)) { high = mid; best = stockpiles; }
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "collections/map.h"
#include "collections/set.h"

class SettledCoverage {
  public:
    // The search a count would otherwise get: canBeMadeDisasterReady, watched or not.
    using Search = std::function<bool(int count, Set<std::string>& stockpiles)>;
    // Where the set at the minimum comes from: `search` itself (so that a watched
    // search is the one replayed), or the program first, `search` only where the
    // program gives no set.
    enum class SetAtMinimum { BySearch, ByProgram };

    // Solves the program and, when it applies, finds the set at its minimum.
    SettledCoverage(const Map<std::string, Set<std::string>>& network, Search search,
                    SetAtMinimum from = SetAtMinimum::BySearch);

    // The verdict of `search` for `count`. At the minimum, or for every count when
    // the program did not settle one, `stockpiles` gets the set `search` finds; for
    // counts above the minimum it is left empty, as no binary search keeps it.
    bool search(int count, Set<std::string>& stockpiles) const;

    // The fewest stockpiles, when the program settled them.
    const std::optional<int>& minimum() const { return minimum_; }

  private:
    std::chrono::steady_clock::duration programTime_{};  // how long the program took
    Search search_;
    std::optional<int> minimum_;
    Set<std::string> atMinimum_;  // what `search_` found for *minimum_
};
