#include "disaster/disastersolver.h"

#include "watch/watchcall.h"

bool canBeMadeDisasterReady(const Map<std::string, Set<std::string>>& network, int numCities,
                            Set<std::string>& locations) {
    // TODO: start the search: every city of the network is still uncovered, and
    // canCoverRemaining does the rest.
    (void)network;
    (void)numCities;
    (void)locations;
    return false;
}

bool canCoverRemaining(const Map<std::string, Set<std::string>>& network, int allowed,
                       Set<std::string>& stockpiles, Set<std::string> uncovered) {
    // With --watch, this line records every call of this function: keep it first.
    WATCH_CALL(allowed, stockpiles, uncovered);
    // TODO: write this function recursively. With no city left uncovered, succeed;
    // with no stockpile left to place, fail. Otherwise some stockpile must cover the
    // first uncovered city: it is that city or one of its neighbours. Try each one:
    // add it to `stockpiles`, remove what it covers, and recurse with one stockpile
    // fewer; remove it again when that fails.
    // Return through WATCH_RESULT so the replay shows each call's answer.
    (void)network;
    return WATCH_RESULT(false);
}

bool canBeMadeDisasterReady(const Map<std::string, Set<std::string>>& network, int numCities,
                            Set<std::string>& locations, CoverageObserver* observer) {
    // Watching needs nothing here: the WATCH_CALL line in canCoverRemaining records
    // your search.
    (void)observer;
    return canBeMadeDisasterReady(network, numCities, locations);
}
