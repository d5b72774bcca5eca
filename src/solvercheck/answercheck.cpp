/*
 * Checks a solver's answer against the rules of its problem instead of comparing it with a stored
 * answer, and words what is wrong for the reader. Schedules are checked in passes that build on
 * each other: totals by name, then who sees whom, then hours, then patients left out or placed too
 * often. Covers and election results stop at the first broken rule, and an empty string means that
 * none was found.
 */
#include "solvercheck/answercheck.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

const std::string kDoctor = "Doctor ";
const std::string kPatient = "Patient ";
const std::string kNotInFile = " is not in the test file";

}  // namespace

namespace {

// The hours a doctor who sees `name` must give it at the least: every copy of a
// name seen by one doctor alone, else the cheapest share one doctor could take
// (a doctor's set holds a shared name once, however many of them it sees).
long long leastHoursFor(const std::vector<long long>& copies, int doctorsSeeing) {
    // With copies of 3 and 5 hours, a lone doctor owes 8, while one of two doctors owes at least
    // 3. The list must not be empty, because the smallest element is read below.
    long long total = 0;
    for (const long long hours : copies) {
        total += hours;
    }
    if (doctorsSeeing == 1) {
        return total;
    }
    // A share holds at least one copy, so its lowest sum is that of all negative hours, or the
    // smallest single value when none is negative: -2, 4 and -1 give -3.
    long long negatives = 0;
    for (const long long hours : copies) {
        negatives += std::min<long long>(hours, 0);
    }
    return negatives < 0 ? negatives : *std::min_element(copies.begin(), copies.end());
}

std::string doctorList(const std::vector<std::string>& doctors) {
    std::string text;
    for (std::size_t i = 0; i < doctors.size(); ++i) {
        // Testing for the first name before the last keeps a single name free of "and"; three read
        // "Doctor A, Doctor B and Doctor C".
        text += (i == 0 ? "" : i + 1 == doctors.size() ? " and " : ", ") + kDoctor + doctors[i];
    }
    return text;
}

// Called only when the doctors outnumber the patients of a name, so the count is at least two and
// needs no singular.
std::string doctorCount(std::size_t count) {
    return count == 2 ? "two doctors" : std::to_string(count) + " doctors";
}

std::string hoursText(long long hours) {
    return std::to_string(hours) + (hours == 1 ? " hour" : " hours");
}

}  // namespace

