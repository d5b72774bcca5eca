// A student's plain backtracking coverage search: the first uncovered city is
// covered next, by itself or a neighbour, candidates in ascending order.
#include "disaster/disastersolver.h"

bool canBeMadeDisasterReady(const Map<std::string, Set<std::string>>& network, int numCities,
                            Set<std::string>& locations) {
    // The search starts with the whole network uncovered. An empty network is ready even with zero
    // stockpiles, because emptiness is tested before the allowance.
    Set<std::string> everyCity;
    for (const std::string& city : network) {
        everyCity.add(city);
    }
    return canCoverRemaining(network, numCities, locations, everyCity);
}

// Each level spends one stockpile, so the recursion goes at most `allowed` deep. On false,
// `stockpiles` is as it was on entry; on true it keeps the cover found.
bool canCoverRemaining(const Map<std::string, Set<std::string>>& network, int allowed,
                       Set<std::string>& stockpiles, Set<std::string> uncovered) {
    if (uncovered.isEmpty()) {
        return true;
    }
    if (allowed <= 0) {
        return false;
    }
    // Some stockpile has to cover this city, and with two-way roads only the city or a neighbour
    // can. Trying just those candidates therefore misses no solution.
    const std::string city = uncovered.first();
    Set<std::string> candidates = network.get(city);
    candidates.add(city);
    for (const std::string& candidate : candidates) {
        Set<std::string> left = uncovered;
        left.remove(candidate);
        for (const std::string& neighbour : network.get(candidate)) {
            left.remove(neighbour);
        }
        // A candidate may already be in the set the caller passed in, and backing out must leave
        // such an entry alone.
        const bool placedBefore = stockpiles.contains(candidate);
        stockpiles.add(candidate);
        if (canCoverRemaining(network, allowed - 1, stockpiles, left)) {
            return true;
        }
        if (!placedBefore) {
            stockpiles.remove(candidate);
        }
    }
    return false;
}

bool canBeMadeDisasterReady(const Map<std::string, Set<std::string>>& network, int numCities,
                            Set<std::string>& locations, CoverageObserver*) {
    return canBeMadeDisasterReady(network, numCities, locations);
}
