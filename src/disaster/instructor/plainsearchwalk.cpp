#include "disaster/instructor/plainsearchwalk.h"

std::optional<Set<std::string>> walkPlainSearch(const CoverageMapIndex& index, int count,
                                                const ChooseCandidate& choose) {
    const int cities = static_cast<int>(index.names.size());
    std::vector<char> taken(cities, 0);
    std::vector<int> coveredBy(cities, 0);  // how many taken cities reach each city
    int takenCount = 0;
    for (int target = 0; target < cities; ++target) {
        if (coveredBy[target] > 0) {
            continue;  // covered before its turn as a target
        }
        if (takenCount == count) {
            return std::nullopt;
        }
        const int chosen = choose(target, taken);
        if (chosen < 0) {
            return std::nullopt;
        }
        taken[chosen] = 1;
        ++takenCount;
        for (const int reached : index.candidates[chosen]) {
            ++coveredBy[reached];
        }
    }
    // Every city is covered: each was a target, or covered before its turn as one.
    Set<std::string> stockpiles;
    for (int city = 0; city < cities; ++city) {
        if (taken[city] != 0) {
            stockpiles.add(index.names[city]);
        }
    }
    return stockpiles;
}
