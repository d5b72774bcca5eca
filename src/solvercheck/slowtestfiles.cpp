#include "solvercheck/slowtestfiles.h"

#include <algorithm>

const std::vector<std::string>& testFilesTooSlowForPlainSearch() {
    static const std::vector<std::string> files = {
        // Built so that trying every assignment takes seconds each.
        "hard-even-visits.dwo",
        "hard-surgeon-waiting.dwo",
        // The largest maps: over five seconds for washington-counties.dst, more than
        // ten for each of the others.
        "california-counties.dst",
        "colorado-counties.dst",
        "contiguous-states.dst",
        "florida-counties.dst",
        "georgia-counties.dst",
        "illinois-counties.dst",
        "iowa-counties.dst",
        "kentucky-counties.dst",
        "missouri-counties.dst",
        "pennsylvania-counties.dst",
        "washington-counties.dst",
    };
    return files;
}

bool isTooSlowForPlainSearch(const std::string& name) {
    const std::vector<std::string>& files = testFilesTooSlowForPlainSearch();
    return std::find(files.begin(), files.end(), name) != files.end();
}
