// Exact covers of long, narrow maps (strips, ladders, grids a few cities wide) by
// dynamic programming over the cities one at a time, in an order that keeps few of
// them "open" at once: a city is open from its turn until the turn of its last
// neighbour, and only the open cities' state matters to the cities still to come.
// There each city is in one of three states: a stockpile, covered without one, or
// not covered yet. Maps where an integer program branches for minutes are settled
// here in milliseconds, as long as no more than kMostOpen cities are open at once.
//
//   FrontierCover frontier(index);
//   if (frontier.usable()) {
//       const int fewest = frontier.fewest();
//       std::optional<Set<std::string>> set = frontier.firstCover(fewest);
//   }
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "collections/set.h"
#include "disaster/instructor/coveragemapindex.h"

class FrontierCover {
  public:
    // The most cities open at once that the tables are kept for (3^11 states at a
    // turn), and the most states of all turns together (per direction, 4 bytes each).
    static constexpr int kMostOpen = 11;
    static constexpr long long kMostStates = 8'000'000;

    // Plans the order (and builds the tables when usable). `index` must outlive this.
    explicit FrontierCover(const CoverageMapIndex& index);

    // Whether some order keeps the tables within kMostOpen and kMostStates; nothing
    // else works when not.
    bool usable() const { return usable_; }

    // The states of all turns' tables together, when usable: fewest() takes time in
    // proportion (about 2 ms a million states here).
    long long states() const { return states_; }

    // The fewest stockpiles that cover every city.
    int fewest();

    // The set the plain search (canCoverRemainingUnpruned) finds with `count`
    // stockpiles, or nothing when no cover of `count` exists or `stop` (when given)
    // is set before the set is found: the walk and the tables look at it at every
    // choice and every turn.
    std::optional<Set<std::string>> firstCover(int count, const std::atomic<bool>* stop = nullptr);

  private:
    // One turn: the city whose turn it is, and how the open cities before it map to
    // the open cities after it.
    struct Turn {
        int city = 0;
        int before = 0;             // cities open before the turn
        int after = 0;              // cities open after it
        std::vector<char> touches;  // per open city before: a neighbour of `city`
        std::vector<int> moves;     // per open city before: its place after, or -1 (closes)
        int cityPlace = -1;         // the city's own place after, or -1 (closes at once)
    };

    bool planOrder();
    std::vector<int> orderFrom(int start) const;
    // How wide an order's tables are: the most cities open at once, and the states
    // of all its turns' tables together.
    struct Width {
        int mostOpen = 0;
        long long states = 0;
    };
    Width widthOf(const std::vector<int>& order) const;
    void buildTurns(const std::vector<int>& order);
    template <typename Visit>
    void eachMove(const Turn& turn, int state, Visit visit) const;
    void extendForward(int upTo);
    void extendBackward(int downTo);
    int cheapestWith(int city);
    void force(int city, bool on);
    bool stopped() const { return stop_ != nullptr && stop_->load(std::memory_order_relaxed); }

    const CoverageMapIndex& index_;
    bool usable_ = false;
    long long states_ = 0;
    const std::atomic<bool>* stop_ = nullptr;  // firstCover's: the tables stop growing
    std::vector<Turn> turns_;
    std::vector<int> turnOf_;   // per city: its turn
    std::vector<char> forced_;  // per city: must hold a stockpile
    std::vector<int> power_;    // 3^k
    // forward_[t][state]: the fewest stockpiles among the cities of turns before t,
    // every city that closed covered, the open ones in `state`; backward_[t][state]:
    // the fewest among the cities of turn t on that leave every city covered.
    // Only the tables up to forwardValid_, and from backwardValid_ on, are up to date
    // with forced_: the rest are worked out when asked for.
    std::vector<std::vector<int>> forward_;
    std::vector<std::vector<int>> backward_;
    int forwardValid_ = 0;
    int backwardValid_ = 0;
};
