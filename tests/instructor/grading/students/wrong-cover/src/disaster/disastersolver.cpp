// Covers the wrong way: the first uncovered city only ever gets a stockpile of its
// own, its neighbours are never tried, so where a neighbour would cover more the
// minimum it finds is too large.
#include "disaster/disastersolver.h"

#include <vector>

#include "watch/watchcall.h"

bool canBeMadeDisasterReady(const Map<std::string, Set<std::string>>& network, int numCities,
                            Set<std::string>& locations) {
    Set<std::string> allCities;
    for (const std::string& city : network) {
        allCities.add(city);
    }
    return canCoverRemaining(network, numCities, locations, allCities);
}

bool canCoverRemaining(const Map<std::string, Set<std::string>>& network, int allowed,
                       Set<std::string>& stockpiles, Set<std::string> uncovered) {
    WATCH_CALL(allowed, stockpiles, uncovered);
    if (uncovered.isEmpty()) {
        return WATCH_RESULT(true);
    }
    if (allowed <= 0) {
        return WATCH_RESULT(false);
    }
    const std::string target = uncovered.first();
    const std::vector<std::string> choices{target};
    for (const std::string& choice : choices) {
        Set<std::string> stillUncovered = uncovered;
        stillUncovered.remove(choice);
        for (const std::string& neighbour : network.get(choice)) {
            stillUncovered.remove(neighbour);
        }
        const bool hadIt = stockpiles.contains(choice);
        stockpiles.add(choice);
        if (canCoverRemaining(network, allowed - 1, stockpiles, stillUncovered)) {
            return WATCH_RESULT(true);
        }
        if (!hadIt) {
            stockpiles.remove(choice);
        }
    }
    return WATCH_RESULT(false);
}

bool canBeMadeDisasterReady(const Map<std::string, Set<std::string>>& network, int numCities,
                            Set<std::string>& locations, CoverageObserver* observer) {
    (void)observer;
    return canBeMadeDisasterReady(network, numCities, locations);
}
