#include "disaster/settledcoverage.h"

#include <chrono>
#include <utility>

#include "disaster/coverageobserver.h"
#include "disaster/coverageprogram.h"
#include "disaster/disastersolver.h"
#include "disaster/firstcoverbyprogram.h"

namespace {

// How long the bounded search at the minimum runs before the program's walk is asked
// for the same set instead: most maps are done well within it, and on the maps the
// search finds hard the walk is many times faster.
constexpr auto kSearchFirst = std::chrono::milliseconds(150);

struct SearchTookTooLong {};

// Ends a search, by throwing SearchTookTooLong from one of its steps, once it has
// run past its time. The clock is read every 64 steps.
class SearchDeadline : public CoverageObserver {
  public:
    using Clock = std::chrono::steady_clock;
    explicit SearchDeadline(Clock::duration after) : deadline_(Clock::now() + after) {}

    void cityPushed(const std::string&, int, int) override { step(); }
    void branchCut(int, int) override { step(); }

  private:
    void step() {
        if ((++steps_ & 63u) == 0 && Clock::now() > deadline_) {
            throw SearchTookTooLong{};
        }
    }

    Clock::time_point deadline_;
    unsigned steps_ = 0;
};

// A map whose program took longer than this to settle its minimum is one where each
// of the walk's solves is slow too: the walk would give up and only delay the search.
constexpr auto kSlowProgram = std::chrono::milliseconds(250);

// The plain search's set at `minimum` where it comes quickly: from the bounded search
// if that is done within kSearchFirst, else, where the program was quick, from its
// walk (see firstCoverByProgram for why it is the same set). Nothing when neither
// gives it.
std::optional<Set<std::string>> quickSetAt(const Map<std::string, Set<std::string>>& network,
                                           int minimum,
                                           std::chrono::steady_clock::duration program) {
    try {
        SearchDeadline deadline(kSearchFirst);
        Set<std::string> found;
        if (canBeMadeDisasterReady(network, minimum, found, &deadline)) {
            return found;
        }
        return std::nullopt;
    } catch (const SearchTookTooLong&) {
        if (program > kSlowProgram) {
            return std::nullopt;
        }
        return firstCoverByProgram(network, minimum);
    }
}

// The fewest stockpiles by the program, and how long it took to say.
std::optional<int> timedMinimum(const Map<std::string, Set<std::string>>& network,
                                std::chrono::steady_clock::duration& took) {
    const auto start = std::chrono::steady_clock::now();
    std::optional<int> fewest = fewestStockpilesByProgram(network);
    took = std::chrono::steady_clock::now() - start;
    return fewest;
}

}  // namespace

SettledCoverage::SettledCoverage(const Map<std::string, Set<std::string>>& network, Search search,
                                 SetAtMinimum from)
    : search_(std::move(search)), minimum_(timedMinimum(network, programTime_)) {
    if (!minimum_ || *minimum_ >= network.size()) {
        return;  // no count at or above the minimum is ever tried
    }
    if (from == SetAtMinimum::ByProgram) {
        // The plain search's own set, as the search below would find it; its size is
        // the minimum, as no smaller cover exists.
        std::optional<Set<std::string>> set = quickSetAt(network, *minimum_, programTime_);
        if (set && set->size() == *minimum_) {
            atMinimum_ = std::move(*set);
            return;
        }
    }
    // The search is complete, and a cover of *minimum_ cities exists (the program's
    // own, checked on the map), so it succeeds here; as no smaller cover exists, its
    // set has exactly *minimum_ cities. Anything else means the program was wrong:
    // then every count gets its own search, as without the program.
    if (!search_(*minimum_, atMinimum_) || atMinimum_.size() != *minimum_) {
        minimum_.reset();
        atMinimum_.clear();
    }
}

bool SettledCoverage::search(int count, Set<std::string>& stockpiles) const {
    if (!minimum_) {
        return search_(count, stockpiles);
    }
    // Exact both ways: a count below the minimum cannot cover every city, as the
    // program proved; a count at or above it can, with the minimum's own set.
    if (count == *minimum_) {
        stockpiles = atMinimum_;
    }
    return count >= *minimum_;
}
