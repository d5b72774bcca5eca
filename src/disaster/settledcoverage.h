// The counts of the minimum search (menu choice 3) answered from one integer
// program rather than one search each. The program settles the fewest stockpiles
// k; a count is enough exactly when it is at least k. Only the search at k itself
// is run, once, for its set: the binary search keeps the set of the last count that
// succeeds, which is always k when k is below the number of cities. Where no one
// watches that search, the set can come from the program too (firstCoverByProgram:
// the same set, without the search's time on maps it finds hard).
//
// The program gets kProgramLimitMs before any count is searched; nearly every map is
// settled by then. Where no one watches, a program still running goes on beside the
// searches, on a thread of its own: each count is searched meanwhile, and a search
// still going when the program settles the minimum is ended and answered from it. So
// whichever of the two is quicker on a map decides its time, and every verdict is one
// of the two exact ones.
//
//   SettledCoverage settled(map.network, search, SettledCoverage::SetAtMinimum::ByProgram);
//   if (settled.search(mid, stockpiles)) { high = mid; best = stockpiles; }
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "collections/map.h"
#include "collections/set.h"
#include "disaster/backgroundsolve.h"
#include "disaster/coverageobserver.h"
#include "disaster/solvelimit.h"

class SettledCoverage {
  public:
    // The search a count would otherwise get: canBeMadeDisasterReady, watched or not.
    // `interrupt`, when not null, must get the search's steps (as an observer it
    // wraps): it ends the search by throwing once the program has answered instead.
    using Search =
        std::function<bool(int count, Set<std::string>& stockpiles, CoverageObserver* interrupt)>;
    // Where the set at the minimum comes from: `search` itself (so that a watched
    // search is the one replayed, and the program never runs beside it), or the
    // program first, `search` only where the program gives no set.
    enum class SetAtMinimum { BySearch, ByProgram };

    using Network = Map<std::string, Set<std::string>>;
    // How the program and the searches share the time where no one watches.
    struct Race {
        // How long the program runs before the first count is searched.
        std::chrono::milliseconds programFirst{kProgramLimitMs};
        // How long the search at the minimum runs alone, at most, before the
        // program's walk starts beside it: most maps are done well within it. A map
        // the program settled sooner gives it only as long as the program took, as
        // the walk's solves are quick there too.
        std::chrono::milliseconds searchFirst{150};
        // The program: empty for the frontier tables where the map is narrow (see
        // FrontierCover), else fewestStockpilesByProgram; or a stand-in in tests.
        std::function<std::optional<int>(const Network&, const SolveLimit&)> program;
    };

    // Solves the program and, when it applies, finds the set at its minimum.
    // `network` must outlive this.
    SettledCoverage(const Network& network, Search search, SetAtMinimum from, Race race);
    SettledCoverage(const Network& network, Search search,
                    SetAtMinimum from = SetAtMinimum::BySearch)
        : SettledCoverage(network, std::move(search), from, Race{}) {}
    ~SettledCoverage();
    SettledCoverage(const SettledCoverage&) = delete;
    SettledCoverage& operator=(const SettledCoverage&) = delete;

    // The verdict of `search` for `count`. At the minimum, or for every count when
    // the program did not settle one, `stockpiles` gets the set `search` finds; for
    // counts above the minimum it is left empty, as no binary search keeps it.
    bool search(int count, Set<std::string>& stockpiles);

    // The fewest stockpiles, when the program has settled them.
    const std::optional<int>& minimum() const { return minimum_; }

  private:
    using Program = BackgroundSolve<std::optional<int>>;

    void settle(int minimum);
    bool agreesWithSearches(int minimum) const;
    std::optional<Set<std::string>> quickSetAt(int minimum);
    bool searchBesideProgram(int count, Set<std::string>& stockpiles);
    void takeProgramsAnswer();

    const Network& network_;
    Search search_;
    SetAtMinimum from_;
    Race race_;
    std::unique_ptr<Program> program_;  // while it runs beside the searches
    std::chrono::steady_clock::time_point programStart_;
    std::chrono::steady_clock::duration programTime_{};  // how long it took to answer
    std::optional<int> minimum_;
    Set<std::string> atMinimum_;  // what `search_` finds for *minimum_
    // The verdicts of the counts searched while the program ran.
    std::map<int, Set<std::string>> enough_;  // the count, and the set found for it
    std::vector<int> tooFew_;
};
