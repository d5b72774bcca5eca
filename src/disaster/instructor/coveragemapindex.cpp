/*
 * Turns a road map into numbered candidate lists, which then serve both to build the rows of an
 * integer program and to check a chosen set against the map. Indexing must succeed first, since
 * the other two steps use its numbers directly as positions.
 */
#include "disaster/instructor/coveragemapindex.h"

#include <glpk.h>

#include <algorithm>

// Needs an empty `index`, because names are appended and a city's number is its place among them.
bool indexTwoWayMap(const Map<std::string, Set<std::string>>& network, CoverageMapIndex& index) {
    for (const std::string& city : network) {
        index.names.push_back(city);  // keys come in ascending order
    }
    const auto& names = index.names;
    index.candidates.resize(names.size());
    for (std::size_t city = 0; city < names.size(); ++city) {
        std::vector<int>& list = index.candidates[city];
        list.push_back(static_cast<int>(city));
        for (const std::string& neighbour : network.get(names[city])) {
            // The key test also makes the search below exact: lower_bound gives a name's own
            // number only when the name is present.
            if (!network.containsKey(neighbour) || !network.get(neighbour).contains(names[city])) {
                return false;
            }
            list.push_back(static_cast<int>(
                std::lower_bound(names.begin(), names.end(), neighbour) - names.begin()));
        }
        // With cities A, B, C and B joined to both, B's list goes from 1, 0, 2 to 0, 1, 2.
        std::sort(list.begin(), list.end());
    }
    return true;
}

bool coversEveryCity(const CoverageMapIndex& index, const std::vector<char>& chosen) {
    for (const std::vector<int>& list : index.candidates) {
        if (std::none_of(list.begin(), list.end(), [&chosen](int c) { return chosen[c] != 0; })) {
            return false;
        }
    }
    return true;
}

void loadCoverRows(glp_prob* lp, const CoverageMapIndex& index, int atMost) {
    const int cities = static_cast<int>(index.names.size());
    const bool counted = atMost >= 0;
    glp_add_rows(lp, counted ? cities + 1 : cities);
    glp_add_cols(lp, cities);
    // GLPK counts rows, columns and entries from 1.
    std::vector<int> rows{0};
    std::vector<int> columns{0};
    std::vector<double> values{0.0};
    for (int city = 0; city < cities; ++city) {
        glp_set_row_bnds(lp, city + 1, GLP_LO, 1.0, 0.0);
        glp_set_col_kind(lp, city + 1, GLP_BV);
        for (const int candidate : index.candidates[city]) {
            rows.push_back(city + 1);
            columns.push_back(candidate + 1);
            values.push_back(1.0);
        }
        // A 1 from each city makes the last row the sum of all stockpiles; with 3 cities it is row
        // 4.
        if (counted) {
            rows.push_back(cities + 1);
            columns.push_back(city + 1);
            values.push_back(1.0);
        }
    }
    if (counted) {
        glp_set_row_bnds(lp, cities + 1, GLP_UP, 0.0, atMost);
    }
    // The arrays' first element is a placeholder GLPK never reads, hence the size less 1.
    glp_load_matrix(lp, static_cast<int>(rows.size()) - 1, rows.data(), columns.data(),
                    values.data());
}
