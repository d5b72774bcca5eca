/*
 * Works out from the test data, without calling a solver, whether an answer holds up. The three
 * functions are independent and keep nothing between calls. Each returns at the first thing wrong,
 * so an answer with several faults reports one of them, and the order of the tests decides which.
 */
#include "solvercheck/answercheck.h"

#include <map>

std::string scheduleProblem(const DoctorTest& test, const Schedule& schedule) {
    std::map<std::string, long long> hoursFree;
    for (const Doctor& doctor : test.doctors) {
        hoursFree[doctor.name] = doctor.hoursFree;
    }
    std::map<std::string, long long> hoursNeeded;
    for (const Patient& patient : test.patients) {
        // Patients sharing a name are added together: needs of 2 and 3 hours become one patient
        // needing 5.
        hoursNeeded[patient.name] += patient.hoursNeeded;
    }
    std::map<std::string, int> timesSeen;
    for (const std::string& doctor : schedule) {
        if (hoursFree.count(doctor) == 0) {
            return "the schedule names a doctor " + doctor + " who is not in the file";
        }
        long long used = 0;
        for (const std::string& patient : schedule.get(doctor)) {
            if (hoursNeeded.count(patient) == 0) {
                return "the schedule names a patient " + patient + " who is not in the file";
            }
            ++timesSeen[patient];
            used += hoursNeeded[patient];
        }
        if (used > hoursFree[doctor]) {
            return "Doctor " + doctor + " is given more than their free hours";
        }
    }
    for (const auto& entry : hoursNeeded) {
        // operator[] adds a zero count for a patient no doctor was given, so the missing case
        // needs no separate lookup.
        if (timesSeen[entry.first] == 0) {
            return "Patient " + entry.first + " is not in the schedule";
        }
        if (timesSeen[entry.first] > 1) {
            return "Patient " + entry.first + " is given to more than one doctor";
        }
    }
    return "";
}

std::string coverProblem(const Map<std::string, Set<std::string>>& network, int allowed,
                         const Set<std::string>& stockpiles) {
    if (stockpiles.size() > allowed) {
        return std::to_string(stockpiles.size()) + " stockpiles placed";
    }
    for (const std::string& city : stockpiles) {
        if (!network.containsKey(city)) {
            return "a stockpile in " + city + ", which is not on the map";
        }
    }
    for (const std::string& city : network) {
        // A stockpile in the city or in a direct neighbour is enough; a city without neighbours
        // needs its own.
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
        // The division rounds down before the one is added: 100 votes cost 51, and so do 101.
        cost += state.popularVotes / 2 + 1;
    }
    // Doubling the votes won avoids halving an odd total. Of 538 electors, 269 is refused as a tie
    // (538 <= 538) and 270 passes.
    if (2 * won <= electors) {
        return "the states carried have " + std::to_string(won) + " of " +
               std::to_string(electors) + " electors";
    }
    if (cost != result.popularVotesNeeded) {
        return "the states carried cost " + std::to_string(cost);
    }
    return "";
}
