#include "disaster/settledcoverage.h"

#include <utility>

#include "disaster/coverageprogram.h"

SettledCoverage::SettledCoverage(const Map<std::string, Set<std::string>>& network, Search search)
    : search_(std::move(search)), minimum_(fewestStockpilesByProgram(network)) {
    if (!minimum_ || *minimum_ >= network.size()) {
        return;  // no count at or above the minimum is ever tried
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