std::vector<std::string> scheduleProblems(const DoctorTest& test, const Schedule& schedule) {
    // Doctors who share a name share one set in the schedule, and their hours.
    std::map<std::string, long long> hoursFree;
    for (const Doctor& doctor : test.doctors) {
        hoursFree[doctor.name] += doctor.hoursFree;
    }
    // Each name's patients in file order; names in the order they first appear.
    std::map<std::string, std::vector<long long>> copies;
    std::vector<std::string> patientNames;
    for (const Patient& patient : test.patients) {
        std::vector<long long>& hours = copies[patient.name];
        // An empty list marks the first sight of a name, so this test must come before the push
        // below.
        if (hours.empty()) {
            patientNames.push_back(patient.name);
        }
        hours.push_back(patient.hoursNeeded);
    }
    std::vector<std::string> problems;
    std::map<std::string, std::vector<std::string>> seenBy;  // patient, their doctors
    for (const std::string& doctor : schedule) {
        const bool known = hoursFree.count(doctor) != 0;
        // An unknown doctor with no patients is let pass, since nobody is placed there.
        if (!known && !schedule.get(doctor).isEmpty()) {
            problems.push_back(kDoctor + doctor + kNotInFile);
        }
        for (const std::string& patient : schedule.get(doctor)) {
            if (copies.count(patient) == 0) {
                problems.push_back(kPatient + patient + " (with " + kDoctor + doctor + ")" +
                                   kNotInFile);
            } else if (known) {
                // Only doctors from the file count as seeing a patient, so one placed solely with
                // an unknown doctor is also reported below as not scheduled. The hours pass needs
                // these lists complete, as the number of doctors changes what each one owes.
                seenBy[patient].push_back(doctor);
            }
        }
    }
    std::set<std::string> checked;
    for (const Doctor& doctor : test.doctors) {
        // Hours were added up by name, so a repeated doctor name is checked once against the joint
        // total.
        if (!schedule.containsKey(doctor.name) || !checked.insert(doctor.name).second) {
            continue;
        }
        long long used = 0;
        for (const std::string& patient : schedule.get(doctor.name)) {
            const auto found = copies.find(patient);
            // Names not in the file cost no hours here; they were reported above.
            if (found != copies.end()) {
                used += leastHoursFor(found->second, seenBy[patient].size());
            }
        }
        // A doctor filled exactly to the limit is accepted.
        if (used > hoursFree[doctor.name]) {
            problems.push_back(kDoctor + doctor.name + " is given " + hoursText(used) +
                               " of patients but has " + hoursText(hoursFree[doctor.name]) +
                               " free");
        }
    }
    for (const std::string& patient : patientNames) {
        const std::vector<std::string>& doctors = seenBy[patient];
        // Two patients named Ann may be with one doctor or two, but a third doctor is one too
        // many. Fewer doctors than patients is no problem here, because a set holds the name once.
        const std::size_t sharing = copies[patient].size();
        if (doctors.empty()) {
            problems.push_back(kPatient + patient + " is not scheduled with any doctor");
        } else if (doctors.size() > sharing) {
            problems.push_back(kPatient + patient + " is scheduled with " +
                               doctorCount(doctors.size()) + ": " + doctorList(doctors) +
                               (sharing == 1 ? ""
                                             : ", but only " + std::to_string(sharing) +
                                                   " patients have that name"));
        }
    }
    return problems;
}

std::string scheduleProblem(const DoctorTest& test, const Schedule& schedule) {
    // The order of the passes decides which problem is named: unknown names come first, then
    // overloads, then patients.
    const std::vector<std::string> problems = scheduleProblems(test, schedule);
    return problems.empty() ? "" : problems.front();
}

std::string coverProblem(const Map<std::string, Set<std::string>>& network, int allowed,
                         const Set<std::string>& stockpiles) {
    // Using fewer stockpiles than allowed is fine.
    if (stockpiles.size() > allowed) {
        return std::to_string(stockpiles.size()) + " stockpiles placed";
    }
    for (const std::string& city : stockpiles) {
        if (!network.containsKey(city)) {
            return "a stockpile in " + city + ", which is not on the map";
        }
    }
    for (const std::string& city : network) {
        // A city is covered by its own stockpile or by one in a direct neighbour, so a city
        // without neighbours needs its own.
        bool covered = stockpiles.contains(city);
        for (const std::string& neighbour : network.get(city)) {
            covered = covered || stockpiles.contains(neighbour);
        }
        if (!covered) {
            return city + " is not covered";
        }
    }
    return "";
}

std::string carriedProblem(const ElectionData& data, const MinInfo& result) {
    long long electors = 0;
    for (const State& state : data.states) {
        electors += state.electoralVotes;
    }
    long long won = 0;
    long long cost = 0;
    for (const State& state : result.statesUsed) {
        won += state.electoralVotes;
        // Integer division makes this a strict majority for odd and even counts: 7 votes cost 4,
        // and 8 cost 5.
        cost += state.popularVotes / 2 + 1;
    }
    // Doubling the won side avoids rounding a half: of 538 electors, 269 is only a tie and fails,
    // while 270 passes.
    if (2 * won <= electors) {
        return "the states carried have " + std::to_string(won) + " of " +
               std::to_string(electors) + " electors";
    }
    // The claimed votes must equal this sum exactly; whether they are the fewest possible is not
    // tested here.
    if (cost != result.popularVotesNeeded) {
        return "the states carried cost " + std::to_string(cost);
    }
    return "";
}
