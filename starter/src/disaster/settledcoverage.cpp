#include "disaster/settledcoverage.h"

#include <utility>

// In this copy nothing settles a count: every count the minimum search tries is
// answered by your own solver.
SettledCoverage::SettledCoverage(const Map<std::string, Set<std::string>>& network, Search search,
                                 SetAtMinimum from, Race race)
    : network_(network), search_(std::move(search)), from_(from), race_(std::move(race)) {}

SettledCoverage::~SettledCoverage() = default;

bool SettledCoverage::search(int count, Set<std::string>& stockpiles) {
    return search_(count, stockpiles, nullptr);
}
