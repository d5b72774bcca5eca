/*
 * Builds the text of clinic, map and election files in memory; nothing here touches the disk. The
 * clinic and map texts are a block of "# " lines followed by what the project's own writers
 * return, while the election text is put together here field by field and carries no comment.
 */
#include "casefiles.h"

#include <cmath>
#include <sstream>

#include "solvercheck/testfiletext.h"

namespace {

std::string commentLines(const std::string& comment) {
    std::istringstream in(comment);
    std::string text;
    // An empty comment gives no lines at all, and a newline at its end adds no bare "# " line.
    for (std::string line; std::getline(in, line);) {
        text += "# " + line + "\n";
    }
    return text;
}

}  // namespace

std::string doctorFileText(const DoctorTest& test, const std::string& comment) {
    return commentLines(comment) + doctorTestText(test);
}

std::string mapFileText(const Map<std::string, Set<std::string>>& network, int solution,
                        const std::string& comment) {
    DisasterTest test;
    test.network = network;
    test.solution = solution;
    // Whole units around a circle, in name order.
    const double step = 2 * M_PI / std::max(1, network.size());
    int index = 0;
    for (const std::string& city : network) {
        // Four cities make the step a quarter turn: (180, 100), (100, 180), (20, 100) and (100,
        // 20).
        test.cityLocations[city] = GPoint(std::lround(100 + 80 * std::cos(step * index)),
                                          std::lround(100 + 80 * std::sin(step * index)));
        ++index;
    }
    return commentLines(comment) + disasterTestText(test);
}

std::string yearFileText(const ElectionData& data, long long minimum, long long minimumOfTen) {
    std::string text = std::to_string(data.year) + "," + std::to_string(minimum) + "," +
                       std::to_string(minimumOfTen) + "\n";
    for (const State& state : data.states) {
        text += state.name + "," + state.name.substr(0, 2) + "," +
                std::to_string(state.electoralVotes) + "," + std::to_string(state.popularVotes) +
                "\n";
    }
    return text;
}
