#include "watch/savedframes.h"

#include <cstdio>

#include "election/withcommas.h"

std::vector<std::size_t> chooseSavedSteps(std::size_t stepCount, std::size_t most) {
    std::vector<std::size_t> steps;
    if (stepCount <= most || most < 2) {
        const std::size_t kept = stepCount < most ? stepCount : most;
        for (std::size_t step = 1; step <= kept; ++step) {
            steps.push_back(step);
        }
        return steps;
    }
    // The i-th of `most` frames shows step 1 + floor(i * (stepCount - 1) / (most - 1)): the
    // first for i = 0, the last for i = most - 1, and as stepCount > most, the gap between
    // neighbours is over 1, so no step is chosen twice.
    steps.reserve(most);
    for (std::size_t i = 0; i < most; ++i) {
        steps.push_back(1 + i * (stepCount - 1) / (most - 1));
    }
    return steps;
}

std::string frameFileName(const std::string& name, int search, std::size_t step) {
    char number[32];
    std::snprintf(number, sizeof number, "-watch-%04zu.png", step);
    return searchFileStem(name, search) + number;
}

std::string searchFileStem(const std::string& name, int search) {
    return search > 1 ? name + "-" + std::to_string(search) : name;
}

std::string leftOutLine(const std::string& name, std::size_t saved, std::size_t stepCount) {
    if (saved >= stepCount) {
        return "";
    }
    return "Saved " + withCommas(static_cast<long long>(saved)) + " of " +
           withCommas(static_cast<long long>(stepCount)) + " steps of " + name + " as pictures; " +
           withCommas(static_cast<long long>(stepCount - saved)) + " steps left out.";
}
