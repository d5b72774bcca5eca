// Delivered renamed inside a zip-like folder (Scheduler.cpp): a correct
// scheduler, patients from the first, doctors from the last.
#include "doctors/scheduler.h"

#include <vector>

namespace {

// Hours are kept in 64 bits: a patient needing negative hours gives them back.
bool placeFrom(const Vector<Doctor>& doctors, std::vector<long long>& hoursLeft,
               const Vector<Patient>& patients, int next, Schedule& schedule) {
    if (next == patients.size()) {
        return true;
    }
    const Patient& patient = patients[next];
    for (int d = doctors.size() - 1; d >= 0; d--) {
        if (hoursLeft[d] < patient.hoursNeeded) {
            continue;
        }
        const std::string& doctorName = doctors[d].name;
        const bool alreadyThere = schedule[doctorName].contains(patient.name);
        hoursLeft[d] -= patient.hoursNeeded;
        schedule[doctorName].add(patient.name);
        if (placeFrom(doctors, hoursLeft, patients, next + 1, schedule)) {
            return true;
        }
        hoursLeft[d] += patient.hoursNeeded;
        if (!alreadyThere) {
            schedule[doctorName].remove(patient.name);
        }
    }
    return false;
}

}  // namespace

bool canScheduleEveryone(const Vector<Doctor>& doctors, const Vector<Patient>& patients,
                         Schedule& schedule) {
    std::vector<long long> hoursLeft;
    for (const Doctor& doctor : doctors) {
        hoursLeft.push_back(doctor.hoursFree);
    }
    return placeFrom(doctors, hoursLeft, patients, 0, schedule);
}

bool canScheduleEveryone(const Vector<Doctor>& doctors, const Vector<Patient>& patients,
                         Schedule& schedule, SchedulingObserver* observer) {
    (void)observer;
    return canScheduleEveryone(doctors, patients, schedule);
}
