// Delivered renamed inside a zip-like folder (DisasterSolver.CPP): a correct
// coverage search trying candidates from the last name to the first.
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
    Set<std::string> choices = network.get(target);
    choices.add(target);
    const std::vector<std::string> ascending(choices.begin(), choices.end());
    for (auto it = ascending.rbegin(); it != ascending.rend(); ++it) {
        const std::string& choice = *it;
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
