// Independent answers to the doctor-scheduling question, for checking the scheduler
// and the reference answers of the shipped test files. Written over plain standard
// containers and deliberately unlike the backtracking scheduler.
#pragma once

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace schedulingreference {

// Dynamic programming over subsets of patients, for hours >= 0 and at most 24
// patients. Doctors are filled in index order; for every subset of patients it keeps
// the best state reachable after placing exactly that subset: the lowest index of the
// doctor being filled, then the fewest hours used on that doctor. A state with an
// earlier doctor, or the same doctor less loaded, leaves at least as much room for
// the rest, so keeping only the best state per subset loses no schedule.
inline bool everyoneFits(const std::vector<int>& freeHours, const std::vector<int>& needs) {
    const int doctors = static_cast<int>(freeHours.size());
    const int patients = static_cast<int>(needs.size());
    if (patients > 24) {
        throw std::invalid_argument("schedulingreference: too many patients");
    }
    for (const int hours : freeHours) {
        if (hours < 0) {
            throw std::invalid_argument("schedulingreference: negative free hours");
        }
    }
    for (const int hours : needs) {
        if (hours < 0) {
            throw std::invalid_argument("schedulingreference: negative needed hours");
        }
    }
    if (patients == 0) {
        return true;
    }
    if (doctors == 0) {
        return false;
    }
    using State = std::pair<int, long long>;  // doctor being filled, hours used on it
    const State unreachable{INT_MAX, 0};
    std::vector<State> best(std::size_t{1} << patients, unreachable);
    best[0] = {0, 0};
    for (std::size_t mask = 0; mask < best.size(); ++mask) {
        const State from = best[mask];
        if (from == unreachable) {
            continue;
        }
        for (int p = 0; p < patients; ++p) {
            if (mask & (std::size_t{1} << p)) {
                continue;
            }
            State to = unreachable;
            if (from.second + needs[p] <= freeHours[from.first]) {
                to = {from.first, from.second + needs[p]};
            } else {
                for (int d = from.first + 1; d < doctors; ++d) {
                    if (needs[p] <= freeHours[d]) {
                        to = {d, needs[p]};
                        break;
                    }
                }
            }
            State& slot = best[mask | (std::size_t{1} << p)];
            slot = std::min(slot, to);
        }
    }
    return best.back() != unreachable;
}

// Tries every assignment of patients to doctors (doctors^patients of them), for tiny
// cases with hours of any sign. A doctor's patients are taken in the order the
// scheduler places them, from the highest patient index down, and each must find
// the doctor's remaining hours at least as large as its need.
inline bool everyoneFitsByEnumeration(const std::vector<int>& freeHours,
                                      const std::vector<int>& needs) {
    const int doctors = static_cast<int>(freeHours.size());
    const int patients = static_cast<int>(needs.size());
    if (patients == 0) {
        return true;
    }
    if (doctors == 0) {
        return false;
    }
    std::vector<int> choice(patients, 0);
    while (true) {
        std::vector<long long> left(freeHours.begin(), freeHours.end());
        bool fits = true;
        for (int p = patients - 1; p >= 0 && fits; --p) {
            fits = left[choice[p]] >= needs[p];
            left[choice[p]] -= needs[p];
        }
        if (fits) {
            return true;
        }
        int p = 0;
        while (p < patients && ++choice[p] == doctors) {
            choice[p++] = 0;
        }
        if (p == patients) {
            return false;
        }
    }
}

}  // namespace schedulingreference
