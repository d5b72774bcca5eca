/*
 * Decides whether an answer is right and, if not, says why in a sentence; empty text means it is
 * right. Each verdict weighs the student's claim against the known one and checks the schedule,
 * cities or states given as proof against the data itself, so a valid proof passes even if it
 * differs from the instructor's. The functions run nothing and keep no state between calls.
 */
#include "judge/verdicts.h"

#include <algorithm>
#include <map>
#include <set>

#include "election/mininfo.h"
#include "election/withcommas.h"

namespace {

// Only 1 takes the singular: "1 hour", but "0 hours" and "3 hours".
std::string plural(long long count, const std::string& one, const std::string& many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "1,234 votes", or "impossible".
std::string votesInWords(long long votes) {
    return votesNeededText(votes) + (votes == MinInfo::kImpossible ? "" : " votes");
}

// The schedule of a yes: names from the file only, each patient once, each doctor
// within their hours, nobody left out.
std::string scheduleVerdict(const DoctorTest& test, const SolverAnswer& answer) {
    std::map<std::string, long long> hoursFree;
    for (const Doctor& doctor : test.doctors) {
        hoursFree.emplace(doctor.name, doctor.hoursFree);
    }
    // A name the file gives twice may be placed twice; the k-th placement of a name
    // needs the hours of its k-th patient in file order.
    std::map<std::string, std::vector<long long>> needs;
    // For a name listed with 3 hours and later with 5, the list is 3, 5: its first placement costs
    // 3 and its second 5, whichever doctors they go to.
    for (const Patient& patient : test.patients) {
        needs[patient.name].push_back(patient.hoursNeeded);
    }
    std::map<std::string, std::size_t> placed;
    std::set<std::string> doctorsSeen;
    for (const auto& entry : answer.schedule) {
        const std::string& doctor = entry.first;
        if (hoursFree.count(doctor) == 0) {
            return doctor + " is not a doctor in the file";
        }
        // The hours are added up per entry, so a doctor with two entries could go over their hours
        // while each entry alone stayed within them.
        if (!doctorsSeen.insert(doctor).second) {
            return doctor + " appears twice in the schedule";
        }
        long long hours = 0;
        for (const std::string& patient : entry.second) {
            const auto need = needs.find(patient);
            if (need == needs.end()) {
                return patient + " is not a patient in the file";
            }
            // A reference, so the increment below is remembered across doctors. Once it equals the
            // number of listings, each of them is used up: a name listed once is then "twice", one
            // listed more often gets the other wording.
            std::size_t& times = placed[patient];
            if (times == need->second.size()) {
                return patient + " is scheduled " +
                       (times == 1 ? "twice" : "more often than the file lists them");
            }
            hours += need->second[times++];
        }
        if (hours > hoursFree[doctor]) {
            return doctor + " sees " + plural(hours, "hour", "hours") + " of patients but has " +
                   std::to_string(hoursFree[doctor]) + " free";
        }
    }
    // This has to wait until the whole schedule is counted. A name listed twice but placed once is
    // also reported here.
    for (const Patient& patient : test.patients) {
        if (placed[patient.name] < needs[patient.name].size()) {
            return patient.name + " is not scheduled";
        }
    }
    return "";
}

}  // namespace

// Sorts a copy, so the caller's order is kept. With at most 2 shown, C, A and B give "{A, B, ... 1
// more}".
std::string namesInBraces(const std::vector<std::string>& names, std::size_t most) {
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    std::string text = "{";
    for (std::size_t i = 0; i < sorted.size() && i < most; ++i) {
        text += (i == 0 ? "" : ", ") + sorted[i];
    }
    if (sorted.size() > most) {
        text += ", ... " + std::to_string(sorted.size() - most) + " more";
    }
    return text + "}";
}

// A yes where no schedule exists is wrong whatever the schedule looks like; looking through it
// only adds where it breaks down. A right no needs no proof, while a right yes still depends on
// its schedule.
std::string doctorsVerdict(const DoctorTest& test, const SolverAnswer& answer) {
    if (answer.yes && !test.answer) {
        const std::string wrong = scheduleVerdict(test, answer);
        return "your answer is yes, but no schedule sees every patient" +
               (wrong.empty() ? "" : " (in yours, " + wrong + ")");
    }
    if (!answer.yes && test.answer) {
        return "your answer is no, but every patient can be seen";
    }
    return answer.yes ? scheduleVerdict(test, answer) : "";
}

// The set is checked first and its first problem kept, because two later branches use it: as an
// aside when yes was impossible anyway, and as the verdict itself when yes was right.
std::string coverVerdict(const Map<std::string, Set<std::string>>& network, int fewest,
                         const SolverAnswer& answer) {
    const int count = answer.count;
    std::string setProblem;
    std::set<std::string> chosen;
    for (const std::string& city : answer.cities) {
        if (!network.containsKey(city)) {
            setProblem = city + " is not a city of the map";
            break;
        }
        if (!chosen.insert(city).second) {
            setProblem = city + " is named twice";
            break;
        }
    }
    // Using fewer cities than allowed is fine; only a larger set is a problem.
    if (setProblem.empty() && static_cast<long long>(chosen.size()) > count) {
        setProblem = "your set has " + std::to_string(chosen.size()) + " cities, more than the " +
                     std::to_string(count) + " allowed";
    }
    if (setProblem.empty()) {
        for (const std::string& city : network) {
            // A city is covered by being chosen itself or by having at least one chosen neighbour.
            bool covered = chosen.count(city) > 0;
            for (const std::string& neighbour : network.get(city)) {
                covered = covered || chosen.count(neighbour) > 0;
            }
            if (!covered) {
                setProblem = city + " is not covered by " + namesInBraces(answer.cities);
                break;
            }
        }
    }
    // With a fewest of 3, a count of 2 makes no the right answer and yes wrong whatever the set.
    // From 3 upwards no is wrong, and yes stands or falls with its set.
    if (count < fewest) {
        if (!answer.yes) {
            return "";
        }
        return "your answer is yes with " + plural(count, "city", "cities") +
               ", but the fewest that cover the map is " + std::to_string(fewest) +
               (setProblem.empty() ? "" : " (" + setProblem + ")");
    }
    if (!answer.yes) {
        return "your answer is no, but " + plural(count, "city", "cities") + " can cover the map";
    }
    return setProblem;
}

std::string electionVerdict(const ElectionData& data, long long fewest,
                            const SolverAnswer& answer) {
    // Giving "impossible" the same special value as the reference lets one comparison settle all
    // the mixed cases, such as a number of votes where none can win.
    const long long given = answer.impossible ? MinInfo::kImpossible : answer.votes;
    if (given != fewest) {
        return "your answer " + votesInWords(given) + ", the fewest is " + votesInWords(fewest);
    }
    // Both sides say impossible at this point, so there are no states to check.
    if (answer.impossible) {
        return "";
    }
    std::map<std::string, const State*> byName;
    long long electors = 0;
    for (const State& state : data.states) {
        byName.emplace(state.name, &state);
        electors += state.electoralVotes;
    }
    std::set<std::string> carried;
    long long won = 0;
    long long cost = 0;
    for (const std::string& name : answer.states) {
        const auto state = byName.find(name);
        if (state == byName.end()) {
            return name + " is not a state of the year";
        }
        // A state named twice would add its electoral votes twice and could fake a majority.
        if (!carried.insert(name).second) {
            return name + " is carried twice";
        }
        won += state->second->electoralVotes;
        // Carrying a state takes more than half its popular votes: 51 of 100, and also 51 of 101,
        // as the division rounds down.
        cost += state->second->popularVotes / 2 + 1;
    }
    // Doubling avoids a rounded half, and a tie is not enough: of 538 electoral votes 269 is
    // refused and 270 passes.
    if (2 * won <= electors) {
        return "the states you carry have " + std::to_string(won) + " of " +
               std::to_string(electors) + " electoral votes, not a majority";
    }
    // The number given already equals the fewest here, so the states must really add up to that
    // minimum; a costlier majority does not pass on the right number alone.
    if (cost != given) {
        return "the states you carry cost " + votesInWords(cost) + ", not the " +
               votesInWords(given) + " you answer";
    }
    return "";
}
