#include "casefiles.h"

#include <cmath>
#include <sstream>

#include "election/mininfo.h"

namespace {

std::string commentLines(const std::string& comment) {
    std::istringstream in(comment);
    std::string text;
    for (std::string line; std::getline(in, line);) {
        text += "# " + line + "\n";
    }
    return text;
}

}  // namespace

std::string votesText(long long votes) {
    return votes == MinInfo::kImpossible ? "impossible" : std::to_string(votes);
}

std::string doctorFileText(const DoctorTest& test, const std::string& comment) {
    std::string text = commentLines(comment);
    for (const Doctor& doctor : test.doctors) {
        text += "Doctor " + doctor.name + ": " + std::to_string(doctor.hoursFree) + "\n";
    }
    for (const Patient& patient : test.patients) {
        text += "Patient " + patient.name + ": " + std::to_string(patient.hoursNeeded) + "\n";
    }
    return text + "Answer: " + (test.answer ? "true" : "false") + "\n";
}

std::string mapFileText(const Map<std::string, Set<std::string>>& network, int solution,
                        const std::string& comment) {
    std::string text = commentLines(comment);
    const double step = 2 * M_PI / std::max(1, network.size());
    int index = 0;
    for (const std::string& city : network) {
        const long x = std::lround(100 + 80 * std::cos(step * index));
        const long y = std::lround(100 + 80 * std::sin(step * index));
        ++index;
        text += city + " (" + std::to_string(x) + ", " + std::to_string(y) + "):";
        std::string separator = " ";
        for (const std::string& neighbour : network.get(city)) {
            text += separator + neighbour;
            separator = ", ";
        }
        text += "\n";
    }
    return text + "Solution: " + std::to_string(solution) + "\n";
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
