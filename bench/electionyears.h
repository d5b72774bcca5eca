// The 48 historical election years, 1828 to 2016, loaded once for the benchmarks
// that solve them all.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "election/electiondata.h"

inline const std::vector<ElectionData>& allYears() {
    static const std::vector<ElectionData> years = [] {
        std::vector<ElectionData> loaded;
        for (int year = 1828; year <= 2016; year += 4) {
            std::ifstream in(std::string(CVL_RES_DIR) + "/Elections/Data/" + std::to_string(year) +
                             ".csv");
            loaded.push_back(parseElectionData(in, year, false));
        }
        return loaded;
    }();
    return years;
}
