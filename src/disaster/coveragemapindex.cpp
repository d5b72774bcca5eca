/*
 * Turns a map of named neighbours into lists of city numbers, refusing one-way roads, so a choice
 * of cities can be checked by number alone.
 */
#include "disaster/coveragemapindex.h"

#include <algorithm>

bool indexTwoWayMap(const Map<std::string, Set<std::string>>& network, CoverageMapIndex& index) {
    // Names are appended and the binary search below needs them ascending, so `index` must arrive
    // empty.
    for (const std::string& city : network) {
        index.names.push_back(city);  // keys come in ascending order
    }
    const auto& names = index.names;
    index.candidates.resize(names.size());
    for (std::size_t city = 0; city < names.size(); ++city) {
        std::vector<int>& list = index.candidates[city];
        list.push_back(static_cast<int>(city));
        for (const std::string& neighbour : network.get(names[city])) {
            if (!network.containsKey(neighbour) || !network.get(neighbour).contains(names[city])) {
                return false;
            }
            // The check above proved the neighbour is a key, so the search lands exactly on its
            // number.
            list.push_back(static_cast<int>(
                std::lower_bound(names.begin(), names.end(), neighbour) - names.begin()));
        }
        // City 2 with neighbours 0 and 3 goes from 2, 0, 3 to 0, 2, 3.
        std::sort(list.begin(), list.end());
    }
    return true;
}

bool coversEveryCity(const CoverageMapIndex& index, const std::vector<char>& chosen) {
    for (const std::vector<int>& list : index.candidates) {
        // `chosen` needs one entry per city, as candidates index it unchecked.
        if (std::none_of(list.begin(), list.end(), [&chosen](int c) { return chosen[c] != 0; })) {
            return false;
        }
    }
    return true;
}
