#include "disaster/disastersolver.h"

#include <utility>

#include "disaster/instructor/coveragesearch.h"

bool canBeMadeDisasterReady(const Map<std::string, Set<std::string>>& network, int numCities,
                            Set<std::string>& locations) {
    return canBeMadeDisasterReady(network, numCities, locations, nullptr);
}

bool canBeMadeDisasterReady(const Map<std::string, Set<std::string>>& network, int numCities,
                            Set<std::string>& locations, CoverageObserver* observer) {
    Set<std::string> everyCity;
    for (const std::string& city : network) {
        everyCity.add(city);
    }
    return canCoverRemaining(network, numCities, locations, everyCity, observer);
}

bool canCoverRemaining(const Map<std::string, Set<std::string>>& network, int allowed,
                       Set<std::string>& stockpiles, Set<std::string> uncovered) {
    return canCoverRemaining(network, allowed, stockpiles, std::move(uncovered), nullptr);
}

bool canCoverRemaining(const Map<std::string, Set<std::string>>& network, int allowed,
                       Set<std::string>& stockpiles, Set<std::string> uncovered,
                       CoverageObserver* observer) {
    // Checked before the count, so a map with nothing left needs no stockpile.
    if (uncovered.isEmpty()) {
        return true;
    }
    if (allowed <= 0) {
        return false;
    }
    CoverageSearch search(network, uncovered);
    if (!search.roadsAreTwoWay()) {
        // The bounds count on every candidate covering the city it was chosen for.
        return canCoverRemainingUnpruned(network, allowed, stockpiles, std::move(uncovered));
    }
    search.setObserver(observer);
    return search.run(allowed, stockpiles);
}

bool canCoverRemainingUnpruned(const Map<std::string, Set<std::string>>& network, int allowed,
                               Set<std::string>& stockpiles, Set<std::string> uncovered) {
    if (uncovered.isEmpty()) {
        return true;
    }
    if (allowed <= 0) {
        return false;
    }
    // Some stockpile must cover the first uncovered city: it is that city or one of
    // its neighbours. Roads are two-way, so each candidate covers it, and every
    // level of the recursion covers at least one more city.
    const std::string& target = uncovered.front();  // uncovered stays as it is below
    Set<std::string> candidates = network.get(target);
    candidates.add(target);
    for (const std::string& candidate : candidates) {
        stockpiles.add(candidate);
        Set<std::string> remaining = uncovered;
        remaining.remove(candidate);
        for (const std::string& neighbour : network.get(candidate)) {
            remaining.remove(neighbour);
        }
        if (canCoverRemainingUnpruned(network, allowed - 1, stockpiles, std::move(remaining))) {
            return true;
        }
        stockpiles.remove(candidate);
    }
    return false;
}
